/*
 * Forms the addresses to play for live lists, catch-up archives, single programmes, movies and
 * season episodes, each from the active account read anew on every call. Channel lists are formed
 * on a QtConcurrent worker: the lambda takes the account, list, stream format and current time by
 * value, so the worker reads nothing from the coroutine's frame while the coroutine waits on the
 * future. Single items and episode lists are formed on the calling thread. A movie screen may
 * first await detailsExtension and pass its answer to movie and recordAddress; open then hands a
 * formed Playlist to the player.
 */
#include "logic/playback/playback.h"

#include "logic/cubits/settings_cubit.h"
#include "platform/media/mpv_player.h"
#include "repository/api/iptv.h"
#include "repository/locale/auth_locale.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>

namespace Playback {

QCoro::Task<std::optional<Playlist>> liveList(QStringList streamIds, int startIndex)
{
    // Read before the first co_await, so the format is the one set when the screen asked, not one
    // changed while the account was being read.
    const QString streamFormat = SettingsCubit::instance()->state().streamFormat;
    const std::optional<UserModel> account = co_await AuthLocale::getUser();
    if (!account)
        co_return std::nullopt;
    // Taken once here and passed into the worker, so every address of the list is formed against
    // the same instant.
    const auto now = StreamAddress::Clock::now();
    // Named: gcc 12 destroys a temporary awaited by co_await twice.
    QFuture<std::optional<Playlist>> forming = QtConcurrent::run(
        [account = *account, streamIds = std::move(streamIds), startIndex, streamFormat = std::move(streamFormat),
         now] { return StreamAddress::liveListOf(account, streamIds, startIndex, streamFormat, now); });
    std::optional<Playlist> playlist = co_await forming;
    co_return playlist;
}

QCoro::Task<std::optional<Playlist>> channelList(QList<ChannelLive> channels, int startIndex, bool catchup)
{
    const QString streamFormat = SettingsCubit::instance()->state().streamFormat;
    const std::optional<UserModel> account = co_await AuthLocale::getUser();
    if (!account)
        co_return std::nullopt;
    const auto now = StreamAddress::Clock::now();
    QFuture<std::optional<Playlist>> forming = QtConcurrent::run([account = *account, channels = std::move(channels),
                                                                  startIndex, catchup,
                                                                  streamFormat = std::move(streamFormat), now] {
        // The catch-up form takes no stream format; only the live form uses the setting.
        return catchup ? StreamAddress::catchupList(account, channels, startIndex, now)
                       : StreamAddress::liveList(account, channels, startIndex, streamFormat, now);
    });
    std::optional<Playlist> playlist = co_await forming;
    co_return playlist;
}

QCoro::Task<std::optional<Archive>> archive(ChannelLive channel)
{
    const std::optional<UserModel> account = co_await AuthLocale::getUser();
    if (!account)
        co_return std::nullopt;
    const auto now = StreamAddress::Clock::now();
    // No address for a channel without a catch-up form, and then no Archive either.
    const std::optional<QString> address = StreamAddress::catchup(*account, channel, now);
    if (!address)
        co_return std::nullopt;
    co_return Archive{*address, StreamAddress::catchupStartText(*account, now)};
}

QCoro::Task<std::optional<Archive>> programme(ChannelLive channel, QDateTime start, QDateTime end)
{
    const std::optional<UserModel> account = co_await AuthLocale::getUser();
    if (!account)
        co_return std::nullopt;
    // The programme's start becomes a clock point from its epoch milliseconds; its length is whole
    // seconds, e.g. 20:00 to 21:30 gives 5400 s.
    const auto from = StreamAddress::Clock::time_point(std::chrono::milliseconds(start.toMSecsSinceEpoch()));
    const std::optional<QString> address = StreamAddress::catchupProgramme(*account, channel, from,
                                                                           std::chrono::seconds(start.secsTo(end)));
    if (!address)
        co_return std::nullopt;
    // The start text names the programme's own start, where archive() names the current time.
    co_return Archive{*address, StreamAddress::catchupStartText(*account, from)};
}

QCoro::Task<OptText> detailsExtension(ChannelMovie movie)
{
    const OptText &own = movie.container_extension;
    // Nothing to ask when the record already names a non-empty extension, or when there is no
    // stream id to ask with; an empty extension with an id does go to the panel.
    if ((own && !own->isEmpty()) || !movie.stream_id)
        co_return std::nullopt;
    IpTvApi api;
    // Absent details, or details without movie data, give no extension, and movie() then forms its
    // address without one.
    const std::optional<MovieDetail> details = co_await api.getMovieDetails(*movie.stream_id);
    if (!details || !details->movie_data)
        co_return std::nullopt;
    co_return details->movie_data->container_extension;
}

QCoro::Task<std::optional<Playlist>> movie(ChannelMovie movie, OptText detailsExtension)
{
    const std::optional<UserModel> account = co_await AuthLocale::getUser();
    if (!account)
        co_return std::nullopt;
    const std::optional<QString> address = StreamAddress::movie(*account, movie, detailsExtension);
    if (!address)
        co_return std::nullopt;
    // A movie is a playlist of one address, starting at its only entry.
    co_return Playlist{{*address}, 0};
}

QCoro::Task<std::optional<Playlist>> episodes(QList<Episode> episodes, int startIndex)
{
    const std::optional<UserModel> account = co_await AuthLocale::getUser();
    if (!account)
        co_return std::nullopt;
    // Unlike channel lists, the episodes of a season are formed on the calling thread.
    co_return StreamAddress::episodeList(*account, episodes, startIndex);
}

void open(MpvPlayer &player, const Playlist &playlist)
{
    player.openPlaylist(playlist.addresses, playlist.startIndex);
}

bool playable(const ChannelLive &channel, bool catchup)
{
    return StreamAddress::playable(channel, catchup);
}

QString recordAddress(const UserModel &account, const ChannelMovie &movie, const OptText &detailsExtension)
{
    // When no movie address can be formed, an empty string is handed on to have its credentials
    // removed.
    return StreamAddress::withoutCredentials(
        StreamAddress::movie(account, movie, detailsExtension).value_or(QString()));
}

QString recordAddress(const UserModel &account, const Episode &episode)
{
    return StreamAddress::withoutCredentials(StreamAddress::episode(account, episode).value_or(QString()));
}

} // namespace Playback
