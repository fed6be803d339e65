/*
 * Holds what one player page exposes to the desktop and turns keys and remote commands into
 * actions. Each session adds itself to the MPRIS service when it is built and removes itself when
 * it is destroyed, and the service drives the session added last. A setter changes its field only
 * when the value differs, then emits the one signal that groups it, which the service listens to.
 * Player actions do nothing while no player is set. Moves only the page can make go out as
 * signals.
 */
#include "platform/media/media_session.h"

#include "platform/media/mpris_service.h"

MediaSession::MediaSession(QObject *parent)
    : QObject(parent)
{
    MprisService::instance()->add(this);
}

MediaSession::~MediaSession()
{
    MprisService::instance()->remove(this);
}

void MediaSession::setPlayer(MpvPlayer *player)
{
    if (m_player == player)
        return;
    m_player = player;
    // The inhibitor is pointed at the same player, so the screen-saver handling follows the new
    // one.
    m_inhibitor.setPlayer(player);
    emit playerChanged();
}

void MediaSession::setItemId(const QString &id)
{
    if (m_itemId == id)
        return;
    m_itemId = id;
    emit metadataChanged();
}

void MediaSession::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit metadataChanged();
}

void MediaSession::setArtUrl(const QString &url)
{
    if (m_artUrl == url)
        return;
    m_artUrl = url;
    emit metadataChanged();
}

void MediaSession::setCanGoNext(bool can)
{
    if (m_canGoNext == can)
        return;
    m_canGoNext = can;
    emit capabilitiesChanged();
}

void MediaSession::setCanGoPrevious(bool can)
{
    if (m_canGoPrevious == can)
        return;
    m_canGoPrevious = can;
    emit capabilitiesChanged();
}

void MediaSession::setSeekable(bool on)
{
    if (m_seekable == on)
        return;
    m_seekable = on;
    emit capabilitiesChanged();
}

bool MediaSession::canSeek() const
{
    // A duration of zero or less counts as unknown: a seekable movie whose length has not been
    // reported yet gives false.
    return m_seekable && m_player && m_player->duration() > 0;
}

bool MediaSession::isMediaKey(int key)
{
    switch (key) {
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaPause:
    case Qt::Key_MediaTogglePlayPause:
    case Qt::Key_MediaNext:
    case Qt::Key_MediaPrevious:
    case Qt::Key_VolumeUp:
    case Qt::Key_VolumeDown:
        return true;
    default:
        return false;
    }
}

bool MediaSession::handleKey(int key)
{
    switch (key) {
    case Qt::Key_MediaPlay:
        // X11 keyboards send XF86AudioPlay (Key_MediaPlay) for their one play/pause key, so
        // on its own it must be able to pause as well.
    case Qt::Key_MediaTogglePlayPause:
        playPause();
        return true;
    case Qt::Key_MediaPause:
        pause();
        return true;
    case Qt::Key_MediaNext:
        next();
        return true;
    case Qt::Key_MediaPrevious:
        previous();
        return true;
    case Qt::Key_VolumeUp:
        emit volumeStepRequested(kVolumeStep);
        return true;
    case Qt::Key_VolumeDown:
        emit volumeStepRequested(-kVolumeStep);
        return true;
    default:
        return false;
    }
}

void MediaSession::play()
{
    if (m_player)
        m_player->play();
}

void MediaSession::pause()
{
    if (m_player)
        m_player->pause();
}

void MediaSession::playPause()
{
    if (m_player)
        m_player->togglePlay();
}

void MediaSession::stop()
{
    emit stopRequested();
}

void MediaSession::next()
{
    // Without the capability the request stops here, and the page never sees it.
    if (m_canGoNext)
        emit nextRequested();
}

void MediaSession::previous()
{
    if (m_canGoPrevious)
        emit previousRequested();
}

void MediaSession::seekBy(double seconds)
{
    // The target is relative to the player's current position: at 120 s, seekBy(-10) seeks to 110
    // s.
    if (canSeek())
        m_player->seek(m_player->position() + seconds);
}

void MediaSession::setPosition(double seconds)
{
    // A target outside the item is ignored rather than clamped: on a 600 s item, setPosition(650)
    // does nothing.
    if (canSeek() && seconds >= 0 && seconds <= m_player->duration())
        m_player->seek(seconds);
}
