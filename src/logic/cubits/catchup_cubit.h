#pragma once

#include "logic/state_holder.h"
#include "repository/models/category.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

struct CatchupState
{
    Q_GADGET
    QML_ANONYMOUS

public:
    QList<CategoryModel> categories;
};

// The categories holding at least one live channel with catch-up, in the order of their
// first such channel.
class CatchupCubit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(CatchupState state READ state NOTIFY stateChanged)

public:
    // No default constructor: QML must take the shared instance from create(), which Qt 6.4
    // bypasses for default-constructible singletons. Tests build their own with a parent.
    explicit CatchupCubit(QObject *parent);
    static CatchupCubit *instance();
    static CatchupCubit *create(QQmlEngine *, QJSEngine *);

    const CatchupState &state() const { return m_state.get(); }

    QCoro::Task<> initialCatchUp();

Q_SIGNALS:
    void stateChanged();

private:
    StateSlot<CatchupState> m_state;
};
