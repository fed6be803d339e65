#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What the window says about the provider: whether its panel can be reached now
// (PanelReach). While it cannot, the shell shows a notice and the screens what was stored.
class ReachCubit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reachable READ reachable NOTIFY reachableChanged)

public:
    static ReachCubit *instance();
    static ReachCubit *create(QQmlEngine *, QJSEngine *);

    bool reachable() const;

Q_SIGNALS:
    void reachableChanged();

private:
    explicit ReachCubit(QObject *parent = nullptr);
};
