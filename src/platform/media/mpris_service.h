#pragma once

#include "platform/media/media_session.h"
#include "platform/media/mpris_adaptors.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

// The MPRIS2 media-player service on the session bus, so that desktop widgets, media keys
// the desktop grabs and remote controls of the desktop drive playback. It exists while a
// player page is open: the bus name is held while at least one MediaSession lives, and the
// session created last (the page on top) is the one shown and driven. Changes are announced
// with PropertiesChanged; a jump of the position with Seeked.
class MprisService : public QObject
{
    Q_OBJECT

public:
    static inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
    static inline const QString kBusName = QStringLiteral("org.mpris.MediaPlayer2.zentrova");
    static inline const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
    // The launcher's name without ".desktop"; also the AppStream id.
    static inline const QString kDesktopEntry = QStringLiteral("org.zentrova.Zentrova");

    static MprisService *instance();

    void add(MediaSession *session);
    void remove(MediaSession *session);
    MediaSession *session() const { return m_sessions.isEmpty() ? nullptr : m_sessions.constLast().data(); }
    // The name held on the bus; empty while there is none.
    QString busName() const { return m_busName; }

    // The player interface's values, read by its D-Bus face.
    QVariantMap playerProperties() const;
    qlonglong position() const;
    void setVolume(double volume);
    void seek(qlonglong offsetMicroseconds);
    void setPosition(const QString &trackId, qlonglong positionMicroseconds);

Q_SIGNALS:
    void busNameChanged();

private:
    MprisService();

    void follow();
    void registerOnBus();
    void unregisterFromBus();
    void requestName(const QString &name, bool lastTry);
    void announce();
    void watchPosition();
    QString trackId() const;

    MprisPlayerAdaptor *m_player;
    QList<QPointer<MediaSession>> m_sessions;
    QPointer<MediaSession> m_followed;
    QPointer<MpvPlayer> m_followedPlayer;
    bool m_registered = false;
    QString m_busName;
    QVariantMap m_announced;
    double m_lastPosition = 0;
    QElapsedTimer m_sinceLastPosition;
};
