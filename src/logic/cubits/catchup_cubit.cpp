/*
 * Hands out the one shared CatchupCubit and fills its state with the catch-up categories read from
 * the channel store.
 */
#include "logic/cubits/catchup_cubit.h"

#include "repository/locale/channels_locale.h"

#include <QPointer>
#include <QQmlEngine>

CatchupCubit::CatchupCubit(QObject *parent)
    : QObject(parent)
{}

CatchupCubit *CatchupCubit::instance()
{
    static CatchupCubit *cubit = new CatchupCubit(nullptr);
    return cubit;
}

CatchupCubit *CatchupCubit::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QCoro::Task<> CatchupCubit::initialCatchUp()
{
    // The QPointer tells whether the cubit was destroyed during the await; if it was, nothing is
    // published.
    QPointer self(this);
    CatchupState next;
    next.categories = co_await ChannelsLocale::getCatchUpCategories();
    if (self)
        m_state.publish(this, next);
}
