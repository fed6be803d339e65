#include "repository/models/serie_details.h"

#include "repository/models/record_read.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

using namespace records;

namespace {

const PlainTextField<Season> kSeasonFields[] = {
    {"air_date", &Season::air_date},
    {"episode_count", &Season::episode_count},
    {"id", &Season::id},
    {"name", &Season::name},
    {"overview", &Season::overview},
    {"season_number", &Season::season_number},
    {"cover", &Season::cover},
    {"cover_big", &Season::cover_big},
};

QString text(const QVariantMap &json, const char *key)
{
    return plainText(json.value(QLatin1String(key)));
}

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

// Finds the key order of one object member of a JSON object text. It runs only on text
// that QJsonDocument has already accepted, so it checks no syntax: it only has to step
// over strings (with their escapes) and nested values correctly.
class KeyOrderScanner
{
public:
    explicit KeyOrderScanner(const QByteArray &text)
        : m_text(text)
    {
        if (m_text.startsWith("\xEF\xBB\xBF"))
            m_at = 3;
    }

    // The keys, in text order, of the object held by `member` of the top-level object;
    // none when the member is missing or holds something else. A member given twice counts
    // as its last occurrence, as QJsonDocument reads it.
    QStringList keysOfMember(const QString &member)
    {
        QStringList keys;
        skipSpace();
        if (peek() != '{')
            return keys;
        ++m_at;
        skipSpace();
        while (peek() == '"') {
            const QString key = readString();
            skipSpace();
            ++m_at; // ':'
            skipSpace();
            if (key == member && peek() == '{') {
                keys = objectKeys();
            } else {
                if (key == member)
                    keys.clear();
                skipValue();
            }
            skipSpace();
            if (peek() != ',')
                break;
            ++m_at;
            skipSpace();
        }
        return keys;
    }

private:
    char peek() const { return m_at < m_text.size() ? m_text.at(m_at) : '\0'; }

    void skipSpace()
    {
        while (m_at < m_text.size() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++m_at;
    }

    void skipString()
    {
        ++m_at; // opening quote
        while (m_at < m_text.size()) {
            const char c = m_text.at(m_at++);
            if (c == '\\')
                ++m_at;
            else if (c == '"')
                return;
        }
    }

    QString readString()
    {
        const qsizetype start = m_at;
        skipString();
        const QByteArray token = m_text.mid(start, m_at - start);
        if (!token.contains('\\'))
            return QString::fromUtf8(token.mid(1, token.size() - 2));
        // Escapes ("\u0031", "\/") are rare in keys: let the JSON reader undo them.
        return QJsonDocument::fromJson('[' + token + ']').array().at(0).toString();
    }

    void skipValue()
    {
        const char first = peek();
        if (first == '"') {
            skipString();
            return;
        }
        if (first == '{' || first == '[') {
            int depth = 0;
            while (m_at < m_text.size()) {
                const char c = peek();
                if (c == '"') {
                    skipString();
                    continue;
                }
                ++m_at;
                if (c == '{' || c == '[')
                    ++depth;
                else if ((c == '}' || c == ']') && --depth == 0)
                    return;
            }
            return;
        }
        // A number, true, false or null.
        static const QByteArray kEnds(",}] \t\r\n");
        while (m_at < m_text.size() && !kEnds.contains(peek()))
            ++m_at;
    }

    // At '{': the keys of this object, each once, where it first appears.
    QStringList objectKeys()
    {
        QStringList keys;
        ++m_at;
        skipSpace();
        while (peek() == '"') {
            const QString key = readString();
            if (!keys.contains(key))
                keys.append(key);
            skipSpace();
            ++m_at; // ':'
            skipSpace();
            skipValue();
            skipSpace();
            if (peek() != ',')
                break;
            ++m_at;
            skipSpace();
        }
        if (peek() == '}')
            ++m_at;
        return keys;
    }

    const QByteArray &m_text;
    qsizetype m_at = 0;
};

// `order` lists the season keys as the seasons are to be offered; keys of the answer it
// misses follow in season order.
SerieDetails readSerieDetails(const QVariantMap &json, const QStringList &order)
{
    SerieDetails details;

    const QVariant seasons = json.value(QStringLiteral("seasons"));
    if (isList(seasons))
        details.seasons = within(QStringLiteral("seasons"), [&] { return objectsOf<Season>(seasons.toList()); });

    const QVariant info = json.value(QStringLiteral("info"));
    if (isObject(info))
        details.info = within(QStringLiteral("info"), [&] { return InfoSerie::fromJson(info.toMap()); });
    else if (!isAbsent(info))
        reject(QStringLiteral("info"), QStringLiteral("an object"), info);

    const QVariant episodes = json.value(QStringLiteral("episodes"));
    if (isAbsent(episodes))
        return details;
    if (!isObject(episodes))
        reject(QStringLiteral("episodes"), QStringLiteral("an object of seasons"), episodes);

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
            result.insert(key, within(key, [&] { return objectsOf<Episode>(items.toList()); }));
        }
        return result;
    });
    return details;
}

} // namespace

InfoEpisode InfoEpisode::fromJson(const QVariantMap &json)
{
    InfoEpisode info;
    info.movie_image = text(json, "movie_image");
    info.plot = textForm(json.value(QStringLiteral("plot"))).value_or(QString());
    info.releasedate = text(json, "releasedate");
    info.rating = text(json, "rating");
    info.name = optionalText(json, QStringLiteral("name"));
    info.duration_secs = text(json, "duration_secs");
    info.duration = text(json, "duration");
    info.bitrate = text(json, "bitrate");
    return info;
}

RowMap InfoEpisode::toJson() const
{
    return {
        {QStringLiteral("movie_image"), movie_image}, {QStringLiteral("plot"), plot},
        {QStringLiteral("releasedate"), releasedate}, {QStringLiteral("rating"), rating},
        {QStringLiteral("name"), toVariant(name)},    {QStringLiteral("duration_secs"), duration_secs},
        {QStringLiteral("duration"), duration},       {QStringLiteral("bitrate"), bitrate},
    };
}

Episode Episode::fromJson(const QVariantMap &json)
{
    Episode episode;
    episode.id = text(json, "id");
    episode.episode_num = text(json, "episode_num");
    episode.title = optionalText(json, QStringLiteral("title"));
    episode.container_extension = text(json, "container_extension");
    const QVariant info = json.value(QStringLiteral("info"));
    if (isObject(info))
        episode.info = within(QStringLiteral("info"), [&] { return InfoEpisode::fromJson(info.toMap()); });
    else if (!isAbsent(info) && !isList(info) && !isText(info))
        reject(QStringLiteral("info"), QStringLiteral("an object"), info);
    episode.custom_sid = text(json, "custom_sid");
    episode.added = text(json, "added");
    episode.season = text(json, "season");
    episode.direct_source = text(json, "direct_source");
    return episode;
}

RowMap Episode::toJson() const
{
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("episode_num"), episode_num},
        {QStringLiteral("title"), toVariant(title)},
        {QStringLiteral("container_extension"), container_extension},
        {QStringLiteral("info"), nestedMap(info)},
        {QStringLiteral("custom_sid"), custom_sid},
        {QStringLiteral("added"), added},
        {QStringLiteral("season"), season},
        {QStringLiteral("direct_source"), direct_source},
    };
}

Season Season::fromJson(const QVariantMap &json)
{
    Season season;
    readPlainTexts(season, json, kSeasonFields);
    return season;
}

RowMap Season::toJson() const
{
    RowMap row;
    writePlainTexts(row, *this, kSeasonFields);
    return row;
}

InfoSerie InfoSerie::fromJson(const QVariantMap &json)
{
    InfoSerie info;
    info.name = text(json, "name");
    info.cover = text(json, "cover");
    info.plot = text(json, "plot");
    info.cast = text(json, "cast");
    info.director = text(json, "director");
    info.genre = text(json, "genre");
    info.releaseDate = text(json, "releaseDate");
    info.last_modified = text(json, "last_modified");
    info.rating = text(json, "rating");
    info.rating_5based = text(json, "rating_5based");
    const QVariant backdrops = json.value(QStringLiteral("backdrop_path"));
    if (isList(backdrops))
        info.backdrop_path = textsOf(backdrops.toList());
    else if (!isAbsent(backdrops) && !isText(backdrops))
        reject(QStringLiteral("backdrop_path"), QStringLiteral("a list"), backdrops);
    info.youtube_trailer = optionalText(json, QStringLiteral("youtube_trailer"));
    info.episode_run_time = text(json, "episode_run_time");
    info.category_id = text(json, "category_id");
    return info;
}

RowMap InfoSerie::toJson() const
{
    return {
        {QStringLiteral("name"), name},
        {QStringLiteral("cover"), cover},
        {QStringLiteral("plot"), plot},
        {QStringLiteral("cast"), cast},
        {QStringLiteral("director"), director},
        {QStringLiteral("genre"), genre},
        {QStringLiteral("releaseDate"), releaseDate},
        {QStringLiteral("last_modified"), last_modified},
        {QStringLiteral("rating"), rating},
        {QStringLiteral("rating_5based"), rating_5based},
        {QStringLiteral("backdrop_path"), QVariant(backdrop_path).toList()},
        {QStringLiteral("youtube_trailer"), toVariant(youtube_trailer)},
        {QStringLiteral("episode_run_time"), episode_run_time},
        {QStringLiteral("category_id"), category_id},
    };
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
    const QVariantMap json = objectOfBody(body); // also what lets the scanner trust the text
    return readSerieDetails(json, KeyOrderScanner(body).keysOfMember(QStringLiteral("episodes")));
}

RowMap SerieDetails::toJson() const
{
    QVariantList seasonMaps;
    seasonMaps.reserve(seasons.size());
    for (const Season &season : seasons)
        seasonMaps.append(season.toJson().toVariantMap());
    return {
        {QStringLiteral("seasons"), seasonMaps},
        {QStringLiteral("info"), nestedMap(info)},
    };
}
