/*
 * Converts a movie between its record and the map form used for `channels` rows and
 * `get_vod_streams` items. Each column listed in the field table is read and written through a
 * sanitized field. The row id is read apart with sanitizeString and has no entry in the table.
 * toJson therefore yields a row without id, to which the movie store adds account_name and
 * stream_type.
 */
#include "repository/models/channel_movie.h"

#include "repository/models/field_table.h"

using namespace records;

namespace {
// In row order; the row id is read apart and never written.
const Field<ChannelMovie> kFields[] = {
    sanitized<&ChannelMovie::name>("name"),
    sanitized<&ChannelMovie::account_name>("account_name"),
    sanitized<&ChannelMovie::title>("title"),
    sanitized<&ChannelMovie::year>("year"),
    sanitized<&ChannelMovie::stream_type>("stream_type"),
    sanitized<&ChannelMovie::stream_id>("stream_id"),
    sanitized<&ChannelMovie::stream_icon>("stream_icon"),
    sanitized<&ChannelMovie::rating>("rating"),
    sanitized<&ChannelMovie::rating_5based>("rating_5based"),
    sanitized<&ChannelMovie::added>("added"),
    sanitized<&ChannelMovie::plot>("plot"),
    sanitized<&ChannelMovie::cast>("cast"),
    sanitized<&ChannelMovie::director>("director"),
    sanitized<&ChannelMovie::genre>("genre"),
    sanitized<&ChannelMovie::release_date>("release_date"),
    sanitized<&ChannelMovie::youtube_trailer>("youtube_trailer"),
    sanitized<&ChannelMovie::category_id>("category_id"),
    sanitized<&ChannelMovie::container_extension>("container_extension"),
    sanitized<&ChannelMovie::custom_sid>("custom_sid"),
    sanitized<&ChannelMovie::direct_source>("direct_source"),
    sanitized<&ChannelMovie::is_favourite>("is_favourite"),
    sanitized<&ChannelMovie::recent_viewed>("recent_viewed"),
};
} // namespace

ChannelMovie ChannelMovie::fromJson(const QVariantMap &json)
{
    ChannelMovie movie;
    // Read before the table fields and not part of kFields, so it is never written back.
    movie.id = sanitizeString(json.value(QStringLiteral("id")));
    readFields(movie, json, kFields);
    return movie;
}

RowMap ChannelMovie::toJson() const
{
    // The result still carries the record's own account_name and stream_type; the movie store
    // overwrites both before storing.
    return writeFields(*this, kFields);
}
