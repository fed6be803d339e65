#include "repository/models/movie_detail.h"

#include "repository/models/record_read.h"

using namespace records;

namespace {

const PlainTextField<Tags> kTagsFields[] = {
    {"language", &Tags::language},
    {"handler_name", &Tags::handler_name},
};

const PlainTextField<Video> kVideoFields[] = {
    {"index", &Video::index},
    {"codec_name", &Video::codec_name},
    {"codec_long_name", &Video::codec_long_name},
    {"profile", &Video::profile},
    {"codec_type", &Video::codec_type},
    {"codec_time_base", &Video::codec_time_base},
    {"codec_tag_string", &Video::codec_tag_string},
    {"codec_tag", &Video::codec_tag},
    {"width", &Video::width},
    {"height", &Video::height},
    {"coded_width", &Video::coded_width},
    {"coded_height", &Video::coded_height},
    {"has_b_frames", &Video::has_b_frames},
    {"sample_aspect_ratio", &Video::sample_aspect_ratio},
    {"display_aspect_ratio", &Video::display_aspect_ratio},
    {"pix_fmt", &Video::pix_fmt},
    {"level", &Video::level},
    {"color_range", &Video::color_range},
    {"color_space", &Video::color_space},
    {"color_transfer", &Video::color_transfer},
    {"color_primaries", &Video::color_primaries},
    {"chroma_location", &Video::chroma_location},
    {"refs", &Video::refs},
    {"is_avc", &Video::is_avc},
    {"nal_length_size", &Video::nal_length_size},
    {"r_frame_rate", &Video::r_frame_rate},
    {"avg_frame_rate", &Video::avg_frame_rate},
    {"time_base", &Video::time_base},
    {"start_pts", &Video::start_pts},
    {"start_time", &Video::start_time},
    {"duration_ts", &Video::duration_ts},
    {"duration", &Video::duration},
    {"bit_rate", &Video::bit_rate},
    {"bits_per_raw_sample", &Video::bits_per_raw_sample},
    {"nb_frames", &Video::nb_frames},
};

const PlainTextField<MovieData> kMovieDataFields[] = {
    {"stream_id", &MovieData::stream_id},
    {"name", &MovieData::name},
    {"added", &MovieData::added},
    {"category_id", &MovieData::category_id},
    {"container_extension", &MovieData::container_extension},
    {"custom_sid", &MovieData::custom_sid},
    {"direct_source", &MovieData::direct_source},
};

QString text(const QVariantMap &json, const char *key)
{
    return plainText(json.value(QLatin1String(key)));
}

// A nested record that, once present and not null, must be an object.
template<typename Record>
std::optional<Record> requiredObject(const QVariantMap &json, const QString &key)
{
    const QVariant value = json.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!isObject(value))
        reject(key, QStringLiteral("an object"), value);
    return within(key, [&] { return Record::fromJson(value.toMap()); });
}

QVariant nestedMap(const auto &record)
{
    return record ? QVariant(record->toJson().toVariantMap()) : QVariant();
}

} // namespace

Tags Tags::fromJson(const QVariantMap &json)
{
    Tags tags;
    readPlainTexts(tags, json, kTagsFields);
    return tags;
}

RowMap Tags::toJson() const
{
    RowMap row;
    writePlainTexts(row, *this, kTagsFields);
    return row;
}

Video Video::fromJson(const QVariantMap &json)
{
    Video video;
    readPlainTexts(video, json, kVideoFields);
    const QVariant tags = json.value(QStringLiteral("tags"));
    if (isObject(tags))
        video.tags = Tags::fromJson(tags.toMap());
    return video;
}

RowMap Video::toJson() const
{
    RowMap row;
    writePlainTexts(row, *this, kVideoFields);
    row.insert(QStringLiteral("tags"), nestedMap(tags));
    return row;
}

InfoMovie InfoMovie::fromJson(const QVariantMap &json)
{
    InfoMovie info;
    info.movie_image = text(json, "movie_image");
    info.cover_big = text(json, "cover_big");
    info.tmdb_id = text(json, "tmdb_id");
    info.backdrop = text(json, "backdrop");
    info.youtube_trailer = optionalText(json, QStringLiteral("youtube_trailer"));
    info.genre = text(json, "genre");
    info.plot = text(json, "plot");
    info.cast = text(json, "cast");
    info.rating = text(json, "rating");
    info.director = text(json, "director");
    info.releasedate = text(json, "releasedate");

    const QVariant backdrops = json.value(QStringLiteral("backdrop_path"));
    if (isList(backdrops))
        info.backdrop_path = textsOf(backdrops.toList());
    else if (!isAbsent(backdrops))
        reject(QStringLiteral("backdrop_path"), QStringLiteral("a list"), backdrops);

    info.duration_secs = text(json, "duration_secs");
    info.duration = text(json, "duration");

    // An empty list is how several panels say "no stream description".
    const QVariant video = json.value(QStringLiteral("video"));
    if (isObject(video))
        info.video = within(QStringLiteral("video"), [&] { return Video::fromJson(video.toMap()); });
    else if (!isAbsent(video) && !isList(video))
        reject(QStringLiteral("video"), QStringLiteral("an object or a list"), video);

    info.bitrate = text(json, "bitrate");
    return info;
}

RowMap InfoMovie::toJson() const
{
    return {
        {QStringLiteral("movie_image"), movie_image},
        {QStringLiteral("cover_big"), cover_big},
        {QStringLiteral("tmdb_id"), tmdb_id},
        {QStringLiteral("backdrop"), backdrop},
        {QStringLiteral("youtube_trailer"), toVariant(youtube_trailer)},
        {QStringLiteral("genre"), genre},
        {QStringLiteral("plot"), plot},
        {QStringLiteral("cast"), cast},
        {QStringLiteral("rating"), rating},
        {QStringLiteral("director"), director},
        {QStringLiteral("releasedate"), releasedate},
        {QStringLiteral("backdrop_path"), QVariant(backdrop_path).toList()},
        {QStringLiteral("duration_secs"), duration_secs},
        {QStringLiteral("duration"), duration},
        {QStringLiteral("video"), nestedMap(video)},
        {QStringLiteral("bitrate"), bitrate},
    };
}

MovieData MovieData::fromJson(const QVariantMap &json)
{
    MovieData data;
    readPlainTexts(data, json, kMovieDataFields);
    return data;
}

RowMap MovieData::toJson() const
{
    RowMap row;
    writePlainTexts(row, *this, kMovieDataFields);
    return row;
}

MovieDetail MovieDetail::fromJson(const QVariantMap &json)
{
    MovieDetail detail;
    detail.info = requiredObject<InfoMovie>(json, QStringLiteral("info"));
    detail.movie_data = requiredObject<MovieData>(json, QStringLiteral("movie_data"));
    return detail;
}

MovieDetail MovieDetail::fromJson(const QJsonObject &json)
{
    return fromJson(json.toVariantMap());
}

MovieDetail MovieDetail::fromJsonBytes(const QByteArray &body)
{
    return fromJson(objectOfBody(body));
}

RowMap MovieDetail::toJson() const
{
    return {
        {QStringLiteral("info"), nestedMap(info)},
        {QStringLiteral("movie_data"), nestedMap(movie_data)},
    };
}
