#pragma once

#include "key_action.h"
#include "key_type.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One key of the keyboard: what a plain press types, what a press types while shift is on,
// and for action keys their action.
struct VirtualKeyboardKey
{
    Q_GADGET
    QML_VALUE_TYPE(virtualKeyboardKey)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString capsText MEMBER capsText)
    Q_PROPERTY(VirtualKeyboardKeyType::Value keyType MEMBER keyType)
    Q_PROPERTY(VirtualKeyboardKeyAction::Value action MEMBER action)

public:
    QString text;
    QString capsText;
    VirtualKeyboardKeyType::Value keyType = VirtualKeyboardKeyType::String;
    // Meaningful for action keys only.
    VirtualKeyboardKeyAction::Value action = VirtualKeyboardKeyAction::Space;

    // A key typing `characters`; with shift, their upper-case form (signs and digits stay).
    static VirtualKeyboardKey string(const QString &characters);
    // An action key; Return and Space carry what they would type (a line feed, a blank).
    static VirtualKeyboardKey actionKey(VirtualKeyboardKeyAction::Value action);

    // The label of a character key: what a press types in that shift state.
    Q_INVOKABLE QString label(bool shift) const { return shift ? capsText : text; }

    bool operator==(const VirtualKeyboardKey &) const = default;
};
