#pragma once

#include "logic/state_holder.h"
#include "repository/locale/favorite_locale.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

struct FavoritesState
{
    Q_GADGET
    QML_ANONYMOUS

public:
    QList<ChannelMovie> favMovies;
    QList<ChannelSerie> favSeries;
    QList<ChannelLive> favLives;
};

// The active account's favourite channels, movies and series, and setting or clearing one.
class FavoritesCubit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(FavoritesState state READ state NOTIFY stateChanged)

public:
    // No default constructor: QML must take the shared instance from create(), which Qt 6.4
    // bypasses for default-constructible singletons. Tests build their own with a parent.
    explicit FavoritesCubit(QObject *parent);
    static FavoritesCubit *instance();
    static FavoritesCubit *create(QQmlEngine *, QJSEngine *);

    const FavoritesState &state() const { return m_state.get(); }

    QCoro::Task<> initialFavourites();
    QCoro::Task<> addLive(ChannelLive channel, bool favourite);
    QCoro::Task<> addMovie(ChannelMovie movie, bool favourite);
    QCoro::Task<> addSerie(ChannelSerie serie, bool favourite);

Q_SIGNALS:
    void stateChanged();

private:
    template<typename Record>
    using FavouriteUpdate = QCoro::Task<bool> (FavoriteLocale::*)(Record, bool);
    template<typename Record>
    using FavouriteRead = QCoro::Task<QList<Record>> (FavoriteLocale::*)();

    // Sets or clears one mark, then publishes that kind's list read afresh.
    template<typename Record>
    QCoro::Task<> setFavourite(Record record, bool favourite, FavouriteUpdate<Record> update,
                               FavouriteRead<Record> read, QList<Record> FavoritesState::*list, QString failure);

    StateSlot<FavoritesState> m_state;
};
