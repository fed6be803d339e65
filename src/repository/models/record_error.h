#pragma once

#include <QString>

#include <stdexcept>

// Raised by a record reader when an answer or a row has a shape the record cannot take.
// Callers (the clients and stores) catch it, log it and fall back to their empty result.
class RecordFormatError : public std::runtime_error
{
public:
    // `key` names the offending value, as a path when it sits inside nested records
    // ("episodes.2[0].title"); `problem` says what was wrong with it.
    RecordFormatError(const QString &key, const QString &problem)
        : std::runtime_error(QStringLiteral("bad value for \"%1\": %2").arg(key, problem).toStdString())
        , m_key(key)
        , m_problem(problem)
    {}

    QString key() const { return m_key; }
    QString problem() const { return m_problem; }

    // The same error seen from the record that holds the failing one.
    RecordFormatError within(const QString &outerKey) const
    {
        const bool indexed = m_key.startsWith(QLatin1Char('['));
        return RecordFormatError(indexed ? outerKey + m_key : outerKey + QLatin1Char('.') + m_key, m_problem);
    }

private:
    QString m_key;
    QString m_problem;
};
