#include "repository/models/channel_live.h"

ChannelLive ChannelLive::fromJson(const QVariantMap &json)
{
    const auto read = [&json](const char *key) { return sanitizeString(json.value(QLatin1String(key))); };
    ChannelLive channel;
    channel.id = textForm(json.value(QStringLiteral("id")));
    channel.name = read("name");
    channel.stream_type = read("stream_type");
    channel.stream_id = read("stream_id");
    channel.stream_icon = read("stream_icon");
    channel.epg_channel_id = read("epg_channel_id");
    channel.added = read("added");
    channel.account_name = read("account_name");
    channel.category_id = read("category_id");
    channel.custom_sid = read("custom_sid");
    channel.tv_archive = read("tv_archive");
    channel.direct_source = read("direct_source");
    channel.tv_archive_duration = read("tv_archive_duration");
    channel.is_favourite = read("is_favourite");
    channel.recent_viewed = read("recent_viewed");
    return channel;
}

RowMap ChannelLive::toJson() const
{
    return {
        {QStringLiteral("name"), toVariant(name)},
        {QStringLiteral("account_name"), toVariant(account_name)},
        {QStringLiteral("stream_type"), toVariant(stream_type)},
        {QStringLiteral("stream_id"), toVariant(stream_id)},
        {QStringLiteral("stream_icon"), toVariant(stream_icon)},
        {QStringLiteral("epg_channel_id"), toVariant(epg_channel_id)},
        {QStringLiteral("added"), toVariant(added)},
        {QStringLiteral("category_id"), toVariant(category_id)},
        {QStringLiteral("custom_sid"), toVariant(custom_sid)},
        {QStringLiteral("tv_archive"), toVariant(tv_archive)},
        {QStringLiteral("tv_archive_duration"), toVariant(tv_archive_duration)},
        {QStringLiteral("direct_source"), toVariant(direct_source)},
        {QStringLiteral("is_favourite"), toVariant(is_favourite)},
        {QStringLiteral("recent_viewed"), toVariant(recent_viewed)},
    };
}
