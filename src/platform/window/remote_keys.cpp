#include "platform/window/remote_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

void RemoteKeys::install()
{
    static RemoteKeys *filter = nullptr;
    if (filter)
        return;
    filter = new RemoteKeys;
    QCoreApplication::instance()->installEventFilter(filter);
}

bool RemoteKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Select)
        return false;
    QKeyEvent asReturn(key->type(), Qt::Key_Return, key->modifiers(), QStringLiteral("\r"), key->isAutoRepeat(),
                       ushort(key->count()));
    QCoreApplication::sendEvent(watched, &asReturn);
    return true;
}
