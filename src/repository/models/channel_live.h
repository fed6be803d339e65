#pragma once

#include "helpers/helpers.h"
#include "repository/models/row_map.h"

#include <QVariantMap>

// A live channel: an item of `get_live_streams` or a `lives` row.
struct ChannelLive
{
    OptText id; // row id as text; an empty text stays empty
    OptText name;
    OptText stream_type;
    OptText stream_id;
    OptText stream_icon;
    OptText epg_channel_id;
    OptText added;
    OptText account_name;
    OptText category_id;
    OptText custom_sid;
    OptText tv_archive; // "1" when the channel offers catch-up
    OptText direct_source;
    OptText tv_archive_duration; // catch-up depth, as the panel gives it
    OptText is_favourite;
    OptText recent_viewed;

    static ChannelLive fromJson(const QVariantMap &json);
    // Row form of `lives`, without id.
    RowMap toJson() const;

    bool operator==(const ChannelLive &) const = default;
};
