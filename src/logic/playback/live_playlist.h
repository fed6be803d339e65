#pragma once

#include "helpers/stream_address.h"
#include "repository/models/channel_live.h"
#include "repository/models/user.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The playlist a live screen hands the player: one address per channel of the list shown,
// formed on a worker thread. A list of 60,000 channels takes 10 to 30 ms to form, which the
// interface thread must not spend; the preview and the full-window page both form theirs here.
namespace LivePlaylist {

// From the channels themselves: live addresses in `streamFormat`, or their catch-up form.
QCoro::Task<std::optional<StreamAddress::Playlist>> form(UserModel account, QList<ChannelLive> channels, int startIndex,
                                                         bool catchup, QString streamFormat);
// From the channels' stream ids alone (live).
QCoro::Task<std::optional<StreamAddress::Playlist>> formOf(UserModel account, QStringList streamIds, int startIndex,
                                                           QString streamFormat);

} // namespace LivePlaylist
