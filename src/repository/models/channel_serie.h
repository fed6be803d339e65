#pragma once

#include "helpers/helpers.h"
#include "repository/models/row_map.h"

#include <QStringList>
#include <QVariantMap>

// A series: an item of `get_series` or a `channels` row of stream_type "series"/"serie".
struct ChannelSerie
{
    OptText id;
    OptText name;
    OptText account_name;
    OptText title;
    OptText year;
    OptText stream_type;
    OptText series_id; // the id that `get_series_info` takes
    OptText cover;
    OptText plot;
    OptText cast;
    OptText director;
    OptText genre;
    OptText release_date;
    OptText rating;
    OptText rating_5based;
    // Never read from the panel or the row: the details answer carries the real pictures.
    QStringList backdrop_path;
    OptText youtube_trailer;
    OptText episode_run_time;
    OptText category_id;
    OptText is_favourite;
    OptText recent_viewed;

    static ChannelSerie fromJson(const QVariantMap &json);
    // Row form of `channels`, without id; backdrop_path as JSON text.
    RowMap toJson() const;

    bool operator==(const ChannelSerie &) const = default;
};
