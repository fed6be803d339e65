#pragma once

#include "platform/media/mpv_player.h"
#include "platform/media/screen_saver_inhibitor.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What a player page shows the desktop: its player, what plays (title, artwork), and the
// moves it allows. Media keys pressed in the window and the MPRIS service (the session of
// the page opened last) act through it; what only the page can do (another channel or
// episode, leaving, a volume step the overlay shows) it asks the page for by a signal.
// While its player plays, the screen saver is kept away.
class MediaSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY metadataChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY metadataChanged)
    Q_PROPERTY(QString artUrl READ artUrl WRITE setArtUrl NOTIFY metadataChanged)
    Q_PROPERTY(bool canGoNext READ canGoNext WRITE setCanGoNext NOTIFY capabilitiesChanged)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious WRITE setCanGoPrevious NOTIFY capabilitiesChanged)
    Q_PROPERTY(bool seekable READ seekable WRITE setSeekable NOTIFY capabilitiesChanged)

public:
    static constexpr int kVolumeStep = 10;

    explicit MediaSession(QObject *parent = nullptr);
    ~MediaSession() override;

    MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);
    QString itemId() const { return m_itemId; }
    void setItemId(const QString &id);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString artUrl() const { return m_artUrl; }
    void setArtUrl(const QString &url);
    bool canGoNext() const { return m_canGoNext; }
    void setCanGoNext(bool can);
    bool canGoPrevious() const { return m_canGoPrevious; }
    void setCanGoPrevious(bool can);
    // Movies and episodes seek; live channels do not.
    bool seekable() const { return m_seekable; }
    void setSeekable(bool on);
    // Seekable, and the item's length is known.
    bool canSeek() const;
    bool inhibitsScreenSaver() const { return m_inhibitor.inhibited(); }

    // The keyboard's media keys: play, pause, play/pause, next, previous, volume up and
    // down. Answers whether the key was one of them.
    Q_INVOKABLE bool handleKey(int key);
    static bool isMediaKey(int key);

    void play();
    void pause();
    void playPause();
    void stop();
    void next();
    void previous();
    // Moves by `seconds` from the current position (within the item), or to `seconds`.
    void seekBy(double seconds);
    void setPosition(double seconds);

Q_SIGNALS:
    void playerChanged();
    void metadataChanged();
    void capabilitiesChanged();
    void nextRequested();
    void previousRequested();
    void stopRequested();
    void volumeStepRequested(int step);

private:
    QPointer<MpvPlayer> m_player;
    QString m_itemId;
    QString m_title;
    QString m_artUrl;
    bool m_canGoNext = false;
    bool m_canGoPrevious = false;
    bool m_seekable = false;
    ScreenSaverInhibitor m_inhibitor;
};
