#include "repository/models/channel_serie.h"

#include <QJsonArray>
#include <QJsonDocument>

ChannelSerie ChannelSerie::fromJson(const QVariantMap &json)
{
    const auto read = [&json](const char *key) { return sanitizeString(json.value(QLatin1String(key))); };
    ChannelSerie serie;
    serie.id = read("id");
    serie.name = read("name");
    serie.account_name = read("account_name");
    serie.title = read("title");
    serie.year = read("year");
    serie.stream_type = read("stream_type");
    serie.series_id = read("series_id");
    serie.cover = read("cover");
    serie.plot = read("plot");
    serie.cast = read("cast");
    serie.director = read("director");
    serie.genre = read("genre");
    serie.release_date = read("release_date");
    serie.rating = read("rating");
    serie.rating_5based = read("rating_5based");
    serie.youtube_trailer = read("youtube_trailer");
    serie.episode_run_time = read("episode_run_time");
    serie.category_id = read("category_id");
    serie.is_favourite = read("is_favourite");
    serie.recent_viewed = read("recent_viewed");
    return serie;
}

RowMap ChannelSerie::toJson() const
{
    const QString backdrops = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(backdrop_path)).toJson(QJsonDocument::Compact));
    return {
        {QStringLiteral("name"), toVariant(name)},
        {QStringLiteral("account_name"), toVariant(account_name)},
        {QStringLiteral("title"), toVariant(title)},
        {QStringLiteral("year"), toVariant(year)},
        {QStringLiteral("stream_type"), toVariant(stream_type)},
        {QStringLiteral("series_id"), toVariant(series_id)},
        {QStringLiteral("cover"), toVariant(cover)},
        {QStringLiteral("plot"), toVariant(plot)},
        {QStringLiteral("cast"), toVariant(cast)},
        {QStringLiteral("director"), toVariant(director)},
        {QStringLiteral("genre"), toVariant(genre)},
        {QStringLiteral("release_date"), toVariant(release_date)},
        {QStringLiteral("rating"), toVariant(rating)},
        {QStringLiteral("rating_5based"), toVariant(rating_5based)},
        {QStringLiteral("backdrop_path"), backdrops},
        {QStringLiteral("youtube_trailer"), toVariant(youtube_trailer)},
        {QStringLiteral("episode_run_time"), toVariant(episode_run_time)},
        {QStringLiteral("category_id"), toVariant(category_id)},
        {QStringLiteral("is_favourite"), toVariant(is_favourite)},
        {QStringLiteral("recent_viewed"), toVariant(recent_viewed)},
    };
}
