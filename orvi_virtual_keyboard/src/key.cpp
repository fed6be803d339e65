/*
 * Builds keyboard keys. String keys type their characters and, with shift, the upper-case form.
 * Action keys carry text only for Return and Space, so Backspace and Shift keep empty texts.
 */
#include "key.h"

VirtualKeyboardKey VirtualKeyboardKey::string(const QString &characters)
{
    VirtualKeyboardKey key;
    key.text = characters;
    // toUpper leaves digits and signs as they are, so "1" stays "1" with shift.
    key.capsText = characters.toUpper();
    key.keyType = VirtualKeyboardKeyType::String;
    return key;
}

VirtualKeyboardKey VirtualKeyboardKey::actionKey(VirtualKeyboardKeyAction::Value action)
{
    VirtualKeyboardKey key;
    key.keyType = VirtualKeyboardKeyType::Action;
    key.action = action;
    if (action == VirtualKeyboardKeyAction::Return)
        key.text = key.capsText = QStringLiteral("\n");
    else if (action == VirtualKeyboardKeyAction::Space)
        key.text = key.capsText = QStringLiteral(" ");
    return key;
}
