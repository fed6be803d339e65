#include "presentation/screens/series/serie_seasons_controller.h"

#include "helpers/routes.h"
#include "repository/api/iptv.h"
#include "repository/locale/recent_locale.h"
#include "repository/models/video_player.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSeasons, "zentrova.seasons")

SerieSeasonsController::SerieSeasonsController(QObject *parent)
    : QObject(parent)
{}

void SerieSeasonsController::setArgument(const QVariant &argument)
{
    m_serie = argument.value<ChannelSerie>();
    Q_EMIT serieChanged();
    requestDetails();
}

QCoro::Task<> SerieSeasonsController::requestDetails()
{
    QPointer self(this);
    m_loading = true;
    Q_EMIT detailsChanged();
    IpTvApi api;
    std::optional<SerieDetails> details = co_await api.getSerieDetails(m_serie.series_id.value_or(QString()));
    if (!self)
        co_return;
    m_details = std::move(details);
    m_seasons.clear();
    if (m_details && m_details->episodes) {
        for (const QString &key : m_details->episodes->keys()) {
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
    m_loading = false;
    Q_EMIT detailsChanged();
}

void SerieSeasonsController::selectSeason(int season)
{
    if (season == m_selectedSeason || !m_seasons.contains(season))
        return;
    m_selectedSeason = season;
    m_episodes.setEpisodes(m_details->episodes->value(QString::number(season)));
    Q_EMIT selectedSeasonChanged();
}

void SerieSeasonsController::playEpisode(int index)
{
    if (m_selectedSeason < 0 || index < 0 || index >= m_episodes.rowCount())
        return;
    const VideoSerieModel argument{index, m_selectedSeason, *m_details};
    const OptText rowId = m_serie.id;
    AppRouter::instance()->push(QStringLiteral("full-serie"), QVariant::fromValue(argument),
                                [rowId](const QVariant &) { RecentLocale().updateVodRecent(rowId); });
}
