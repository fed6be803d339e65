#include "presentation/screens/series/serie_content_controller.h"

#include "helpers/routes.h"
#include "logic/cubits/favorites_cubit.h"
#include "repository/api/iptv.h"

#include <QPointer>

namespace {
QString shown(const QString &text)
{
    return text == QLatin1String("null") ? QString() : text;
}
} // namespace

SerieContentController::SerieContentController(QObject *parent)
    : QObject(parent)
{
    connect(FavoritesCubit::instance(), &FavoritesCubit::stateChanged, this, &SerieContentController::refreshFavourite);
}

void SerieContentController::setArgument(const QVariant &argument)
{
    m_serie = argument.value<ChannelSerie>();
    Q_EMIT serieChanged();
    refreshFavourite();
    m_details.reset();
    reload();
}

QStringList SerieContentController::pictures() const
{
    QStringList pictures{cover()};
    if (m_details && m_details->info)
        pictures.append(m_details->info->backdrop_path);
    return pictures;
}

QString SerieContentController::releaseDate() const
{
    return m_details && m_details->info ? shown(m_details->info->releaseDate) : QStringLiteral("N/a");
}

QString SerieContentController::trailer() const
{
    if (!m_details || !m_details->info)
        return {};
    return shown(m_details->info->youtube_trailer.value_or(QString()));
}

QString SerieContentController::infoText(QString InfoSerie::*field) const
{
    return m_details && m_details->info ? shown((*m_details->info).*field) : QString();
}

void SerieContentController::reload()
{
    if (!m_loading)
        requestDetails();
}

QCoro::Task<> SerieContentController::requestDetails()
{
    QPointer self(this);
    m_loading = true;
    Q_EMIT detailsChanged();
    IpTvApi api;
    std::optional<SerieDetails> details = co_await api.getSerieDetails(m_serie.series_id.value_or(QString()));
    if (!self)
        co_return;
    m_details = std::move(details);
    m_loading = false;
    Q_EMIT detailsChanged();
}

void SerieContentController::toggleFavourite()
{
    FavoritesCubit::instance()->addSerie(m_serie, !m_favourite);
}

void SerieContentController::openSeasons()
{
    AppRouter::instance()->push(QStringLiteral("series-episode"), QVariant::fromValue(m_serie));
}

void SerieContentController::refreshFavourite()
{
    const QList<ChannelSerie> &favourites = FavoritesCubit::instance()->state().favSeries;
    const bool found = m_serie.series_id
        && std::any_of(favourites.begin(), favourites.end(),
                       [this](const ChannelSerie &serie) { return serie.series_id == m_serie.series_id; });
    if (found == m_favourite)
        return;
    m_favourite = found;
    Q_EMIT favouriteChanged();
}
