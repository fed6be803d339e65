#pragma once

#include "live_channel_list_model.h"
#include "live_preview_handover.h"
#include "player_page_controller.h"
#include "repository/models/channel_live.h"
#include "repository/models/video_player.h"

#include <QCoroTask>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The live player page without its pixels: the channel list it was opened with, which one
// plays, the playlist it opens, and what it hands back when it closes.
class FullVideoLiveController : public PlayerPageController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant argument READ argument WRITE setArgument NOTIFY argumentChanged)
    Q_PROPERTY(int indexVideo READ indexVideo NOTIFY indexVideoChanged)
    Q_PROPERTY(int channelCount READ channelCount NOTIFY argumentChanged)
    Q_PROPERTY(bool isCatchup READ isCatchup NOTIFY argumentChanged)
    Q_PROPERTY(QVariant currentChannel READ currentChannel NOTIFY indexVideoChanged)
    Q_PROPERTY(QString title READ title NOTIFY indexVideoChanged)
    Q_PROPERTY(QString currentStreamId READ currentStreamId NOTIFY indexVideoChanged)
    Q_PROPERTY(QString artUrl READ artUrl NOTIFY indexVideoChanged)
    Q_PROPERTY(QAbstractListModel *channels READ channels CONSTANT)
    Q_PROPERTY(bool panelOpen READ panelOpen WRITE setPanelOpen NOTIFY panelOpenChanged)
    Q_PROPERTY(bool opened READ opened NOTIFY openedChanged)
    // The live screen's preview picture to take over (with its player), or null: the page
    // then plays on a player of its own.
    Q_PROPERTY(VideoOutput *preview READ preview NOTIFY argumentChanged)

public:
    explicit FullVideoLiveController(QObject *parent = nullptr);

    QVariant argument() const { return m_argument; }
    // A VideoLiveModel, or a LivePreviewHandover; anything else leaves an empty list.
    void setArgument(const QVariant &argument);
    VideoOutput *preview() const { return m_preview; }

    int indexVideo() const { return m_indexVideo; }
    int channelCount() const { return int(m_model.channels.size()); }
    bool isCatchup() const { return m_model.isCatchup; }
    // The ChannelLive at indexVideo (invalid for an empty list).
    QVariant currentChannel() const;
    // Its name, or "..." when it has none.
    QString title() const;
    QString currentStreamId() const;
    // The current channel's logo address, empty when it has none.
    QString artUrl() const;
    QAbstractListModel *channels() { return &m_channelList; }
    bool panelOpen() const { return m_panelOpen; }
    void setPanelOpen(bool open);
    Q_INVOKABLE void togglePanel() { setPanelOpen(!m_panelOpen); }
    bool opened() const { return m_opened; }

    // Forms every channel's address (one time text for the whole list) from the active
    // account and the stream format, and opens them on the player as one playlist at
    // indexVideo. Without an account nothing is opened. A player taken over from the preview
    // plays the list already: nothing is opened again.
    Q_INVOKABLE void start();
    // A channel chosen in the panel: the panel closes and the player jumps there; one that
    // cannot be played is refused with channelUnplayable() and nothing changes.
    Q_INVOKABLE void selectChannel(int index);
    // What the page closes with: {index, channel (ChannelLive), streamId}.
    Q_INVOKABLE QVariantMap result() const;

    // The addresses that were opened (tests; they carry credentials, so never to QML).
    QStringList openedAddresses() const { return m_addresses; }

Q_SIGNALS:
    void argumentChanged();
    void indexVideoChanged();
    void panelOpenChanged();
    void openedChanged();
    void channelUnplayable();

protected:
    void playerAttached() override;

private:
    QCoro::Task<> initialVideo();
    void logErrors();
    // The player moved along its playlist (by a choice, or by itself past a channel that
    // failed): the page names the channel that plays.
    void followPlaylist();

    QVariant m_argument;
    VideoLiveModel m_model;
    QPointer<VideoOutput> m_preview;
    LiveChannelListModel m_channelList;
    int m_indexVideo = 0;
    bool m_panelOpen = false;
    bool m_started = false;
    bool m_opened = false;
    QStringList m_addresses;
};
