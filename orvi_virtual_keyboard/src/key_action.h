#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What an action key does; its owner decides what that means for the text.
namespace VirtualKeyboardKeyAction {
Q_NAMESPACE
QML_ELEMENT
enum Value { Backspace, Return, Shift, Space };
Q_ENUM_NS(Value)
} // namespace VirtualKeyboardKeyAction
