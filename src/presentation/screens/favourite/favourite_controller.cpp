/*
 * Drives the favourites screen with two catalogue list models: the chosen page's model reads its
 * favourites while the other is cleared, and the shown page reloads whenever the favourites state
 * changes or the page moves. A live favourite opens the full-window player with the whole
 * favourite list read again; a movie or series favourite pushes its details route with the row's
 * map.
 */
#include "presentation/screens/favourite/favourite_controller.h"

#include "logic/cubits/favorites_cubit.h"
#include "main/routes.h"
#include "repository/locale/favorite_locale.h"
#include "repository/locale/live_locale.h"
#include "repository/models/video_player.h"

#include <QPointer>

FavouriteController::FavouriteController(QObject *parent)
    : QObject(parent)
    , m_lives(QStringLiteral("lives"))
    , m_posters(QStringLiteral("channels"))
{
    // Any change to the favourites reloads the shown page, so an added or removed favourite shows
    // without leaving the screen.
    connect(FavoritesCubit::instance(), &FavoritesCubit::stateChanged, this, &FavouriteController::load);
    load();
}

void FavouriteController::setPage(int page)
{
    // Only pages 0 to 2 exist; the same page again is ignored, so no reload and no signal run.
    if (page == m_page || page < 0 || page > 2)
        return;
    m_page = page;
    Q_EMIT pageChanged();
    load();
}

void FavouriteController::load()
{
    switch (m_page) {
    case 0:
        // The model the page does not use is emptied, so only one list holds rows at a time.
        m_posters.clear();
        m_lives.setQuery(FavoriteLocale::livesQuery());
        break;
    case 1:
        m_lives.clear();
        m_posters.setQuery(FavoriteLocale::moviesQuery());
        break;
    default:
        m_lives.clear();
        m_posters.setQuery(FavoriteLocale::seriesQuery());
        break;
    }
}

void FavouriteController::openLive(int index)
{
    if (m_page == 0 && index >= 0 && index < m_lives.rowCount())
        pushLive(index);
}

QCoro::Task<> FavouriteController::pushLive(int index)
{
    QPointer self(this);
    // The whole favourite list is read again, since the player gets every favourite channel as its
    // list, not just the model's loaded pages.
    const QList<ChannelLive> list = co_await LiveLocale::getLivesOf(FavoriteLocale::livesQuery());
    // The controller may be gone after the read, and favourites may have shrunk meanwhile: an
    // index past the new list pushes nothing.
    if (!self || index >= list.size())
        co_return;
    const VideoLiveModel argument{index, false, list};
    AppRouter::instance()->push(QStringLiteral("full-live"), QVariant::fromValue(argument));
}

void FavouriteController::openPoster(int index)
{
    const QVariantMap item = m_posters.get(index);
    // On page 0 load emptied the posters model, so both the page check and an empty map stop the
    // push.
    if (m_page == 0 || item.isEmpty())
        return;
    AppRouter::instance()->push(m_page == 1 ? QStringLiteral("movies-details") : QStringLiteral("series-details"),
                                item);
}
