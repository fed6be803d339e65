#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// A text that a panel or a row may leave out.
using OptText = std::optional<QString>;

// The text form of any decoded JSON or row value: texts as they are, numbers as their
// shortest decimal text (integers without a fraction), booleans as "true"/"false",
// lists and objects as compact JSON. Absent and null values have no text form.
OptText textForm(const QVariant &value);

// Absent and empty values become absent; anything else becomes its text form.
OptText sanitizeString(const QVariant &value);

// The text form, with an absent value written as the text "null".
QString plainText(const QVariant &value);

// True when the value is missing or a JSON null.
bool isAbsent(const QVariant &value);

// An optional text as a value to store: absent becomes NULL.
QVariant toVariant(const OptText &text);
