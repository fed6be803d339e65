/*
 * Maps the result the live player page closed with back to a position in the list its opener
 * shows.
 */
#include "repository/models/video_player.h"

#include <QJSValue>

#include <algorithm>

int closedLiveIndex(const QVariant &result, const QList<ChannelLive> &shown)
{
    const QVariantMap closed = result.metaType() == QMetaType::fromType<QJSValue>()
        ? result.value<QJSValue>().toVariant().toMap()
        : result.toMap();
    bool readable = false;
    const int index = closed.value(QStringLiteral("index")).toInt(&readable);
    // An unreadable or out-of-range index gives -1 before any search by stream id.
    if (!readable || index < 0 || index >= shown.size())
        return -1;
    const QString streamId = closed.value(QStringLiteral("streamId")).toString();
    // For example, index 2 with a stream id found at position 5 gives 5.
    if (streamId.isEmpty() || shown.at(index).stream_id == streamId)
        return index;
    const auto found = std::find_if(shown.begin(), shown.end(),
                                    [&streamId](const ChannelLive &channel) { return channel.stream_id == streamId; });
    return found == shown.end() ? -1 : int(found - shown.begin());
}
