/*
 * Reads and writes SettingsModel through one table of fields, where each entry pairs a JSON key
 * with a reader that parses the value into a member and a writer that turns the member back into a
 * QVariant. fromJson and toJson walk the same kFields table, so the keys and their order are
 * declared once. fromJsonBytes first turns the body into an object, and fallback gives the
 * settings used when none can be had.
 */
#include "repository/models/settings.h"

#include "repository/models/field_table.h"

using namespace records;

namespace {

std::optional<bool> optionalFlag(const QVariant &value, const QString &key)
{
    // Only an absent value counts as "not set". A present bool gives its value, and any other
    // kind, such as the text "true", goes to reject.
    if (isAbsent(value))
        return std::nullopt;
    // No leniency here: "1" or 1 for a flag means the answer is not the one we expect.
    if (value.typeId() != QMetaType::Bool)
        reject(key, QStringLiteral("a boolean or nothing"), value);
    return value.toBool();
}

QVariant flagValue(std::optional<bool> flag)
{
    // An unset flag is written as an invalid QVariant and not as false, so a written row keeps the
    // difference between "unknown" and "off".
    return flag ? QVariant(*flag) : QVariant();
}

// The member pointer is a template argument, so the lambdas reach the member without capturing
// anything.
template<auto member>
constexpr Field<SettingsModel> flag(const char *key)
{
    return {key,
            [](SettingsModel &settings, const QVariant &value, const QString &name) {
                settings.*member = optionalFlag(value, name);
            },
            [](const SettingsModel &settings) { return flagValue(settings.*member); }};
}

const Field<SettingsModel> kFields[] = {
    flag<&SettingsModel::is_demo>("is_demo"),
    flag<&SettingsModel::show_offers>("show_offers"),
    textOrNothing<&SettingsModel::admob_id>("admob_id"),
    textOrNothing<&SettingsModel::banner_android>("banner_android"),
    textOrNothing<&SettingsModel::banner_ios>("banner_ios"),
    textOrNothing<&SettingsModel::interstitial_android>("interstitial_android"),
    textOrNothing<&SettingsModel::interstitial_ios>("interstitial_ios"),
};

} // namespace

SettingsModel SettingsModel::fromJson(const QVariantMap &json)
{
    SettingsModel settings;
    readFields(settings, json, kFields);
    return settings;
}

SettingsModel SettingsModel::fromJsonBytes(const QByteArray &body)
{
    return fromJson(objectOfBody(body));
}

// Only is_demo is set. show_offers and every advertising identifier stay absent.
SettingsModel SettingsModel::fallback()
{
    SettingsModel settings;
    settings.is_demo = false;
    return settings;
}

RowMap SettingsModel::toJson() const
{
    return writeFields(*this, kFields);
}

// A nullopt argument keeps the current value. For example, copyWith(std::nullopt, 40) on a default
// style gives size 40 in white.
SubSettModel SubSettModel::copyWith(std::optional<QColor> newColor, std::optional<int> newSize) const
{
    SubSettModel copy = *this;
    if (newColor)
        copy.color = *newColor;
    if (newSize)
        copy.size = *newSize;
    return copy;
}
