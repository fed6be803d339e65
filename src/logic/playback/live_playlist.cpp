/*
 * Forms live or catch-up playlists on a worker thread with QtConcurrent and awaits the result
 * without blocking the caller's thread. Each function reads the current time once and passes it to
 * the StreamAddress function it calls.
 */
#include "logic/playback/live_playlist.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace LivePlaylist {

QCoro::Task<std::optional<StreamAddress::Playlist>> form(UserModel account, QList<ChannelLive> channels, int startIndex,
                                                         bool catchup, QString streamFormat)
{
    // The time is read on the calling thread before the work starts, so the addresses are based on
    // when the call was made, not on when the worker runs.
    const auto now = StreamAddress::Clock::now();
    // Named: gcc 12 destroys a temporary awaited by co_await twice.
    QFuture<std::optional<StreamAddress::Playlist>> forming = QtConcurrent::run(
        [account = std::move(account), channels = std::move(channels), startIndex, catchup,
         streamFormat = std::move(streamFormat), now] {
            // catchupList takes no stream format; streamFormat only affects the live list.
            return catchup ? StreamAddress::catchupList(account, channels, startIndex, now)
                           : StreamAddress::liveList(account, channels, startIndex, streamFormat, now);
        });
    // A nullopt from StreamAddress is passed on unchanged.
    std::optional<StreamAddress::Playlist> playlist = co_await forming;
    co_return playlist;
}

QCoro::Task<std::optional<StreamAddress::Playlist>> formOf(UserModel account, QStringList streamIds, int startIndex,
                                                           QString streamFormat)
{
    const auto now = StreamAddress::Clock::now();
    // Forms a live list from bare stream ids instead of channel records; there is no catch-up
    // variant here.
    QFuture<std::optional<StreamAddress::Playlist>> forming = QtConcurrent::run(
        [account = std::move(account), streamIds = std::move(streamIds), startIndex,
         streamFormat = std::move(streamFormat),
         now] { return StreamAddress::liveListOf(account, streamIds, startIndex, streamFormat, now); });
    std::optional<StreamAddress::Playlist> playlist = co_await forming;
    co_return playlist;
}

} // namespace LivePlaylist
