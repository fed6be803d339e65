#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Short messages shown at the bottom of the window. State holders and screens raise them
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

    // The two floating message cards; a newer card replaces the one shown.
    enum class CardKind { Success, Failure };
    Q_ENUM(CardKind)
    // "Cache Clear Successful": after the cache was cleared.
    Q_INVOKABLE static void showSoftToast();
    // A failure card with the given (already translated) title and message.
    Q_INVOKABLE static void showWarningToast(const QString &title, const QString &message);

Q_SIGNALS:
    void toastRequested(const QString &text);
    void messageCardRequested(Toast::CardKind kind, const QString &title, const QString &message);

private:
    Toast() = default;
};
