/*
 * Converts a series between its record and the map form used for `channels` rows and series list
 * items. Most columns go through sanitized fields. backdrop_path is a one-way field: reading
 * ignores it, so a record built from a map keeps an empty list, and writing stores it as compact
 * JSON array text. The row id is read apart with sanitizeString and never written.
 */
#include "repository/models/channel_serie.h"

#include "repository/models/field_table.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace records;

namespace {
// In row order; the row id is read apart and never written.
const Field<ChannelSerie> kFields[] = {
    sanitized<&ChannelSerie::name>("name"),
    sanitized<&ChannelSerie::account_name>("account_name"),
    sanitized<&ChannelSerie::title>("title"),
    sanitized<&ChannelSerie::year>("year"),
    sanitized<&ChannelSerie::stream_type>("stream_type"),
    sanitized<&ChannelSerie::series_id>("series_id"),
    sanitized<&ChannelSerie::cover>("cover"),
    sanitized<&ChannelSerie::plot>("plot"),
    sanitized<&ChannelSerie::cast>("cast"),
    sanitized<&ChannelSerie::director>("director"),
    sanitized<&ChannelSerie::genre>("genre"),
    sanitized<&ChannelSerie::release_date>("release_date"),
    sanitized<&ChannelSerie::rating>("rating"),
    sanitized<&ChannelSerie::rating_5based>("rating_5based"),
    // Never read: the details answer carries the real pictures. Stored as JSON text.
    {"backdrop_path", [](ChannelSerie &, const QVariant &, const QString &) {},
     [](const ChannelSerie &serie) {
         // A list {"a.jpg", "b.jpg"} is stored as ["a.jpg","b.jpg"], and an empty list as [].
         return QVariant(QString::fromUtf8(
             QJsonDocument(QJsonArray::fromStringList(serie.backdrop_path)).toJson(QJsonDocument::Compact)));
     }},
    sanitized<&ChannelSerie::youtube_trailer>("youtube_trailer"),
    sanitized<&ChannelSerie::episode_run_time>("episode_run_time"),
    sanitized<&ChannelSerie::category_id>("category_id"),
    sanitized<&ChannelSerie::is_favourite>("is_favourite"),
    sanitized<&ChannelSerie::recent_viewed>("recent_viewed"),
};
} // namespace

ChannelSerie ChannelSerie::fromJson(const QVariantMap &json)
{
    ChannelSerie serie;
    // Taken apart from kFields, so toJson leaves it out.
    serie.id = sanitizeString(json.value(QStringLiteral("id")));
    readFields(serie, json, kFields);
    return serie;
}

RowMap ChannelSerie::toJson() const
{
    // Since reading skips backdrop_path, a series read from a row and written again stores "[]" in
    // that column.
    return writeFields(*this, kFields);
}
