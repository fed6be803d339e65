/*
 * Reads the movie details answer into nested records and writes them back as rows, through one
 * field table per record type that both fromJson and toJson walk. fromJsonBytes turns the body
 * into a map through objectOfBody; MovieDetail::fromJson reads `info` and `movie_data` into
 * optional records, each of which reads its own table, and Video reads its `tags` the same way.
 * Most text fields go through scalar, so a list or object where text belongs does not fail the
 * record. MovieDetail::fromJson throws when neither part turned out to be an object.
 */
#include "repository/models/movie_detail.h"

#include "repository/models/field_table.h"

using namespace records;

namespace {

// An absent record gives an invalid QVariant, so the row still holds the key with an empty value;
// a present one is flattened to a QVariantMap, which orders its keys alphabetically rather than in
// table order.
QVariant nestedMap(const auto &record)
{
    return record ? QVariant(record->toJson().toVariantMap()) : QVariant();
}

// A nested record when the value is an object; anything else (panels answer an unknown
// movie with "info": []) gives none.
template<typename Record>
std::optional<Record> objectOrNothing(const QVariant &value)
{
    if (!isObject(value))
        return std::nullopt;
    return Record::fromJson(value.toMap());
}

// Table order is the key order of the row that the matching toJson builds.
const Field<Tags> kTagsFields[] = {
    scalar<&Tags::language>("language"),
    scalar<&Tags::handler_name>("handler_name"),
};

// tags is the only nested member here and is written last, after every stream property.
const Field<Video> kVideoFields[] = {
    scalar<&Video::index>("index"),
    scalar<&Video::codec_name>("codec_name"),
    scalar<&Video::codec_long_name>("codec_long_name"),
    scalar<&Video::profile>("profile"),
    scalar<&Video::codec_type>("codec_type"),
    scalar<&Video::codec_time_base>("codec_time_base"),
    scalar<&Video::codec_tag_string>("codec_tag_string"),
    scalar<&Video::codec_tag>("codec_tag"),
    scalar<&Video::width>("width"),
    scalar<&Video::height>("height"),
    scalar<&Video::coded_width>("coded_width"),
    scalar<&Video::coded_height>("coded_height"),
    scalar<&Video::has_b_frames>("has_b_frames"),
    scalar<&Video::sample_aspect_ratio>("sample_aspect_ratio"),
    scalar<&Video::display_aspect_ratio>("display_aspect_ratio"),
    scalar<&Video::pix_fmt>("pix_fmt"),
    scalar<&Video::level>("level"),
    scalar<&Video::color_range>("color_range"),
    scalar<&Video::color_space>("color_space"),
    scalar<&Video::color_transfer>("color_transfer"),
    scalar<&Video::color_primaries>("color_primaries"),
    scalar<&Video::chroma_location>("chroma_location"),
    scalar<&Video::refs>("refs"),
    scalar<&Video::is_avc>("is_avc"),
    scalar<&Video::nal_length_size>("nal_length_size"),
    scalar<&Video::r_frame_rate>("r_frame_rate"),
    scalar<&Video::avg_frame_rate>("avg_frame_rate"),
    scalar<&Video::time_base>("time_base"),
    scalar<&Video::start_pts>("start_pts"),
    scalar<&Video::start_time>("start_time"),
    scalar<&Video::duration_ts>("duration_ts"),
    scalar<&Video::duration>("duration"),
    scalar<&Video::bit_rate>("bit_rate"),
    scalar<&Video::bits_per_raw_sample>("bits_per_raw_sample"),
    scalar<&Video::nb_frames>("nb_frames"),
    {"tags",
     [](Video &video, const QVariant &value, const QString &) {
         // A tags value that is not an object leaves tags unset, and the written row then holds an
         // invalid value under "tags".
         if (isObject(value))
             video.tags = Tags::fromJson(value.toMap());
     },
     [](const Video &video) { return nestedMap(video.tags); }},
};

// All of these go through scalar, so a wrong kind in one field leaves the others readable.
const Field<MovieData> kMovieDataFields[] = {
    scalar<&MovieData::stream_id>("stream_id"),
    scalar<&MovieData::name>("name"),
    scalar<&MovieData::added>("added"),
    scalar<&MovieData::category_id>("category_id"),
    scalar<&MovieData::container_extension>("container_extension"),
    scalar<&MovieData::custom_sid>("custom_sid"),
    scalar<&MovieData::direct_source>("direct_source"),
};

// youtube_trailer alone uses textOrAbsent, which keeps absence apart from any text instead of
// giving it a text form.
const Field<InfoMovie> kInfoMovieFields[] = {
    scalar<&InfoMovie::movie_image>("movie_image"),
    scalar<&InfoMovie::cover_big>("cover_big"),
    scalar<&InfoMovie::tmdb_id>("tmdb_id"),
    scalar<&InfoMovie::backdrop>("backdrop"),
    textOrAbsent<&InfoMovie::youtube_trailer>("youtube_trailer"),
    scalar<&InfoMovie::genre>("genre"),
    scalar<&InfoMovie::plot>("plot"),
    scalar<&InfoMovie::cast>("cast"),
    scalar<&InfoMovie::rating>("rating"),
    scalar<&InfoMovie::director>("director"),
    scalar<&InfoMovie::releasedate>("releasedate"),
    // Some panels send a single address instead of a list.
    {"backdrop_path",
     [](InfoMovie &info, const QVariant &value, const QString &) {
         // A list keeps each item's text form in order; a non-empty text becomes a list of one; an
         // empty text or any other kind leaves an empty list. So ["a","b"] gives two addresses,
         // "x" gives one and "" gives none.
         if (isList(value))
             info.backdrop_path = textsOf(value.toList());
         else if (isText(value) && !value.toString().isEmpty())
             info.backdrop_path = QStringList{value.toString()};
     },
     [](const InfoMovie &info) { return QVariant(QVariant(info.backdrop_path).toList()); }},
    scalar<&InfoMovie::duration_secs>("duration_secs"),
    scalar<&InfoMovie::duration>("duration"),
    // An empty list is how several panels say "no stream description".
    {"video",
     [](InfoMovie &info, const QVariant &value, const QString &) {
         // Any value that is not an object leaves video unset; the written row then holds an
         // invalid value under "video".
         if (isObject(value))
             info.video = Video::fromJson(value.toMap());
     },
     [](const InfoMovie &info) { return nestedMap(info.video); }},
    scalar<&InfoMovie::bitrate>("bitrate"),
};

// Neither part fails on a wrong kind here; whether the answer as a whole is usable is decided
// after both are read, in MovieDetail::fromJson.
const Field<MovieDetail> kMovieDetailFields[] = {
    {"info",
     [](MovieDetail &detail, const QVariant &value, const QString &) {
         detail.info = objectOrNothing<InfoMovie>(value);
     },
     [](const MovieDetail &detail) { return nestedMap(detail.info); }},
    {"movie_data",
     [](MovieDetail &detail, const QVariant &value, const QString &) {
         detail.movie_data = objectOrNothing<MovieData>(value);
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
    // Both parts are read before the check, so an answer with `info` as [] but `movie_data` as an
    // object still succeeds, with info unset.
    readFields(detail, json, kMovieDetailFields);
    // Panels answer an unknown movie with {"info": []}: an answer with no details at all.
    if (!detail.info && !detail.movie_data)
        throw RecordFormatError(QStringLiteral("info"), QStringLiteral("the answer holds no details"));
    return detail;
}

MovieDetail MovieDetail::fromJson(const QJsonObject &json)
{
    // Converting to a map and sharing the map reader keeps both overloads under the same rules.
    return fromJson(json.toVariantMap());
}

MovieDetail MovieDetail::fromJsonBytes(const QByteArray &body)
{
    // objectOfBody throws for a body that is too deep, unparsable or not an object, so the map
    // reader only ever sees an object.
    return fromJson(objectOfBody(body));
}

RowMap MovieDetail::toJson() const
{
    return writeFields(*this, kMovieDetailFields);
}
