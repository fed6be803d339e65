/*
 * Reads and writes WatchingModel rows through one table of fields, in which every field is
 * required. Each reader accepts one kind of value (text, number or the type code) and rejects any
 * other instead of defaulting. toMap walks the same table, so the written keys are exactly the
 * keys fromJson expects.
 */
#include "repository/models/watching.h"

#include "repository/models/field_table.h"

using namespace records;

namespace {

QString requiredText(const QVariant &value, const QString &key)
{
    // There is no conversion, so a number stored under a text key rejects the row.
    if (!isText(value))
        reject(key, QStringLiteral("a text"), value);
    return value.toString();
}

// A REAL column hands back an integral value as an integer, so both number kinds count.
double requiredNumber(const QVariant &value, const QString &key)
{
    // For example, a duration stored as 120.0 may come back as the integer 120, and both read as
    // 120.0.
    if (!isNumber(value))
        reject(key, QStringLiteral("a number"), value);
    return value.toDouble();
}

TypeVOD requiredType(const QVariant &value, const QString &key)
{
    if (!isInteger(value))
        reject(key, QStringLiteral("the integer 0 or 1"), value);
    // Only 0 and 1 map to a type. Any other integer, such as 2, throws with that value in the
    // message.
    switch (value.toLongLong()) {
    case 0:
        return TypeVOD::movie;
    case 1:
        return TypeVOD::serie;
    default:
        throw RecordFormatError(key, QStringLiteral("expected 0 or 1, got %1").arg(value.toLongLong()));
    }
}

// As with number below, the member is a template argument, so one pair of capture-free lambdas
// serves each member.
template<auto member>
constexpr Field<WatchingModel> text(const char *key)
{
    return {key,
            [](WatchingModel &watching, const QVariant &value, const QString &name) {
                watching.*member = requiredText(value, name);
            },
            [](const WatchingModel &watching) { return QVariant(watching.*member); }};
}

template<auto member>
constexpr Field<WatchingModel> number(const char *key)
{
    return {key,
            [](WatchingModel &watching, const QVariant &value, const QString &name) {
                watching.*member = requiredNumber(value, name);
            },
            [](const WatchingModel &watching) { return QVariant(watching.*member); }};
}

// The keys are the row's column names, which differ from the member names: "type_vod" fills `type`
// and "account_name" fills `accountName`.
const Field<WatchingModel> kFields[] = {
    text<&WatchingModel::id>("id"),
    text<&WatchingModel::url>("url"),
    text<&WatchingModel::title>("title"),
    text<&WatchingModel::image>("image"),
    {"type_vod",
     [](WatchingModel &watching, const QVariant &value, const QString &key) {
         watching.type = requiredType(value, key);
     },
     [](const WatchingModel &watching) { return QVariant(static_cast<int>(watching.type)); }},
    number<&WatchingModel::duration>("duration"),
    number<&WatchingModel::slideValue>("slideValue"),
    text<&WatchingModel::accountName>("account_name"),
};

} // namespace

WatchingModel WatchingModel::fromJson(const QVariantMap &json)
{
    WatchingModel watching;
    readFields(watching, json, kFields);
    return watching;
}

RowMap WatchingModel::toMap() const
{
    return writeFields(*this, kFields);
}
