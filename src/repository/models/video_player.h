#pragma once

#include "repository/models/channel_live.h"
#include "repository/models/serie_details.h"

#include <QList>
#include <QVariant>

// The argument of the live player route: the channels that can be zapped through, in the
// order the opener showed them, and the one chosen.
struct VideoLiveModel
{
    int startIndex = 0; // position of the chosen channel in `channels`
    bool isCatchup = false; // every channel plays its time-shifted form
    QList<ChannelLive> channels;

    bool operator==(const VideoLiveModel &) const = default;
};

// Where in `shown` the channel is that the live player page closed with ({index, channel,
// streamId}, as a map or as the JavaScript object QML handed over): the stream id is
// trusted over the position. -1 when the page closed with nothing, or with a channel that
// is not in the list.
int closedLiveIndex(const QVariant &result, const QList<ChannelLive> &shown);

// The argument of the series player route: the chosen episode and the whole series, so
// the player can move to other episodes without asking the panel again.
struct VideoSerieModel
{
    int episodeIndex = 0; // position in the season's episode list, from 0
    int season = 0; // its decimal text is the season's key in details.episodes
    SerieDetails details;

    bool operator==(const VideoSerieModel &) const = default;
};
