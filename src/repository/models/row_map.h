#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// An ordered map from column (or JSON key) to value: the row form of a record.
// Order matters: a bulk insert takes its column list from the first row's keys and binds
// every row's values in that order.
class RowMap
{
public:
    RowMap() = default;
    RowMap(std::initializer_list<std::pair<QString, QVariant>> entries)
    {
        for (const auto &[key, value] : entries)
            insert(key, value);
    }

    // Adds the key at the end, or replaces its value where it is.
    void insert(const QString &key, const QVariant &value)
    {
        const qsizetype at = m_keys.indexOf(key);
        if (at >= 0) {
            m_values[at] = value;
            return;
        }
        m_keys.append(key);
        m_values.append(value);
    }

    QVariant value(const QString &key) const
    {
        const qsizetype at = m_keys.indexOf(key);
        return at >= 0 ? m_values.at(at) : QVariant();
    }

    bool contains(const QString &key) const { return m_keys.contains(key); }
    const QStringList &keys() const { return m_keys; }
    const QVariantList &values() const { return m_values; }
    qsizetype size() const { return m_keys.size(); }

    QVariantMap toVariantMap() const
    {
        QVariantMap map;
        for (qsizetype i = 0; i < m_keys.size(); ++i)
            map.insert(m_keys.at(i), m_values.at(i));
        return map;
    }

    bool operator==(const RowMap &other) const = default;

private:
    QStringList m_keys;
    QVariantList m_values;
};
