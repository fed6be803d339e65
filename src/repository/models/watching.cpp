#include "repository/models/watching.h"

#include "repository/models/record_read.h"

using namespace records;

namespace {

QString requiredText(const QVariantMap &json, const QString &key)
{
    const QVariant value = json.value(key);
    if (!isText(value))
        reject(key, QStringLiteral("a text"), value);
    return value.toString();
}

// A REAL column hands back an integral value as an integer, so both number kinds count.
double requiredNumber(const QVariantMap &json, const QString &key)
{
    const QVariant value = json.value(key);
    if (!isNumber(value))
        reject(key, QStringLiteral("a number"), value);
    return value.toDouble();
}

TypeVOD requiredType(const QVariantMap &json)
{
    const QString key = QStringLiteral("type_vod");
    const QVariant value = json.value(key);
    if (!isInteger(value))
        reject(key, QStringLiteral("the integer 0 or 1"), value);
    switch (value.toLongLong()) {
    case 0:
        return TypeVOD::movie;
    case 1:
        return TypeVOD::serie;
    default:
        throw RecordFormatError(key, QStringLiteral("expected 0 or 1, got %1").arg(value.toLongLong()));
    }
}

} // namespace

WatchingModel WatchingModel::fromJson(const QVariantMap &json)
{
    WatchingModel watching;
    watching.id = requiredText(json, QStringLiteral("id"));
    watching.url = requiredText(json, QStringLiteral("url"));
    watching.title = requiredText(json, QStringLiteral("title"));
    watching.image = requiredText(json, QStringLiteral("image"));
    watching.type = requiredType(json);
    watching.duration = requiredNumber(json, QStringLiteral("duration"));
    watching.slideValue = requiredNumber(json, QStringLiteral("slideValue"));
    watching.accountName = requiredText(json, QStringLiteral("account_name"));
    return watching;
}

RowMap WatchingModel::toMap() const
{
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("url"), url},
        {QStringLiteral("title"), title},
        {QStringLiteral("image"), image},
        {QStringLiteral("type_vod"), static_cast<int>(type)},
        {QStringLiteral("duration"), duration},
        {QStringLiteral("slideValue"), slideValue},
        {QStringLiteral("account_name"), accountName},
    };
}
