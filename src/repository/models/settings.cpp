#include "repository/models/settings.h"

#include "repository/models/record_read.h"

using namespace records;

namespace {

std::optional<bool> optionalFlag(const QVariantMap &json, const QString &key)
{
    const QVariant value = json.value(key);
    if (isAbsent(value))
        return std::nullopt;
    // No leniency here: "1" or 1 for a flag means the answer is not the one we expect.
    if (value.typeId() != QMetaType::Bool)
        reject(key, QStringLiteral("a boolean or nothing"), value);
    return value.toBool();
}

QVariant flagValue(std::optional<bool> flag)
{
    return flag ? QVariant(*flag) : QVariant();
}

} // namespace

SettingsModel SettingsModel::fromJson(const QVariantMap &json)
{
    SettingsModel settings;
    settings.is_demo = optionalFlag(json, QStringLiteral("is_demo"));
    settings.show_offers = optionalFlag(json, QStringLiteral("show_offers"));
    settings.admob_id = optionalText(json, QStringLiteral("admob_id"));
    settings.banner_android = optionalText(json, QStringLiteral("banner_android"));
    settings.banner_ios = optionalText(json, QStringLiteral("banner_ios"));
    settings.interstitial_android = optionalText(json, QStringLiteral("interstitial_android"));
    settings.interstitial_ios = optionalText(json, QStringLiteral("interstitial_ios"));
    return settings;
}

SettingsModel SettingsModel::fromJsonBytes(const QByteArray &body)
{
    return fromJson(objectOfBody(body));
}

SettingsModel SettingsModel::fallback()
{
    SettingsModel settings;
    settings.is_demo = false;
    return settings;
}

RowMap SettingsModel::toJson() const
{
    return {
        {QStringLiteral("is_demo"), flagValue(is_demo)},
        {QStringLiteral("show_offers"), flagValue(show_offers)},
        {QStringLiteral("admob_id"), toVariant(admob_id)},
        {QStringLiteral("banner_android"), toVariant(banner_android)},
        {QStringLiteral("banner_ios"), toVariant(banner_ios)},
        {QStringLiteral("interstitial_android"), toVariant(interstitial_android)},
        {QStringLiteral("interstitial_ios"), toVariant(interstitial_ios)},
    };
}

SubSettModel SubSettModel::copyWith(std::optional<QColor> color, std::optional<int> size) const
{
    SubSettModel copy = *this;
    if (color)
        copy.color = *color;
    if (size)
        copy.size = *size;
    return copy;
}
