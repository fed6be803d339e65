#include "repository/models/epg.h"

#include "helpers/helpers.h"

EpgModel EpgModel::fromJson(const QVariantMap &json)
{
    const auto read = [&json](const char *key) { return plainText(json.value(QLatin1String(key))); };
    EpgModel entry;
    entry.id = read("id");
    entry.epg_id = read("epg_id");
    entry.title = read("title");
    entry.lang = read("lang");
    entry.start = read("start");
    entry.end = read("end");
    entry.description = read("description");
    entry.channel_id = read("channel_id");
    entry.start_timestamp = read("start_timestamp");
    entry.stop_timestamp = read("stop_timestamp");
    return entry;
}

RowMap EpgModel::toJson() const
{
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("epg_id"), epg_id},
        {QStringLiteral("title"), title},
        {QStringLiteral("lang"), lang},
        {QStringLiteral("start"), start},
        {QStringLiteral("end"), end},
        {QStringLiteral("description"), description},
        {QStringLiteral("channel_id"), channel_id},
        {QStringLiteral("start_timestamp"), start_timestamp},
        {QStringLiteral("stop_timestamp"), stop_timestamp},
    };
}
