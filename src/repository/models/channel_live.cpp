/*
 * Converts a live channel between its record and the map form used for `lives` rows and server
 * answers. Every column passes through a sanitized field of the table. The row id is read apart
 * with textForm and left out of the table, so toJson never writes an id column and the database
 * assigns it.
 */
#include "repository/models/channel_live.h"

#include "repository/models/field_table.h"

using namespace records;

namespace {
// In row order; the row id is read apart and never written.
const Field<ChannelLive> kFields[] = {
    sanitized<&ChannelLive::name>("name"),
    sanitized<&ChannelLive::account_name>("account_name"),
    sanitized<&ChannelLive::stream_type>("stream_type"),
    sanitized<&ChannelLive::stream_id>("stream_id"),
    sanitized<&ChannelLive::stream_icon>("stream_icon"),
    sanitized<&ChannelLive::epg_channel_id>("epg_channel_id"),
    sanitized<&ChannelLive::added>("added"),
    sanitized<&ChannelLive::category_id>("category_id"),
    sanitized<&ChannelLive::custom_sid>("custom_sid"),
    sanitized<&ChannelLive::tv_archive>("tv_archive"),
    sanitized<&ChannelLive::tv_archive_duration>("tv_archive_duration"),
    sanitized<&ChannelLive::direct_source>("direct_source"),
    sanitized<&ChannelLive::is_favourite>("is_favourite"),
    sanitized<&ChannelLive::recent_viewed>("recent_viewed"),
};
} // namespace

ChannelLive ChannelLive::fromJson(const QVariantMap &json)
{
    ChannelLive channel;
    // The id is taken from the map before the table fields are read; it has no entry in kFields.
    channel.id = textForm(json.value(QStringLiteral("id")));
    readFields(channel, json, kFields);
    return channel;
}

RowMap ChannelLive::toJson() const
{
    // The map holds every column of kFields in table order, and no id.
    return writeFields(*this, kFields);
}
