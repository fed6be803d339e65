#include "repository/models/movie_detail.h"

#include "repository/models/field_table.h"

using namespace records;

namespace {

QVariant nestedMap(const auto &record)
{
    return record ? QVariant(record->toJson().toVariantMap()) : QVariant();
}

// A nested record that, once present and not null, must be an object.
template<typename Record>
std::optional<Record> requiredObject(const QVariant &value, const QString &key)
{
    if (isAbsent(value))
        return std::nullopt;
    if (!isObject(value))
        reject(key, QStringLiteral("an object"), value);
    return within(key, [&] { return Record::fromJson(value.toMap()); });
}

const Field<Tags> kTagsFields[] = {
    plain<&Tags::language>("language"),
    plain<&Tags::handler_name>("handler_name"),
};

const Field<Video> kVideoFields[] = {
    plain<&Video::index>("index"),
    plain<&Video::codec_name>("codec_name"),
    plain<&Video::codec_long_name>("codec_long_name"),
    plain<&Video::profile>("profile"),
    plain<&Video::codec_type>("codec_type"),
    plain<&Video::codec_time_base>("codec_time_base"),
    plain<&Video::codec_tag_string>("codec_tag_string"),
    plain<&Video::codec_tag>("codec_tag"),
    plain<&Video::width>("width"),
    plain<&Video::height>("height"),
    plain<&Video::coded_width>("coded_width"),
    plain<&Video::coded_height>("coded_height"),
    plain<&Video::has_b_frames>("has_b_frames"),
    plain<&Video::sample_aspect_ratio>("sample_aspect_ratio"),
    plain<&Video::display_aspect_ratio>("display_aspect_ratio"),
    plain<&Video::pix_fmt>("pix_fmt"),
    plain<&Video::level>("level"),
    plain<&Video::color_range>("color_range"),
    plain<&Video::color_space>("color_space"),
    plain<&Video::color_transfer>("color_transfer"),
    plain<&Video::color_primaries>("color_primaries"),
    plain<&Video::chroma_location>("chroma_location"),
    plain<&Video::refs>("refs"),
    plain<&Video::is_avc>("is_avc"),
    plain<&Video::nal_length_size>("nal_length_size"),
    plain<&Video::r_frame_rate>("r_frame_rate"),
    plain<&Video::avg_frame_rate>("avg_frame_rate"),
    plain<&Video::time_base>("time_base"),
    plain<&Video::start_pts>("start_pts"),
    plain<&Video::start_time>("start_time"),
    plain<&Video::duration_ts>("duration_ts"),
    plain<&Video::duration>("duration"),
    plain<&Video::bit_rate>("bit_rate"),
    plain<&Video::bits_per_raw_sample>("bits_per_raw_sample"),
    plain<&Video::nb_frames>("nb_frames"),
    {"tags",
     [](Video &video, const QVariant &value, const QString &) {
         if (isObject(value))
             video.tags = Tags::fromJson(value.toMap());
     },
     [](const Video &video) { return nestedMap(video.tags); }},
};

const Field<MovieData> kMovieDataFields[] = {
    plain<&MovieData::stream_id>("stream_id"),
    plain<&MovieData::name>("name"),
    plain<&MovieData::added>("added"),
    plain<&MovieData::category_id>("category_id"),
    plain<&MovieData::container_extension>("container_extension"),
    plain<&MovieData::custom_sid>("custom_sid"),
    plain<&MovieData::direct_source>("direct_source"),
};

const Field<InfoMovie> kInfoMovieFields[] = {
    plain<&InfoMovie::movie_image>("movie_image"),
    plain<&InfoMovie::cover_big>("cover_big"),
    plain<&InfoMovie::tmdb_id>("tmdb_id"),
    plain<&InfoMovie::backdrop>("backdrop"),
    textOrNothing<&InfoMovie::youtube_trailer>("youtube_trailer"),
    plain<&InfoMovie::genre>("genre"),
    plain<&InfoMovie::plot>("plot"),
    plain<&InfoMovie::cast>("cast"),
    plain<&InfoMovie::rating>("rating"),
    plain<&InfoMovie::director>("director"),
    plain<&InfoMovie::releasedate>("releasedate"),
    {"backdrop_path",
     [](InfoMovie &info, const QVariant &value, const QString &key) {
         if (isList(value))
             info.backdrop_path = textsOf(value.toList());
         else if (!isAbsent(value))
             reject(key, QStringLiteral("a list"), value);
     },
     [](const InfoMovie &info) { return QVariant(QVariant(info.backdrop_path).toList()); }},
    plain<&InfoMovie::duration_secs>("duration_secs"),
    plain<&InfoMovie::duration>("duration"),
    // An empty list is how several panels say "no stream description".
    {"video",
     [](InfoMovie &info, const QVariant &value, const QString &key) {
         if (isObject(value))
             info.video = within(key, [&] { return Video::fromJson(value.toMap()); });
         else if (!isAbsent(value) && !isList(value))
             reject(key, QStringLiteral("an object or a list"), value);
     },
     [](const InfoMovie &info) { return nestedMap(info.video); }},
    plain<&InfoMovie::bitrate>("bitrate"),
};

const Field<MovieDetail> kMovieDetailFields[] = {
    {"info",
     [](MovieDetail &detail, const QVariant &value, const QString &key) {
         detail.info = requiredObject<InfoMovie>(value, key);
     },
     [](const MovieDetail &detail) { return nestedMap(detail.info); }},
    {"movie_data",
     [](MovieDetail &detail, const QVariant &value, const QString &key) {
         detail.movie_data = requiredObject<MovieData>(value, key);
     },
     [](const MovieDetail &detail) { return nestedMap(detail.movie_data); }},
};

} // namespace

Tags Tags::fromJson(const QVariantMap &json)
{
    Tags tags;
    readFields(tags, json, kTagsFields);
    return tags;
}

RowMap Tags::toJson() const
{
    return writeFields(*this, kTagsFields);
}

Video Video::fromJson(const QVariantMap &json)
{
    Video video;
    readFields(video, json, kVideoFields);
    return video;
}

RowMap Video::toJson() const
{
    return writeFields(*this, kVideoFields);
}

InfoMovie InfoMovie::fromJson(const QVariantMap &json)
{
    InfoMovie info;
    readFields(info, json, kInfoMovieFields);
    return info;
}

RowMap InfoMovie::toJson() const
{
    return writeFields(*this, kInfoMovieFields);
}

MovieData MovieData::fromJson(const QVariantMap &json)
{
    MovieData data;
    readFields(data, json, kMovieDataFields);
    return data;
}

RowMap MovieData::toJson() const
{
    return writeFields(*this, kMovieDataFields);
}

MovieDetail MovieDetail::fromJson(const QVariantMap &json)
{
    MovieDetail detail;
    readFields(detail, json, kMovieDetailFields);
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
    return writeFields(*this, kMovieDetailFields);
}
