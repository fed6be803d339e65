/*
 * Builds the key layouts. numeric gives four rows, three digits each and then ".", "0" and
 * Backspace. alphanumeric gives five rows: 10 digits; 10 letters plus Backspace (11); 12 keys plus
 * Return (13); Shift, 10 keys and Shift (12); and "@", Space, "_", "-". of picks the layout,
 * sending every type except Numeric to the alphanumeric one. rows repackages the same keys for QML
 * as lists of QVariant.
 */
#include "rows.h"

namespace {

using Key = VirtualKeyboardKey;
using Action = VirtualKeyboardKeyAction::Value;

QList<Key> characters(std::initializer_list<const char *> texts)
{
    QList<Key> row;
    for (const char *text : texts)
        row.append(Key::string(QString::fromLatin1(text)));
    return row;
}

QList<QList<Key>> numeric()
{
    QList<Key> last = characters({".", "0"});
    last.append(Key::actionKey(Action::Backspace));
    return {characters({"1", "2", "3"}), characters({"4", "5", "6"}), characters({"7", "8", "9"}), last};
}

QList<QList<Key>> alphanumeric()
{
    QList<Key> second = characters({"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"});
    second.append(Key::actionKey(Action::Backspace));
    QList<Key> third = characters({"a", "s", "d", "f", "g", "h", "j", "k", "l", ":", ";", "'"});
    third.append(Key::actionKey(Action::Return));
    QList<Key> fourth{Key::actionKey(Action::Shift)};
    fourth.append(characters({"z", "x", "c", "v", "b", "n", "m", ",", ".", "/"}));
    fourth.append(Key::actionKey(Action::Shift));
    const QList<Key> fifth{Key::string(QStringLiteral("@")), Key::actionKey(Action::Space),
                           Key::string(QStringLiteral("_")), Key::string(QStringLiteral("-"))};
    return {characters({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}), second, third, fourth, fifth};
}

} // namespace

QList<QList<VirtualKeyboardKey>> VirtualKeyboardRows::of(VirtualKeyboardType::Value type)
{
    // Any value other than Numeric, not just Alphanumeric, falls to the full layout.
    return type == VirtualKeyboardType::Numeric ? numeric() : alphanumeric();
}

QVariantList VirtualKeyboardRows::rows(VirtualKeyboardType::Value type)
{
    QVariantList result;
    for (const QList<Key> &row : of(type)) {
        QVariantList keys;
        for (const Key &key : row)
            keys.append(QVariant::fromValue(key));
        // Each row is wrapped in its own QVariant so the view receives a list whose items are
        // themselves lists.
        result.append(QVariant(keys));
    }
    return result;
}
