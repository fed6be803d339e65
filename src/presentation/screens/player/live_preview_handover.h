#pragma once

#include "platform/media/video_output.h"
#include "repository/models/video_player.h"

#include <QPointer>

// The live page's argument when the live screen's preview opens it: the page shows the
// preview's picture and drives the player behind it, which already plays `live.channels` as
// its playlist at `live.startIndex`, instead of asking the panel for the channel a second
// time; it gives the picture back when it closes. Providers often allow one connection per
// account, and the picture goes on without buffering again.
struct LivePreviewHandover
{
    VideoLiveModel live;
    QPointer<VideoOutput> preview;
};
