#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// A key that types its characters, or one that acts (see VirtualKeyboardKeyAction).
namespace VirtualKeyboardKeyType {
Q_NAMESPACE
QML_ELEMENT
enum Value { Action, String };
Q_ENUM_NS(Value)
} // namespace VirtualKeyboardKeyType
