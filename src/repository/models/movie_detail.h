#pragma once

#include "helpers/helpers.h"
#include "repository/models/row_map.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The details of one movie, from the `get_vod_info` answer; fetched when the details
// screen opens and never stored. Panels fill this answer in many ways; one odd field never
// costs the rest: a value of a kind a field cannot hold counts as absent. Text fields hold
// the plain text form: an absent value (or a list or object) reads as the text "null".
// Only an answer that is not a JSON object, or one in which neither `info` nor `movie_data`
// is an object (panels answer {"info": []} for an unknown movie), throws RecordFormatError.

struct Tags
{
    QString language;
    QString handler_name;

    static Tags fromJson(const QVariantMap &json);
    RowMap toJson() const;

    bool operator==(const Tags &) const = default;
};

// Technical description of the movie's video stream, as the panel's prober reports it.
struct Video
{
    QString index;
    QString codec_name;
    QString codec_long_name;
    QString profile;
    QString codec_type;
    QString codec_time_base;
    QString codec_tag_string;
    QString codec_tag;
    QString width;
    QString height;
    QString coded_width;
    QString coded_height;
    QString has_b_frames;
    QString sample_aspect_ratio;
    QString display_aspect_ratio;
    QString pix_fmt;
    QString level;
    QString color_range;
    QString color_space;
    QString color_transfer;
    QString color_primaries;
    QString chroma_location;
    QString refs;
    QString is_avc;
    QString nal_length_size;
    QString r_frame_rate;
    QString avg_frame_rate;
    QString time_base;
    QString start_pts;
    QString start_time;
    QString duration_ts;
    QString duration;
    QString bit_rate;
    QString bits_per_raw_sample;
    QString nb_frames;
    std::optional<Tags> tags; // only when the panel sends an object

    static Video fromJson(const QVariantMap &json);
    RowMap toJson() const;

    bool operator==(const Video &) const = default;
};

struct InfoMovie
{
    QString movie_image; // poster address
    QString cover_big;
    QString tmdb_id;
    QString backdrop;
    OptText youtube_trailer; // a text, else absent
    QString genre;
    QString plot;
    QString cast;
    QString rating;
    QString director;
    QString releasedate;
    QStringList backdrop_path; // a list, or a single text as a list of one
    QString duration_secs;
    QString duration;
    std::optional<Video> video; // only an object; some panels send [] for "no description"
    QString bitrate;

    static InfoMovie fromJson(const QVariantMap &json);
    RowMap toJson() const;

    bool operator==(const InfoMovie &) const = default;
};

struct MovieData
{
    QString stream_id;
    QString name;
    QString added;
    QString category_id;
    QString container_extension;
    QString custom_sid;
    QString direct_source;

    static MovieData fromJson(const QVariantMap &json);
    RowMap toJson() const;

    bool operator==(const MovieData &) const = default;
};

struct MovieDetail
{
    std::optional<InfoMovie> info;
    std::optional<MovieData> movie_data;

    static MovieDetail fromJson(const QVariantMap &json);
    static MovieDetail fromJson(const QJsonObject &json);
    // The raw answer body; throws RecordFormatError when it is not a JSON object.
    static MovieDetail fromJsonBytes(const QByteArray &body);

    // Nested records appear as QVariantMap (QVariant carries no RowMap).
    RowMap toJson() const;

    bool operator==(const MovieDetail &) const = default;
};
