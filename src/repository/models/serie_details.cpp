#include "repository/models/serie_details.h"

#include "repository/models/field_table.h"
#include "repository/models/json_depth.h"

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>

#include <algorithm>
#include <cstring>

using namespace records;

namespace {

const Field<Season> kSeasonFields[] = {
    plain<&Season::air_date>("air_date"),
    plain<&Season::episode_count>("episode_count"),
    plain<&Season::id>("id"),
    plain<&Season::name>("name"),
    plain<&Season::overview>("overview"),
    plain<&Season::season_number>("season_number"),
    plain<&Season::cover>("cover"),
    plain<&Season::cover_big>("cover_big"),
};

QVariant nestedMap(const auto &record)
{
    return record ? QVariant(record->toJson().toVariantMap()) : QVariant();
}

// One record per item of a list whose items must all be objects.
template<typename Record>
QList<Record> objectsOf(const QVariantList &items)
{
    QList<Record> records;
    records.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString at = QStringLiteral("[%1]").arg(i);
        if (!isObject(items.at(i)))
            reject(at, QStringLiteral("an object"), items.at(i));
        records.append(within(at, [&] { return Record::fromJson(items.at(i).toMap()); }));
    }
    return records;
}

const Field<InfoEpisode> kInfoEpisodeFields[] = {
    plain<&InfoEpisode::movie_image>("movie_image"),
    {"plot",
     [](InfoEpisode &info, const QVariant &value, const QString &) { info.plot = textForm(value).value_or(QString()); },
     [](const InfoEpisode &info) { return QVariant(info.plot); }},
    plain<&InfoEpisode::releasedate>("releasedate"),
    plain<&InfoEpisode::rating>("rating"),
    textOrNothing<&InfoEpisode::name>("name"),
    plain<&InfoEpisode::duration_secs>("duration_secs"),
    plain<&InfoEpisode::duration>("duration"),
    plain<&InfoEpisode::bitrate>("bitrate"),
};

const Field<Episode> kEpisodeFields[] = {
    plain<&Episode::id>("id"),
    plain<&Episode::episode_num>("episode_num"),
    textOrNothing<&Episode::title>("title"),
    plain<&Episode::container_extension>("container_extension"),
    // Panels send [] or "" for "no info".
    {"info",
     [](Episode &episode, const QVariant &value, const QString &key) {
         if (isObject(value))
             episode.info = within(key, [&] { return InfoEpisode::fromJson(value.toMap()); });
         else if (!isAbsent(value) && !isList(value) && !isText(value))
             reject(key, QStringLiteral("an object"), value);
     },
     [](const Episode &episode) { return nestedMap(episode.info); }},
    plain<&Episode::custom_sid>("custom_sid"),
    plain<&Episode::added>("added"),
    plain<&Episode::season>("season"),
    plain<&Episode::direct_source>("direct_source"),
};

const Field<InfoSerie> kInfoSerieFields[] = {
    plain<&InfoSerie::name>("name"),
    plain<&InfoSerie::cover>("cover"),
    plain<&InfoSerie::plot>("plot"),
    plain<&InfoSerie::cast>("cast"),
    plain<&InfoSerie::director>("director"),
    plain<&InfoSerie::genre>("genre"),
    plain<&InfoSerie::releaseDate>("releaseDate"),
    plain<&InfoSerie::last_modified>("last_modified"),
    plain<&InfoSerie::rating>("rating"),
    plain<&InfoSerie::rating_5based>("rating_5based"),
    // A text (some panels send "") gives none.
    {"backdrop_path",
     [](InfoSerie &info, const QVariant &value, const QString &key) {
         if (isList(value))
             info.backdrop_path = textsOf(value.toList());
         else if (!isAbsent(value) && !isText(value))
             reject(key, QStringLiteral("a list"), value);
     },
     [](const InfoSerie &info) { return QVariant(QVariant(info.backdrop_path).toList()); }},
    textOrNothing<&InfoSerie::youtube_trailer>("youtube_trailer"),
    plain<&InfoSerie::episode_run_time>("episode_run_time"),
    plain<&InfoSerie::category_id>("category_id"),
};

// The written form holds `seasons` and `info`; `episodes` is read apart (see below).
const Field<SerieDetails> kSerieDetailsFields[] = {
    // Informative only: a list of season objects, anything else none.
    {"seasons",
     [](SerieDetails &details, const QVariant &value, const QString &key) {
         if (isList(value))
             details.seasons = within(key, [&] { return objectsOf<Season>(value.toList()); });
     },
     [](const SerieDetails &details) {
         QVariantList seasons;
         seasons.reserve(details.seasons.size());
         for (const Season &season : details.seasons)
             seasons.append(season.toJson().toVariantMap());
         return QVariant(seasons);
     }},
    {"info",
     [](SerieDetails &details, const QVariant &value, const QString &key) {
         if (isObject(value))
             details.info = within(key, [&] { return InfoSerie::fromJson(value.toMap()); });
         else if (!isAbsent(value))
             reject(key, QStringLiteral("an object"), value);
     },
     [](const SerieDetails &details) { return nestedMap(details.info); }},
};

// Season keys by number; keys that are not numbers come last, as texts.
QStringList inSeasonOrder(QStringList keys)
{
    std::stable_sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
        bool aNumber = false;
        bool bNumber = false;
        const qlonglong aValue = a.toLongLong(&aNumber);
        const qlonglong bValue = b.toLongLong(&bNumber);
        if (aNumber && bNumber)
            return aValue < bValue;
        if (aNumber != bNumber)
            return aNumber;
        return a < b;
    });
    return keys;
}

// The keys, in answer order, of the object that `member` of the answer's top-level object
// holds; none when it holds something else. QJsonObject sorts its keys; RapidJSON's
// document keeps them as written. A member given twice counts as its last occurrence, as
// QJsonDocument reads it, and a key given twice once, where it first appears.
QStringList memberKeysInOrder(const QByteArray &body, const char *member)
{
    QStringList keys;
    if (!jsonDepthAllowed(body))
        return keys;
    rapidjson::Document document;
    document.Parse<rapidjson::kParseFullPrecisionFlag>(body.constData(), std::size_t(body.size()));
    if (document.HasParseError() || !document.IsObject())
        return keys;
    const rapidjson::Value *found = nullptr;
    for (const auto &entry : document.GetObject()) {
        if (std::strcmp(entry.name.GetString(), member) == 0 && entry.name.GetStringLength() == std::strlen(member))
            found = &entry.value;
    }
    if (!found || !found->IsObject())
        return keys;
    for (const auto &entry : found->GetObject()) {
        const QString key = QString::fromUtf8(entry.name.GetString(), entry.name.GetStringLength());
        if (!keys.contains(key))
            keys.append(key);
    }
    return keys;
}

// The decimal text of the season an episode names in its own `season` field, if any.
std::optional<QString> ownSeason(const Episode &episode)
{
    bool number = false;
    const qlonglong season = episode.season.trimmed().toLongLong(&number);
    return number ? std::optional<QString>(QString::number(season)) : std::nullopt;
}

// The key of a season given as the n-th list of a list of lists: the season number its
// episodes carry, else its position (from 1).
QString seasonKey(const QList<Episode> &episodes, qsizetype position)
{
    for (const Episode &episode : episodes) {
        if (const std::optional<QString> season = ownSeason(episode))
            return *season;
    }
    return QString::number(position + 1);
}

// Files the episodes a panel grouped under `groupKey` (an object's key, or the key of the
// n-th list) each under its own season when it names one: some panels group episodes under
// keys that disagree with their seasons (an episode of season 2 listed under "3"), and the
// episode is the one to believe. An empty group still makes its season.
void fileEpisodes(EpisodesBySeason &result, const QString &groupKey, const QList<Episode> &episodes)
{
    if (episodes.isEmpty() && !result.contains(groupKey))
        result.insert(groupKey, {});
    for (const Episode &episode : episodes) {
        const QString season = ownSeason(episode).value_or(groupKey);
        result.insert(season, result.value(season) << episode);
    }
}

// `episodes` as a list holding one list of episodes per season, which some panels send
// instead of an object keyed by season. The seasons keep the list's order.
EpisodesBySeason seasonsOfList(const QVariantList &seasons)
{
    EpisodesBySeason result;
    for (qsizetype i = 0; i < seasons.size(); ++i) {
        const QString at = QStringLiteral("[%1]").arg(i);
        const QVariant items = seasons.at(i);
        if (!isList(items))
            reject(at, QStringLiteral("a list of episodes"), items);
        const QList<Episode> episodes = within(at, [&] { return objectsOf<Episode>(items.toList()); });
        fileEpisodes(result, seasonKey(episodes, i), episodes);
    }
    return result;
}

// `order` lists the season keys as the seasons are to be offered; keys of the answer it
// misses follow in season order.
SerieDetails readSerieDetails(const QVariantMap &json, const QStringList &order)
{
    SerieDetails details;

    readFields(details, json, kSerieDetailsFields);

    const QVariant episodes = json.value(QStringLiteral("episodes"));
    if (isAbsent(episodes))
        return details;
    if (isList(episodes)) {
        details.episodes = within(QStringLiteral("episodes"), [&] { return seasonsOfList(episodes.toList()); });
        return details;
    }
    if (!isObject(episodes))
        reject(QStringLiteral("episodes"), QStringLiteral("seasons as an object or a list"), episodes);

    const QVariantMap bySeason = episodes.toMap();
    QStringList keys;
    for (const QString &key : order) {
        if (bySeason.contains(key) && !keys.contains(key))
            keys.append(key);
    }
    QStringList rest;
    for (const QString &key : bySeason.keys()) {
        if (!keys.contains(key))
            rest.append(key);
    }
    keys += inSeasonOrder(rest);

    details.episodes = within(QStringLiteral("episodes"), [&] {
        EpisodesBySeason result;
        for (const QString &key : keys) {
            const QVariant items = bySeason.value(key);
            if (!isList(items))
                reject(key, QStringLiteral("a list of episodes"), items);
            fileEpisodes(result, key, within(key, [&] { return objectsOf<Episode>(items.toList()); }));
        }
        return result;
    });
    return details;
}

} // namespace

InfoEpisode InfoEpisode::fromJson(const QVariantMap &json)
{
    InfoEpisode info;
    readFields(info, json, kInfoEpisodeFields);
    return info;
}

RowMap InfoEpisode::toJson() const
{
    return writeFields(*this, kInfoEpisodeFields);
}

Episode Episode::fromJson(const QVariantMap &json)
{
    Episode episode;
    readFields(episode, json, kEpisodeFields);
    return episode;
}

RowMap Episode::toJson() const
{
    return writeFields(*this, kEpisodeFields);
}

Season Season::fromJson(const QVariantMap &json)
{
    Season season;
    readFields(season, json, kSeasonFields);
    return season;
}

RowMap Season::toJson() const
{
    return writeFields(*this, kSeasonFields);
}

InfoSerie InfoSerie::fromJson(const QVariantMap &json)
{
    InfoSerie info;
    readFields(info, json, kInfoSerieFields);
    return info;
}

RowMap InfoSerie::toJson() const
{
    return writeFields(*this, kInfoSerieFields);
}

void EpisodesBySeason::insert(const QString &season, const QList<Episode> &episodes)
{
    const qsizetype at = m_keys.indexOf(season);
    if (at >= 0) {
        m_episodes[at] = episodes;
        return;
    }
    m_keys.append(season);
    m_episodes.append(episodes);
}

QList<Episode> EpisodesBySeason::value(const QString &season) const
{
    const qsizetype at = m_keys.indexOf(season);
    return at >= 0 ? m_episodes.at(at) : QList<Episode>();
}

SerieDetails SerieDetails::fromJson(const QVariantMap &json)
{
    return readSerieDetails(json, {});
}

SerieDetails SerieDetails::fromJson(const QJsonObject &json)
{
    return readSerieDetails(json.toVariantMap(), {});
}

SerieDetails SerieDetails::fromJsonBytes(const QByteArray &body)
{
    const QVariantMap json = objectOfBody(body);
    return readSerieDetails(json, memberKeysInOrder(body, "episodes"));
}

RowMap SerieDetails::toJson() const
{
    return writeFields(*this, kSerieDetailsFields);
}
