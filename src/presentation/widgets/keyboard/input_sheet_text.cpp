/*
 * Holds the sheet's text and shift flag. On-screen keys arrive through onKeyboardPressed and
 * physical typing through type. setText emits textChanged only when the text really changes, while
 * changed is emitted after each input.
 */
#include "input_sheet_text.h"

#include <QTextBoundaryFinder>

namespace {

// The text without its last character as a reader sees it: a letter with its marks, an
// emoji of two code units.
QString withoutLastCharacter(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Grapheme boundaries keep a letter and its combining marks together. Example: "ab" followed
    // by "e" and U+0301 becomes "ab".
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    const qsizetype start = finder.toPreviousBoundary();
    // When no previous boundary is found, a single code unit is dropped instead.
    return text.left(start < 0 ? text.size() - 1 : start);
}

} // namespace

void InputSheetText::reset(const QString &text)
{
    setText(text);
    if (m_shift) {
        m_shift = false;
        Q_EMIT shiftChanged();
    }
}

QString InputSheetText::onKeyboardPressed(const VirtualKeyboardKey &key)
{
    if (key.keyType == VirtualKeyboardKeyType::String) {
        // Shift stays on after a letter is typed, until it is toggled again or reset is called.
        setText(m_text + (m_shift ? key.capsText : key.text));
    } else {
        switch (key.action) {
        case VirtualKeyboardKeyAction::Backspace:
            setText(withoutLastCharacter(m_text));
            break;
        case VirtualKeyboardKeyAction::Space:
            setText(m_text + key.text);
            break;
        case VirtualKeyboardKeyAction::Shift:
            m_shift = !m_shift;
            Q_EMIT shiftChanged();
            break;
        case VirtualKeyboardKeyAction::Return:
            Q_EMIT returnPressed();
            break;
        }
    }
    // Emitted after every key, including Shift and Return.
    Q_EMIT changed(m_text);
    return m_text;
}

void InputSheetText::type(const QString &characters)
{
    setText(m_text + characters);
    Q_EMIT changed(m_text);
}

void InputSheetText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}
