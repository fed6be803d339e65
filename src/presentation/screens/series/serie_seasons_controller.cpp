/*
 * The seasons screen's controller: setArgument binds to the shared SerieDetailsReading for the
 * series, and readSeasons rebuilds the season numbers from the episode map's keys whenever that
 * reading changes. selectSeason loads one season's episodes into the EpisodeRows model, and
 * playEpisode pushes the player route for a row of it. Selecting a season needs the seasons read
 * first, since only listed seasons are accepted.
 */
#include "presentation/screens/series/serie_seasons_controller.h"

#include "logic/recents/recents.h"
#include "main/routes.h"
#include "repository/models/video_player.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSeasons, "zentrova.seasons")

SerieSeasonsController::SerieSeasonsController(QObject *parent)
    : QObject(parent)
{}

void SerieSeasonsController::setArgument(const QVariant &argument)
{
    m_serie = argument.value<ChannelSerie>();
    Q_EMIT serieChanged();
    if (m_reading)
        m_reading->disconnect(this);
    m_reading = SerieDetailsReading::of(m_serie.series_id.value_or(QString()));
    connect(m_reading.get(), &SerieDetailsReading::changed, this, &SerieSeasonsController::readSeasons);
    readSeasons();
}

void SerieSeasonsController::readSeasons()
{
    // Cleared first, so while loading or without episodes the list is empty.
    m_seasons.clear();
    const std::optional<SerieDetails> &details = m_reading->details();
    if (!m_reading->loading() && details && details->episodes) {
        // Keys follow the map's keys() order; keys "1", "2" and "x" give seasons 1 and 2.
        for (const QString &key : details->episodes->keys()) {
            bool number = false;
            const int season = key.toInt(&number);
            if (number)
                m_seasons.append(season);
        }
        QStringList numbers;
        for (int season : std::as_const(m_seasons))
            numbers << QString::number(season);
        qCDebug(lcSeasons).noquote() << QStringLiteral("SEASON: ") + numbers.join(QStringLiteral(", "));
    }
    Q_EMIT detailsChanged();
}

void SerieSeasonsController::selectSeason(int season)
{
    // Membership in m_seasons also guarantees that details and episodes exist for the lookup
    // below.
    if (season == m_selectedSeason || !m_seasons.contains(season))
        return;
    m_selectedSeason = season;
    m_episodes.setEpisodes(m_reading->details()->episodes->value(QString::number(season)));
    Q_EMIT selectedSeasonChanged();
}

void SerieSeasonsController::playEpisode(int index)
{
    // Needs details, a chosen season and a row inside the current episode list.
    if (!hasDetails() || m_selectedSeason < 0 || index < 0 || index >= m_episodes.rowCount())
        return;
    const VideoSerieModel argument{index, m_selectedSeason, *m_reading->details()};
    // The row id is captured by value because the callback runs later, when the route reports
    // back, and then marks the series as recently opened.
    const OptText rowId = m_serie.id;
    AppRouter::instance()->push(QStringLiteral("full-serie"), QVariant::fromValue(argument),
                                [rowId](const QVariant &) { Recents::vodOpened(rowId); });
}
