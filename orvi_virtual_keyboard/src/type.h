#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The layout of a keyboard: digits only, or digits, letters and signs.
namespace VirtualKeyboardType {
Q_NAMESPACE
QML_ELEMENT
enum Value { Numeric, Alphanumeric };
Q_ENUM_NS(Value)
} // namespace VirtualKeyboardType
