/*
 * Exposes PanelReach's reachable flag to QML through one shared instance. It holds no state of its
 * own: it reads PanelReach on every call and forwards its change signal.
 */
#include "logic/cubits/reach_cubit.h"

#include "repository/api/panel_reach.h"

#include <QQmlEngine>

ReachCubit *ReachCubit::instance()
{
    static ReachCubit *cubit = new ReachCubit(nullptr);
    return cubit;
}

ReachCubit *ReachCubit::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

ReachCubit::ReachCubit(QObject *parent)
    : QObject(parent)
{
    // Forwarding the signal makes QML bindings on reachable re-read it whenever PanelReach
    // changes.
    connect(PanelReach::instance(), &PanelReach::reachableChanged, this, &ReachCubit::reachableChanged);
}

bool ReachCubit::reachable() const
{
    return PanelReach::instance()->reachable();
}
