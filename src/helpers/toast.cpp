/*
 * Keeps one process-wide object through which C++ and QML raise toasts and message cards. The
 * static methods emit on the shared instance, so any caller's request reaches whatever the
 * window's layers have connected.
 */
#include "helpers/toast.h"

#include <QQmlEngine>

Toast *Toast::instance()
{
    static Toast *toast = new Toast;
    return toast;
}

Toast *Toast::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void Toast::show(const QString &text)
{
    Q_EMIT instance()->toastRequested(text);
}

void Toast::showSoftToast()
{
    Q_EMIT instance()->messageCardRequested(CardKind::Success, QStringLiteral("Cache Clear Successful"),
                                            QStringLiteral("The cache has been successfully cleared."));
}

void Toast::showWarningToast(const QString &title, const QString &message)
{
    Q_EMIT instance()->messageCardRequested(CardKind::Failure, title, message);
}
