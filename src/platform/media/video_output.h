#pragma once

#include "platform/media/mpv_player.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class FrameRelay;

// Shows the picture of an MpvPlayer. Its renderer lives on Qt Quick's render thread, where it
// creates mpv's render context (when it first sees the player) and frees it again (when the
// player goes or the item's node is destroyed). Needs the OpenGL scene graph
// (MpvPlayer::prepareGraphics()).
class VideoOutput : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)

public:
    explicit VideoOutput(QQuickItem *parent = nullptr);
    ~VideoOutput() override;

    MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);

    Renderer *createRenderer() const override;

    // The thread-safe relay through which mpv's callbacks reach this item.
    std::shared_ptr<FrameRelay> relay() const { return m_relay; }

signals:
    void playerChanged();
    // The first picture of a new item was drawn (the first new frame after its playback
    // restarted); the player sends it too.
    void firstFrame();

private:
    QPointer<MpvPlayer> m_player;
    std::shared_ptr<FrameRelay> m_relay;
};

// Lives on the interface thread and outlives the render context that posts to it, so mpv's
// update callback never reaches a destroyed item.
class FrameRelay : public QObject
{
    Q_OBJECT

public:
    explicit FrameRelay(VideoOutput *output)
        : m_output(output)
    {}

    // Thread-safe: queue a repaint or a first-frame report on the interface thread.
    void requestUpdate();
    void reportFirstFrame();

private:
    QPointer<VideoOutput> m_output;
};
