#pragma once

#include "repository/api/stream_address.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/serie_details.h"
#include "repository/models/user.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class MpvPlayer;

// Starting playback, the same way from every screen: the active account is read (it may have
// changed since the screen opened), with the stream format the settings chose for live
// channels; the addresses are formed, channel lists on a worker thread (60,000 channels take
// 10 to 30 ms to form, which the interface thread must not spend); then the screen, once it
// has checked that it still wants what it asked for, hands them to open().
//
// Each answers nothing when no account is logged in, or when the chosen item cannot be
// played (see StreamAddress: no address is formed then, and nothing is asked of the panel).
namespace Playback {

using Playlist = StreamAddress::Playlist;

// A catch-up stream and its start as the panel reads it ("yyyy-MM-dd:HH-mm" in the panel's
// zone): log lines name the start, never the address (it carries the credentials).
struct Archive
{
    QString address;
    QString startText;
};

// The live addresses of a channel list, from the channels' stream ids (the live screen's
// preview) or from the channels themselves, live or catch-up (the full-window page).
QCoro::Task<std::optional<Playlist>> liveList(QStringList streamIds, int startIndex);
QCoro::Task<std::optional<Playlist>> channelList(QList<ChannelLive> channels, int startIndex, bool catchup);
// A channel's archive from now, over its whole depth.
QCoro::Task<std::optional<Archive>> archive(ChannelLive channel);
// One recorded programme of a channel, from its start for its length.
QCoro::Task<std::optional<Archive>> programme(ChannelLive channel, QDateTime start, QDateTime end);
// The file extension a movie's address needs when its record names none: its details',
// asked of the panel. None when the record names one, or the panel does not say.
QCoro::Task<OptText> detailsExtension(ChannelMovie movie);
// A movie (its details may name the file's extension), and the episodes of a season.
QCoro::Task<std::optional<Playlist>> movie(ChannelMovie movie, OptText detailsExtension);
QCoro::Task<std::optional<Playlist>> episodes(QList<Episode> episodes, int startIndex);

// Hands what was formed to the player, as a playlist that starts at its start index (a
// movie is a list of one).
void open(MpvPlayer &player, const Playlist &playlist);

// Whether a channel of a list can be played (its id; for catch-up its archive depth).
bool playable(const ChannelLive &channel, bool catchup);

// The address a resume record keeps: the stream's, without the credentials.
QString recordAddress(const UserModel &account, const ChannelMovie &movie, const OptText &detailsExtension);
QString recordAddress(const UserModel &account, const Episode &episode);

} // namespace Playback
