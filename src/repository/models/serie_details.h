#pragma once

#include "helpers/helpers.h"
#include "repository/models/row_map.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The details of one series with its seasons and episodes, from the `get_series_info`
// answer; fetched when the details screen opens and never stored. A shape outside the ones
// each field takes makes fromJson throw RecordFormatError. Text fields hold the plain
// text form: an absent value reads as the text "null".

struct InfoEpisode
{
    QString movie_image;
    QString plot; // empty, never "null", when the panel has none
    QString releasedate;
    QString rating;
    OptText name; // a text or absent; anything else rejects the answer
    QString duration_secs;
    QString duration;
    QString bitrate;

    static InfoEpisode fromJson(const QVariantMap &json);
    RowMap toJson() const;

    bool operator==(const InfoEpisode &) const = default;
};

struct Episode
{
    QString id; // the episode's stream id
    QString episode_num;
    OptText title; // a text or absent; anything else rejects the answer
    QString container_extension;
    std::optional<InfoEpisode> info; // panels send [] or "" for "no info"
    QString custom_sid;
    QString added;
    QString season;
    QString direct_source;

    static Episode fromJson(const QVariantMap &json);
    RowMap toJson() const;

    bool operator==(const Episode &) const = default;
};

struct Season
{
    QString air_date;
    QString episode_count;
    QString id;
    QString name;
    QString overview;
    QString season_number;
    QString cover;
    QString cover_big;

    static Season fromJson(const QVariantMap &json);
    RowMap toJson() const;

    bool operator==(const Season &) const = default;
};

struct InfoSerie
{
    QString name;
    QString cover;
    QString plot;
    QString cast;
    QString director;
    QString genre;
    QString releaseDate; // the panel spells this key in camel case
    QString last_modified;
    QString rating;
    QString rating_5based;
    QStringList backdrop_path; // a text (some panels send "") gives none
    OptText youtube_trailer; // a text or absent; anything else rejects the answer
    QString episode_run_time;
    QString category_id;

    static InfoSerie fromJson(const QVariantMap &json);
    RowMap toJson() const;

    bool operator==(const InfoSerie &) const = default;
};

// The episodes of a series by season key ("1", "2", ...), in the order the seasons are
// offered to the user. Screens look a season up by the decimal text of its number.
class EpisodesBySeason
{
public:
    // Appends the season, or replaces its episodes where it already is.
    void insert(const QString &season, const QList<Episode> &episodes);

    const QStringList &keys() const { return m_keys; }
    bool contains(const QString &season) const { return m_keys.contains(season); }
    // The season's episodes; none for an unknown season.
    QList<Episode> value(const QString &season) const;
    qsizetype size() const { return m_keys.size(); }
    bool isEmpty() const { return m_keys.isEmpty(); }

    bool operator==(const EpisodesBySeason &) const = default;

private:
    QStringList m_keys;
    QList<QList<Episode>> m_episodes;
};

struct SerieDetails
{
    // Informative only: the seasons offered come from the keys of `episodes`.
    QList<Season> seasons;
    std::optional<InfoSerie> info;
    std::optional<EpisodesBySeason> episodes;

    // The order of the season keys matters (it is the order the seasons are listed in),
    // and it is exactly what QVariantMap and QJsonObject lose: both sort their keys as
    // texts, which would list season "10" before season "2". So:
    //  - fromJsonBytes, the entry point for a panel answer, keeps the answer's own order
    //    of the `episodes` keys, read from the raw text with RapidJSON, which keeps them;
    //  - the decoded-map entry points, which cannot know that order, list the seasons by
    //    number (keys that are not numbers after them, as texts): what a user expects
    //    when the answer's own order is no longer known.
    static SerieDetails fromJson(const QVariantMap &json);
    static SerieDetails fromJson(const QJsonObject &json);
    // The raw answer body; throws RecordFormatError when it is not a JSON object.
    static SerieDetails fromJsonBytes(const QByteArray &body);

    // Only `seasons` and `info`; nested records appear as QVariantMap.
    RowMap toJson() const;

    bool operator==(const SerieDetails &) const = default;
};
