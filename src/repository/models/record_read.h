#pragma once

// Shared pieces of the record readers. Panel answers and database rows both arrive as
// QVariantMap; these helpers name the value kinds the readers tell apart and raise
// RecordFormatError with the key at fault.

#include "helpers/helpers.h"
#include "repository/models/record_error.h"
#include "repository/models/row_map.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <cstddef>
#include <optional>

namespace records {

bool isText(const QVariant &value);
bool isNumber(const QVariant &value);
bool isInteger(const QVariant &value); // integer storage types only: 1.0 read as REAL is not one
bool isObject(const QVariant &value);
bool isList(const QVariant &value);

// "a text", "a number", "a list", ... for error messages.
QString kindOf(const QVariant &value);

[[noreturn]] void reject(const QString &key, const QString &expected, const QVariant &got);

// A text or nothing, taken as it is; any other kind is rejected.
OptText optionalText(const QVariantMap &map, const QString &key);

// A row id: absent stays absent; integers (also integral reals and integer texts, which
// sloppy panels send) give their value; anything else is rejected.
std::optional<qlonglong> rowId(const QVariantMap &map, const QString &key);

// The object of a raw answer body; anything else (broken JSON, a list) is rejected.
QVariantMap objectOfBody(const QByteArray &body);

// The text form of every item of a list, an absent item giving "null".
QStringList textsOf(const QVariantList &items);

// Runs `read` and reports a failure inside it under `key`.
template<typename Read>
auto within(const QString &key, Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const RecordFormatError &error) {
        throw error.within(key);
    }
}

} // namespace records
