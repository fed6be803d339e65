/*
 * Loads the resume records of movies and series from WatchingLocale and, after saving a record,
 * loads both lists again.
 */
#include "logic/cubits/watching_cubit.h"

#include "repository/locale/watching_locale.h"

#include <QPointer>
#include <QQmlEngine>

WatchingCubit::WatchingCubit(QObject *parent)
    : QObject(parent)
{}

WatchingCubit *WatchingCubit::instance()
{
    static WatchingCubit *cubit = new WatchingCubit(nullptr);
    return cubit;
}

WatchingCubit *WatchingCubit::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QCoro::Task<> WatchingCubit::initialWatching()
{
    QPointer self(this);
    WatchingLocale store;
    WatchingState next;
    // Both lists are read afresh and replace the whole state rather than being merged into it.
    next.movies = co_await store.getWatching(TypeVOD::movie);
    next.series = co_await store.getWatching(TypeVOD::serie);
    if (self)
        m_state.publish(this, next);
}

QCoro::Task<> WatchingCubit::addWatching(WatchingModel model)
{
    QPointer self(this);
    WatchingLocale store;
    // After the save, the whole state is reread through initialWatching instead of the record
    // being put into the lists directly.
    co_await store.saveWatching(model);
    if (self)
        co_await initialWatching();
}
