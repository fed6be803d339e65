#pragma once

#include "helpers/stream_redaction.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/serie_details.h"
#include "repository/models/user.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// The addresses the panel serves streams at, formed from the account and the item alone:
// nothing is asked of the panel before playback. Every function answers nothing when the
// account lacks its user_info or server_info part, since no address can be formed then, and
// when the chosen item lacks its id (or, for catch-up, its archive depth): such an item
// cannot be played, and asking the panel for ".../null" would only fail later.
// Scheme, host and port come from UserModel::serverBase (https panels on their https port).
//
// User name and password are percent-encoded (everything but letters, digits and "-._~"):
// the panel compares them after percent-decoding, so ordinary credentials come out
// unchanged, while a password holding "/", "?", "#", "&" or "%" can no longer change the
// address's path or query.
namespace StreamAddress {

using Clock = std::chrono::system_clock;

// Whether the channel can be played: it needs its id, and for catch-up its archive depth.
bool playable(const ChannelLive &channel, bool catchup);

// A list of addresses opened as one playlist, starting at `startIndex`.
struct Playlist
{
    QStringList addresses;
    int startIndex = 0;

    bool operator==(const Playlist &) const = default;
};

// {domain}:{port}/live/{user}/{password}/{stream_id}{streamFormat}.m3u8?t={now}, where
// {now} is the local time of `now`.
std::optional<QString> live(const UserModel &account, const ChannelLive &channel, const QString &streamFormat,
                            Clock::time_point now);

// {domain}:{port}/streaming/timeshift.php?username=..&password=..&stream=..&start=..&duration=..
// The start is `now` in the panel's own time zone (server_info.timezone), which is where the
// panel reads it; local time when that zone is absent or unknown to this system. The
// duration is in minutes, as the panel reads it: the whole archive depth (days x 1440).
std::optional<QString> catchup(const UserModel &account, const ChannelLive &channel, Clock::time_point now);
// The same address for one recorded programme: its start (in the panel's time zone, as
// above) and its length in whole minutes, rounded up. Nothing without the channel's id or
// for a length that is not positive.
std::optional<QString> catchupProgramme(const UserModel &account, const ChannelLive &channel, Clock::time_point start,
                                        std::chrono::seconds length);

// {domain}:{port}/movie/{user}/{password}/{stream_id}.{container_extension}; without an
// extension of its own, the one the movie's details give, else "mp4".
std::optional<QString> movie(const UserModel &account, const ChannelMovie &movie,
                             const OptText &detailsExtension = std::nullopt);

// {domain}:{port}/series/{user}/{password}/{episode id}.{container_extension}, "mp4" when
// the episode has no extension.
std::optional<QString> episode(const UserModel &account, const Episode &episode);

// One address per channel, all sharing one time text (live) or one start text (catch-up);
// kUnplayableEntry for a channel that cannot be played. Nothing when the channel at
// `startIndex` cannot be played.
std::optional<Playlist> liveList(const UserModel &account, const QList<ChannelLive> &channels, int startIndex,
                                 const QString &streamFormat, Clock::time_point now);
// The same from the channels' stream ids alone (an empty or "null" id cannot be played).
std::optional<Playlist> liveListOf(const UserModel &account, const QStringList &streamIds, int startIndex,
                                   const QString &streamFormat, Clock::time_point now);
std::optional<Playlist> catchupList(const UserModel &account, const QList<ChannelLive> &channels, int startIndex,
                                    Clock::time_point now);
// The episodes of one season in their list order.
std::optional<Playlist> episodeList(const UserModel &account, const QList<Episode> &episodes, int startIndex);

// The live address's time text: local, ISO-8601 without zone, milliseconds, and
// microseconds only when they are not zero.
QString liveTimeText(Clock::time_point now);
// The catch-up start text "yyyy-MM-dd:HH-mm" in the panel's time zone (see catchup()).
QString catchupStartText(const UserModel &account, Clock::time_point now);

} // namespace StreamAddress
