/*
 * Drives the live player page. setArgument loads the channel list, taken either from a plain
 * VideoLiveModel or from a handover from the live screen's preview, and clamps the start index.
 * start runs initialVideo only once: it either keeps the preview's player, which already plays, or
 * builds one playlist of all channels and opens it at that index. From then on m_indexVideo
 * follows the player in two ways: selectChannel jumps the player, and followPlaylist tracks its
 * own moves through playlistIndexChanged. m_opened gates both, so positions reported before the
 * playlist opens are ignored.
 */
#include "full_video_live_controller.h"

#include "logic/playback/playback.h"
#include "player_log.h"

#include <QPointer>

FullVideoLiveController::FullVideoLiveController(QObject *parent)
    : PlayerPageController(parent)
{}

void FullVideoLiveController::setArgument(const QVariant &argument)
{
    m_argument = argument;
    // Cleared first, so an argument without a handover never keeps a preview from an earlier one.
    m_preview = nullptr;
    if (argument.metaType() == QMetaType::fromType<LivePreviewHandover>()) {
        const auto handover = argument.value<LivePreviewHandover>();
        m_model = handover.live;
        m_preview = handover.preview;
    } else {
        m_model = argument.metaType() == QMetaType::fromType<VideoLiveModel>() ? argument.value<VideoLiveModel>()
                                                                               : VideoLiveModel{};
    }
    m_channelList.setChannels(m_model.channels);
    // Openers always give an index inside the list; keep an odd one from reading past it.
    m_indexVideo = m_model.channels.isEmpty() ? 0 : std::clamp(m_model.startIndex, 0, int(m_model.channels.size()) - 1);
    emit argumentChanged();
    emit indexVideoChanged();
}

QVariant FullVideoLiveController::currentChannel() const
{
    // An empty list leaves m_indexVideo at 0, which this range check turns into an invalid
    // QVariant; the other getters check the same way.
    if (m_indexVideo < 0 || m_indexVideo >= m_model.channels.size())
        return {};
    return QVariant::fromValue(m_model.channels.at(m_indexVideo));
}

QString FullVideoLiveController::title() const
{
    if (m_indexVideo < 0 || m_indexVideo >= m_model.channels.size())
        return QStringLiteral("...");
    return m_model.channels.at(m_indexVideo).name.value_or(QStringLiteral("..."));
}

QString FullVideoLiveController::currentStreamId() const
{
    if (m_indexVideo < 0 || m_indexVideo >= m_model.channels.size())
        return {};
    return m_model.channels.at(m_indexVideo).stream_id.value_or(QString());
}

QString FullVideoLiveController::artUrl() const
{
    if (m_indexVideo < 0 || m_indexVideo >= m_model.channels.size())
        return {};
    return m_model.channels.at(m_indexVideo).stream_icon.value_or(QString());
}

void FullVideoLiveController::setPanelOpen(bool open)
{
    if (m_panelOpen == open)
        return;
    m_panelOpen = open;
    emit panelOpenChanged();
}

void FullVideoLiveController::start()
{
    // A second call from QML does nothing, so the playlist is never opened twice.
    if (m_started)
        return;
    m_started = true;
    initialVideo();
}

QCoro::Task<> FullVideoLiveController::initialVideo()
{
    // The attached player is the preview's own, so the list already plays: only error logging and
    // index tracking are set up, and followPlaylist runs once to catch any move made before the
    // handover.
    if (m_player && m_preview && m_preview->player() == m_player) {
        logErrors();
        m_opened = true;
        emit openedChanged();
        followPlaylist();
        co_return;
    }
    // With nothing to open, m_opened stays false, and selectChannel only moves the index.
    if (m_model.channels.isEmpty())
        co_return;
    QPointer self(this);
    const std::optional<Playback::Playlist> playlist = co_await Playback::channelList(m_model.channels, m_indexVideo,
                                                                                      m_model.isCatchup);
    // The page was destroyed, or its player was detached, while the playlist was being built.
    if (!self || !m_player)
        co_return;
    if (!playlist) {
        // No playlist could be formed; m_opened stays false.
        emit unplayable();
        co_return;
    }
    m_addresses = playlist->addresses;
    Playback::open(*m_player, *playlist);
    logErrors();
    m_opened = true;
    emit openedChanged();
}

void FullVideoLiveController::logErrors()
{
    // The player's messages are already cleaned of addresses and credentials.
    connect(m_player, &MpvPlayer::error, this,
            [](const QString &message) { qCDebug(lcPlayer).noquote() << "VIDEO ERROR: " + message; });
}

void FullVideoLiveController::playerAttached()
{
    // Connected as soon as the player is attached; followPlaylist ignores changes until m_opened
    // is set.
    connect(m_player, &MpvPlayer::playlistIndexChanged, this, &FullVideoLiveController::followPlaylist);
}

void FullVideoLiveController::followPlaylist()
{
    // Before the playlist is opened, and while it is replaced, the position means nothing.
    const int index = m_player ? m_player->playlistIndex() : -1;
    if (!m_opened || index < 0 || index >= m_model.channels.size() || index == m_indexVideo)
        return;
    m_indexVideo = index;
    emit indexVideoChanged();
}

void FullVideoLiveController::selectChannel(int index)
{
    if (index < 0 || index >= m_model.channels.size())
        return;
    // A channel without an id (or, for catch-up, an archive depth) has no address: say so
    // and stay on what plays.
    if (!Playback::playable(m_model.channels.at(index), m_model.isCatchup)) {
        emit channelUnplayable();
        return;
    }
    // The index changes even when nothing is opened yet; the jump happens only once the playlist
    // plays.
    setPanelOpen(false);
    m_indexVideo = index;
    emit indexVideoChanged();
    if (m_player && m_opened)
        m_player->jump(index);
}

QVariantMap FullVideoLiveController::result() const
{
    const QVariant channel = currentChannel();
    // Built from the same range-checked getters, so an empty list gives an invalid channel and an
    // empty streamId.
    return {{QStringLiteral("index"), m_indexVideo},
            {QStringLiteral("channel"), channel},
            {QStringLiteral("streamId"), currentStreamId()}};
}
