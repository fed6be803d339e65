/*
 * Reads the three favourite lists from FavoriteLocale and publishes them together. Each add call
 * writes one mark and then rereads only that kind's list. setFavourite is one template shared by
 * the three kinds, which pick its store write, store read and state field through member pointers.
 */
#include "logic/cubits/favorites_cubit.h"

#include "repository/locale/favorite_locale.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcFavorites, "zentrova.favorites")

FavoritesCubit::FavoritesCubit(QObject *parent)
    : QObject(parent)
{}

FavoritesCubit *FavoritesCubit::instance()
{
    static FavoritesCubit *cubit = new FavoritesCubit(nullptr);
    return cubit;
}

FavoritesCubit *FavoritesCubit::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QCoro::Task<> FavoritesCubit::initialFavourites()
{
    // Published only if the cubit outlived all three reads.
    QPointer self(this);
    FavoriteLocale store;
    FavoritesState next;
    next.favLives = co_await store.getLives();
    next.favMovies = co_await store.getMovies();
    next.favSeries = co_await store.getSeries();
    if (self)
        m_state.publish(this, next);
}

template<typename Record>
QCoro::Task<> FavoritesCubit::setFavourite(Record record, bool favourite, FavouriteUpdate<Record> update,
                                           FavouriteRead<Record> read, QList<Record> FavoritesState::*list,
                                           QString failure)
{
    QPointer self(this);
    FavoriteLocale store;
    // When the write answers false, only a debug line is logged and the state keeps its old list.
    if (!co_await (store.*update)(record, favourite)) {
        qCDebug(lcFavorites).noquote() << failure + QStringLiteral("the mark was not stored");
        co_return;
    }
    QList<Record> items = co_await (store.*read)();
    if (!self)
        co_return;
    // The state is copied after the awaits, so lists replaced meanwhile by another call are kept
    // and only this kind's list changes.
    FavoritesState next = state();
    next.*list = std::move(items);
    m_state.publish(this, next);
}

QCoro::Task<> FavoritesCubit::addLive(ChannelLive channel, bool favourite)
{
    // The prefix is joined with "the mark was not stored" in the debug line of a failed write.
    return setFavourite(std::move(channel), favourite, &FavoriteLocale::updateLiveFav, &FavoriteLocale::getLives,
                        &FavoritesState::favLives, QStringLiteral("Error Fav Live: "));
}

QCoro::Task<> FavoritesCubit::addMovie(ChannelMovie movie, bool favourite)
{
    return setFavourite(std::move(movie), favourite, &FavoriteLocale::updateMovieFav, &FavoriteLocale::getMovies,
                        &FavoritesState::favMovies, QStringLiteral("Error Fav Movie: "));
}

QCoro::Task<> FavoritesCubit::addSerie(ChannelSerie serie, bool favourite)
{
    return setFavourite(std::move(serie), favourite, &FavoriteLocale::updateSerieFav, &FavoriteLocale::getSeries,
                        &FavoritesState::favSeries, QStringLiteral("Error Fav Serie: "));
}
