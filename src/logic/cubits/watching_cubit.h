#pragma once

#include "logic/state_holder.h"
#include "repository/models/watching.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

struct WatchingState
{
    Q_GADGET
    QML_ANONYMOUS

public:
    QList<WatchingModel> movies; // records of kind movie
    QList<WatchingModel> series; // records of kind serie (episodes)

    static WatchingState defaultData() { return {}; }
};

// The active account's resume records, for continue-watching rows and progress bars.
class WatchingCubit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(WatchingState state READ state NOTIFY stateChanged)

public:
    // No default constructor: QML must take the shared instance from create(), which Qt 6.4
    // bypasses for default-constructible singletons. Tests build their own with a parent.
    explicit WatchingCubit(QObject *parent);
    static WatchingCubit *instance();
    static WatchingCubit *create(QQmlEngine *, QJSEngine *);

    const WatchingState &state() const { return m_state.get(); }

    QCoro::Task<> initialWatching();
    QCoro::Task<> addWatching(WatchingModel model);

Q_SIGNALS:
    void stateChanged();

private:
    StateSlot<WatchingState> m_state;
};
