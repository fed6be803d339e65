#pragma once

#include "repository/models/xmltv_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The active account's stored guide, read by window: what lists and cards show. Times are
// UTC epoch seconds as stored; the time offset (global plus the channel's) is added to what
// comes out, and `now` is compared with the shifted times.
class EpgLocale
{
public:
    // A live channel as its guide is looked for (see EpgMatch).
    struct ChannelRef
    {
        QString epgChannelId;
        QString name;
    };

    struct NowNext
    {
        QString guideKey; // empty: the channel has no stored guide
        std::optional<XmltvProgramme> now;
        std::optional<XmltvProgramme> next;
    };

    struct Coverage
    {
        int withGuide = 0;
        int channels = 0;
    };

    // One answer per channel, in order. `globalOffsetMinutes` is the setting's value.
    static QCoro::Task<QList<NowNext>> nowNext(QList<ChannelRef> channels, qint64 now, int globalOffsetMinutes);
    // The channel's programmes that overlap [from, to), in order; none without a guide.
    static QCoro::Task<QList<XmltvProgramme>> programmes(ChannelRef channel, qint64 from, qint64 to,
                                                         int globalOffsetMinutes);
    // The same for the live channel of that stream id (its guide id and name read from `lives`).
    static QCoro::Task<QList<XmltvProgramme>> programmesOfStream(QString streamId, qint64 from, qint64 to,
                                                                 int globalOffsetMinutes);
    // How many of the account's live channels have a guide.
    static QCoro::Task<Coverage> coverage();

    // The channel's own offset in minutes (added to the global one), -12 h to +14 h; none
    // when the channel has no stored guide.
    static QCoro::Task<std::optional<int>> channelOffset(ChannelRef channel);
    // Held within the range; does nothing for a channel without a guide.
    static QCoro::Task<void> setChannelOffset(ChannelRef channel, int minutes);
};
