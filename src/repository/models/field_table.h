#pragma once

// A record's JSON / row keys, listed once. Each record keeps one table of its fields in row
// order; fromJson reads through the table and toJson writes through it, so the reader and
// the writer can never drift apart.

#include "repository/models/record_read.h"

#include <QLatin1String>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstddef>

namespace records {

template<typename Record>
struct Field
{
    const char *key;
    // Reads the key's value (absent when missing) into the record; may reject it.
    void (*read)(Record &record, const QVariant &value, const QString &key);
    // The value the row form holds under the key.
    QVariant (*write)(const Record &record);
};

template<typename Member>
struct MemberOf;
template<typename Record, typename Type>
struct MemberOf<Type Record::*>
{
    using Class = Record;
};

template<auto member>
using RecordOf = typename MemberOf<decltype(member)>::Class;

// The plain text form: absent becomes the text "null".
template<auto member>
constexpr Field<RecordOf<member>> plain(const char *key)
{
    using Record = RecordOf<member>;
    return {key, [](Record &record, const QVariant &value, const QString &) { record.*member = plainText(value); },
            [](const Record &record) { return QVariant(record.*member); }};
}

// The plain text form of a text, number or boolean; a list or an object, which a panel
// sends now and then where a text belongs, counts as absent ("null").
template<auto member>
constexpr Field<RecordOf<member>> scalar(const char *key)
{
    using Record = RecordOf<member>;
    return {key,
            [](Record &record, const QVariant &value, const QString &) {
                record.*member = isList(value) || isObject(value) ? QStringLiteral("null") : plainText(value);
            },
            [](const Record &record) { return QVariant(record.*member); }};
}

// sanitizeString: absent and empty stay absent, anything else its text form.
template<auto member>
constexpr Field<RecordOf<member>> sanitized(const char *key)
{
    using Record = RecordOf<member>;
    return {key, [](Record &record, const QVariant &value, const QString &) { record.*member = sanitizeString(value); },
            [](const Record &record) { return toVariant(record.*member); }};
}

// A text or nothing, taken as it is; any other kind rejects the record.
template<auto member>
constexpr Field<RecordOf<member>> textOrNothing(const char *key)
{
    using Record = RecordOf<member>;
    return {key,
            [](Record &record, const QVariant &value, const QString &name) {
                if (!isAbsent(value) && !isText(value))
                    reject(name, QStringLiteral("a text or nothing"), value);
                record.*member = isAbsent(value) ? OptText() : OptText(value.toString());
            },
            [](const Record &record) { return toVariant(record.*member); }};
}

// A text taken as it is; any other kind counts as absent.
template<auto member>
constexpr Field<RecordOf<member>> textOrAbsent(const char *key)
{
    using Record = RecordOf<member>;
    return {key,
            [](Record &record, const QVariant &value, const QString &) {
                record.*member = isText(value) ? OptText(value.toString()) : OptText();
            },
            [](const Record &record) { return toVariant(record.*member); }};
}

template<typename Record, std::size_t N>
void readFields(Record &record, const QVariantMap &json, const Field<Record> (&fields)[N])
{
    for (const Field<Record> &field : fields) {
        const QString key = QLatin1String(field.key);
        field.read(record, json.value(key), key);
    }
}

template<typename Record, std::size_t N>
RowMap writeFields(const Record &record, const Field<Record> (&fields)[N])
{
    RowMap row;
    for (const Field<Record> &field : fields)
        row.insert(QLatin1String(field.key), field.write(record));
    return row;
}

} // namespace records
