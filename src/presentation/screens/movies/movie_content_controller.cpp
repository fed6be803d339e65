/*
 * Backs the movie details screen. setArgument takes a ChannelMovie, rereads the favourite mark and
 * watch progress from the two shared cubits, drops the old details and asks the API for new ones.
 * The detail getters read the info part and turn the text "null" into empty. The constructor
 * connects to both cubits' stateChanged, so the mark and the progress follow later changes too;
 * each refresh emits only when its value really changes. requestDetails is a coroutine: m_loading
 * keeps reload from starting a second request, and a QPointer protects a screen destroyed while
 * the request waits.
 */
#include "presentation/screens/movies/movie_content_controller.h"

#include "helpers/date_format.h"
#include "logic/cubits/favorites_cubit.h"
#include "logic/cubits/watching_cubit.h"
#include "logic/recents/recents.h"
#include "main/routes.h"
#include "platform/translations/app_language.h"
#include "repository/api/iptv.h"

#include <QPointer>

namespace {
// Only the exact text "null" becomes empty; any other text, empty included, is returned unchanged.
QString shown(const QString &text)
{
    return text == QLatin1String("null") ? QString() : text;
}
} // namespace

MovieContentController::MovieContentController(QObject *parent)
    : QObject(parent)
{
    connect(FavoritesCubit::instance(), &FavoritesCubit::stateChanged, this, &MovieContentController::refreshFavourite);
    connect(WatchingCubit::instance(), &WatchingCubit::stateChanged, this, &MovieContentController::refreshProgress);
}

void MovieContentController::setArgument(const QVariant &argument)
{
    m_movie = argument.value<ChannelMovie>();
    Q_EMIT movieChanged();
    refreshFavourite();
    refreshProgress();
    // Cleared before reload so the getters fall back to empty texts instead of showing the
    // previous movie's details while the new request runs.
    m_details.reset();
    reload();
}

QStringList MovieContentController::pictures() const
{
    // Always three entries; without details it is {poster, "", ""}.
    const std::optional<InfoMovie> info = m_details ? m_details->info : std::nullopt;
    return {poster(), info ? shown(info->cover_big) : QString(), info ? shown(info->backdrop) : QString()};
}

QString MovieContentController::releaseDate() const
{
    if (!m_details || !m_details->info)
        return DateFormat::dateMovie(std::nullopt, AppLanguage::instance()->locale());
    // A "null" or empty release date reaches dateMovie as nullopt, the same as having no details.
    const QString date = shown(m_details->info->releasedate);
    return DateFormat::dateMovie(date.isEmpty() ? std::nullopt : std::optional(date),
                                 AppLanguage::instance()->locale());
}

QString MovieContentController::duration() const
{
    return DateFormat::localDigits(infoText(&InfoMovie::duration), AppLanguage::instance()->locale());
}

QString MovieContentController::trailer() const
{
    if (!m_details || !m_details->info)
        return {};
    return shown(m_details->info->youtube_trailer.value_or(QString()));
}

QString MovieContentController::infoText(QString InfoMovie::*field) const
{
    // The member pointer picks the field, e.g. infoText(&InfoMovie::plot) reads info->plot.
    return m_details && m_details->info ? shown((*m_details->info).*field) : QString();
}

void MovieContentController::reload()
{
    if (!m_loading)
        requestDetails();
}

QCoro::Task<> MovieContentController::requestDetails()
{
    // The controller may be destroyed while the request is suspended, so it is checked before any
    // member is touched after resuming.
    QPointer self(this);
    m_loading = true;
    Q_EMIT detailsChanged();
    IpTvApi api;
    // A movie without stream_id asks with an empty id.
    std::optional<MovieDetail> details = co_await api.getMovieDetails(m_movie.stream_id.value_or(QString()));
    if (!self)
        co_return;
    // A failed request yields nullopt here, so hasDetails is false and loading ends all the same.
    m_details = std::move(details);
    m_loading = false;
    Q_EMIT detailsChanged();
}

void MovieContentController::toggleFavourite()
{
    // Asks for the opposite of the current mark; m_favourite itself changes only when the cubit's
    // stateChanged comes back through refreshFavourite.
    FavoritesCubit::instance()->addMovie(m_movie, !m_favourite);
}

void MovieContentController::play()
{
    // The id is copied because the callback runs only when the player route is left, and m_movie
    // may have changed by then.
    const OptText rowId = m_movie.id;
    AppRouter::instance()->push(QStringLiteral("full-movie"), QVariant::fromValue(m_movie),
                                [rowId](const QVariant &) { Recents::vodOpened(rowId); });
}

void MovieContentController::refreshFavourite()
{
    const QList<ChannelMovie> &favourites = FavoritesCubit::instance()->state().favMovies;
    // A movie without stream_id is never counted as a favourite.
    const bool found = m_movie.stream_id
        && std::any_of(favourites.begin(), favourites.end(),
                       [this](const ChannelMovie &movie) { return movie.stream_id == m_movie.stream_id; });
    if (found == m_favourite)
        return;
    m_favourite = found;
    Q_EMIT favouriteChanged();
}

void MovieContentController::refreshProgress()
{
    double progress = -1;
    const QString id = m_movie.stream_id.value_or(QString());
    for (const WatchingModel &record : WatchingCubit::instance()->state().movies) {
        if (!id.isEmpty() && record.id == id) {
            // E.g. slideValue 1800 over duration 3600 gives 0.5; a zero duration gives 0, and a
            // position past the end stays at 1.
            progress = record.duration > 0 ? std::clamp(record.slideValue / record.duration, 0.0, 1.0) : 0;
            break;
        }
    }
    if (progress == m_progress)
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
}
