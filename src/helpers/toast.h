#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Short messages shown at the bottom of the window. Stores and state holders raise them
// from C++; the window's toast layer listens to `toastRequested`.
class Toast : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Toast *instance();
    static Toast *create(class QQmlEngine *, class QJSEngine *);

    Q_INVOKABLE static void show(const QString &text);

Q_SIGNALS:
    void toastRequested(const QString &text);

private:
    Toast() = default;
};
