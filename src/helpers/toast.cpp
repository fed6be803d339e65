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
