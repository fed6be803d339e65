/*
 * An application-wide event filter turns the mouse's back button into the Escape key. It sends a
 * synthesized Escape press and release to the window, and it swallows every back-button press,
 * release and double click before any item sees them. install() creates the single filter at most
 * once.
 */
#include "platform/window/mouse_back_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

void MouseBackKey::install()
{
    static MouseBackKey *filter = nullptr;
    if (filter)
        return;
    filter = new MouseBackKey;
    QCoreApplication::instance()->installEventFilter(filter);
}

bool MouseBackKey::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    // The window sees the event before its items do; taken there, no item sees it.
    auto *window = qobject_cast<QWindow *>(watched);
    if (!window || static_cast<QMouseEvent *>(event)->button() != Qt::BackButton)
        return false;
    // Only the press produces Escape. The release and the double click are still swallowed, so one
    // back click gives exactly one Escape.
    if (type == QEvent::MouseButtonPress) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    }
    return true;
}
