/*
 * An application-wide filter maps the remote's Select and Back key events to Return and Escape
 * events. The new event keeps the original's type, modifiers, auto-repeat and count, and it is
 * resent to the same receiver while the original is consumed. Every other key passes through
 * untouched, and install() creates the single filter at most once.
 */
#include "platform/window/remote_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <optional>

namespace {
struct KeyboardKey
{
    Qt::Key key;
    QString text;
};

std::optional<KeyboardKey> keyboardKeyOf(int remoteKey)
{
    switch (remoteKey) {
    case Qt::Key_Select:
        return KeyboardKey{Qt::Key_Return, QStringLiteral("\r")};
    case Qt::Key_Back:
        return KeyboardKey{Qt::Key_Escape, QStringLiteral("\x1b")};
    default:
        return std::nullopt;
    }
}
} // namespace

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
    const std::optional<KeyboardKey> keyboard = keyboardKeyOf(key->key());
    if (!keyboard)
        return false;
    // The resent event passes through this filter again. keyboardKeyOf knows neither Return nor
    // Escape, so the filter lets it through instead of translating it a second time.
    QKeyEvent translated(key->type(), keyboard->key, key->modifiers(), keyboard->text, key->isAutoRepeat(),
                         ushort(key->count()));
    QCoreApplication::sendEvent(watched, &translated);
    return true;
}
