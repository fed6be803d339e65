/*
 * Shares one details request per series id between open pages through a static map of weak
 * pointers: of() hands out the live reading for that id, or creates, registers and starts a new
 * one. The destructor drops the map entry once no page holds the reading. request() is a coroutine
 * that marks loading, awaits the API, then stores the result and signals changed.
 */
#include "presentation/screens/series/serie_details_reading.h"

#include "repository/api/iptv.h"

#include <QHash>
#include <QPointer>
#include <QWeakPointer>

namespace {
// The readings held by open pages, by series id. Interface thread only.
QHash<QString, QWeakPointer<SerieDetailsReading>> &openReadings()
{
    static QHash<QString, QWeakPointer<SerieDetailsReading>> readings;
    return readings;
}
} // namespace

QSharedPointer<SerieDetailsReading> SerieDetailsReading::of(const QString &seriesId)
{
    QSharedPointer<SerieDetailsReading> reading = openReadings().value(seriesId).toStrongRef();
    // A shared reading that finished without details is restarted before it is handed out; one
    // still loading is returned as it is.
    if (reading && !reading->loading() && !reading->details())
        reading->reload();
    if (reading)
        return reading;
    reading.reset(new SerieDetailsReading(seriesId));
    openReadings().insert(seriesId, reading);
    reading->reload();
    return reading;
}

SerieDetailsReading::SerieDetailsReading(const QString &seriesId)
    : m_seriesId(seriesId)
{}

SerieDetailsReading::~SerieDetailsReading()
{
    // The last page holding it has closed; its entry no longer leads anywhere.
    const auto found = openReadings().constFind(m_seriesId);
    // Removes the entry only when it no longer leads to a live reading, so an entry for a newer
    // reading of the same id stays.
    if (found != openReadings().cend() && found->isNull())
        openReadings().erase(found);
}

void SerieDetailsReading::reload()
{
    // The m_loading guard keeps two requests for one series from overlapping.
    if (!m_loading)
        request();
}

QCoro::Task<> SerieDetailsReading::request()
{
    // Lets the coroutine notice after the await that the reading was destroyed while the request
    // ran.
    QPointer self(this);
    m_loading = true;
    Q_EMIT changed();
    IpTvApi api;
    std::optional<SerieDetails> details = co_await api.getSerieDetails(m_seriesId);
    if (!self)
        co_return;
    // A failed request stores an empty result, replacing any details a previous request gave.
    m_details = std::move(details);
    m_loading = false;
    Q_EMIT changed();
}
