#pragma once

#include "helpers/helpers.h"
#include "repository/models/row_map.h"

#include <QByteArray>
#include <QColor>
#include <QVariantMap>

#include <optional>

// The application's server-side settings (answer of the server-settings request).
struct SettingsModel
{
    std::optional<bool> is_demo; // only logged
    std::optional<bool> show_offers; // absent counts as false
    // Advertising identifiers: read and kept, used by nothing.
    OptText admob_id;
    OptText banner_android;
    OptText banner_ios;
    OptText interstitial_android;
    OptText interstitial_ios;

    // Throws RecordFormatError when a flag is not a boolean or an identifier not a text.
    static SettingsModel fromJson(const QVariantMap &json);
    // The raw answer body; also throws when it is not a JSON object.
    static SettingsModel fromJsonBytes(const QByteArray &body);
    // What the program runs with when the settings cannot be had.
    static SettingsModel fallback();

    RowMap toJson() const;

    bool operator==(const SettingsModel &) const = default;
};

// The subtitle style the player draws with.
struct SubSettModel
{
    int size = 35;
    QColor color = Qt::white;

    SubSettModel copyWith(std::optional<QColor> color = std::nullopt, std::optional<int> size = std::nullopt) const;

    bool operator==(const SubSettModel &) const = default;
};
