#pragma once

#include "repository/models/serie_details.h"

#include <QCoroTask>
#include <QObject>
#include <QSharedPointer>

#include <optional>

// One series' details as the panel gave them, read once for the pages of that series that
// are open together: the details page and the seasons page opened from it share one reading,
// so the panel is asked once. A reading that failed is not shared: the next page asks again.
class SerieDetailsReading : public QObject
{
    Q_OBJECT

public:
    // The reading of that series held by an open page, or a new one that starts reading.
    static QSharedPointer<SerieDetailsReading> of(const QString &seriesId);
    ~SerieDetailsReading() override;

    const std::optional<SerieDetails> &details() const { return m_details; }
    bool loading() const { return m_loading; }
    // Asks for the details again, unless a request is running.
    void reload();

Q_SIGNALS:
    void changed();

private:
    explicit SerieDetailsReading(const QString &seriesId);
    QCoro::Task<> request();

    QString m_seriesId;
    std::optional<SerieDetails> m_details;
    bool m_loading = false;
};
