#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The interface root's own operations, shared by the screens that call them.
class MyApp : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static MyApp *instance();
    static MyApp *create(QQmlEngine *, QJSEngine *);

    // Starts the initial loads of the category lists, favourites, catalogue counts,
    // continue-watching and catch-up lists, in this order, without waiting for any.
    Q_INVOKABLE static void initialBlocs();

private:
    MyApp() = default;
};
