#pragma once

#include "orvi_virtual_keyboard/src/key.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The text of the input sheet and what each key of the on-screen keyboard does to it. The
// sheet has its own shift flag, toggled with the keyboard's, so that the labels always show
// what a press types.
class InputSheetText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool shift READ shift NOTIFY shiftChanged)

public:
    using QObject::QObject;

    QString text() const { return m_text; }
    bool shift() const { return m_shift; }

    // Starts over with `text` and shift off.
    Q_INVOKABLE void reset(const QString &text);
    // Applies a pressed key and returns the new text; `changed` follows every key, also one
    // that leaves the text as it was. Return asks for the sheet to close instead.
    Q_INVOKABLE QString onKeyboardPressed(const VirtualKeyboardKey &key);
    // Characters typed on a physical keyboard go in as they are.
    Q_INVOKABLE void type(const QString &characters);

Q_SIGNALS:
    void textChanged();
    void shiftChanged();
    void changed(const QString &text);
    void returnPressed();

private:
    void setText(const QString &text);

    QString m_text;
    bool m_shift = false;
};
