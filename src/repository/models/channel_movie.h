#pragma once

#include "helpers/helpers.h"
#include "repository/models/row_map.h"

#include <QVariantMap>

// A movie: an item of `get_vod_streams` or a `channels` row of stream_type "movie(s)".
struct ChannelMovie
{
    OptText id; // row id as decimal text
    OptText account_name;
    OptText name;
    OptText title;
    OptText year;
    OptText stream_type;
    OptText stream_id;
    OptText stream_icon;
    OptText rating;
    OptText rating_5based;
    OptText added;
    OptText plot;
    OptText cast;
    OptText director;
    OptText genre;
    OptText release_date;
    OptText youtube_trailer;
    OptText category_id;
    OptText container_extension;
    OptText custom_sid;
    OptText direct_source;
    OptText is_favourite;
    OptText recent_viewed;

    static ChannelMovie fromJson(const QVariantMap &json);
    // Row form of `channels`, without id.
    RowMap toJson() const;

    bool operator==(const ChannelMovie &) const = default;
};
