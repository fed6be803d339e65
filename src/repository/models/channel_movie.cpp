#include "repository/models/channel_movie.h"

ChannelMovie ChannelMovie::fromJson(const QVariantMap &json)
{
    const auto read = [&json](const char *key) { return sanitizeString(json.value(QLatin1String(key))); };
    ChannelMovie movie;
    movie.id = read("id");
    movie.account_name = read("account_name");
    movie.name = read("name");
    movie.title = read("title");
    movie.year = read("year");
    movie.stream_type = read("stream_type");
    movie.stream_id = read("stream_id");
    movie.stream_icon = read("stream_icon");
    movie.rating = read("rating");
    movie.rating_5based = read("rating_5based");
    movie.added = read("added");
    movie.plot = read("plot");
    movie.cast = read("cast");
    movie.director = read("director");
    movie.genre = read("genre");
    movie.release_date = read("release_date");
    movie.youtube_trailer = read("youtube_trailer");
    movie.category_id = read("category_id");
    movie.container_extension = read("container_extension");
    movie.custom_sid = read("custom_sid");
    movie.direct_source = read("direct_source");
    movie.is_favourite = read("is_favourite");
    movie.recent_viewed = read("recent_viewed");
    return movie;
}

RowMap ChannelMovie::toJson() const
{
    return {
        {QStringLiteral("name"), toVariant(name)},
        {QStringLiteral("account_name"), toVariant(account_name)},
        {QStringLiteral("title"), toVariant(title)},
        {QStringLiteral("year"), toVariant(year)},
        {QStringLiteral("stream_type"), toVariant(stream_type)},
        {QStringLiteral("stream_id"), toVariant(stream_id)},
        {QStringLiteral("stream_icon"), toVariant(stream_icon)},
        {QStringLiteral("rating"), toVariant(rating)},
        {QStringLiteral("rating_5based"), toVariant(rating_5based)},
        {QStringLiteral("added"), toVariant(added)},
        {QStringLiteral("plot"), toVariant(plot)},
        {QStringLiteral("cast"), toVariant(cast)},
        {QStringLiteral("director"), toVariant(director)},
        {QStringLiteral("genre"), toVariant(genre)},
        {QStringLiteral("release_date"), toVariant(release_date)},
        {QStringLiteral("youtube_trailer"), toVariant(youtube_trailer)},
        {QStringLiteral("category_id"), toVariant(category_id)},
        {QStringLiteral("container_extension"), toVariant(container_extension)},
        {QStringLiteral("custom_sid"), toVariant(custom_sid)},
        {QStringLiteral("direct_source"), toVariant(direct_source)},
        {QStringLiteral("is_favourite"), toVariant(is_favourite)},
        {QStringLiteral("recent_viewed"), toVariant(recent_viewed)},
    };
}
