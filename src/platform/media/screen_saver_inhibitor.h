#pragma once

#include "platform/media/mpv_player.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

// Keeps the screen saver and sleep away while a player plays: asks the session's
// org.freedesktop.ScreenSaver service to inhibit when playback starts, or the desktop portal
// where that service cannot be reached (inside a sandbox), and lets go on pause, stop, an
// error, or when the inhibitor goes. Every call is asynchronous; a hold granted after it is
// no longer wanted is released at once.
class ScreenSaverInhibitor : public QObject
{
    Q_OBJECT

public:
    explicit ScreenSaverInhibitor(QObject *parent = nullptr);
    ~ScreenSaverInhibitor() override;

    void setPlayer(MpvPlayer *player);
    // A hold has been granted and not yet released.
    bool inhibited() const { return m_hold.has_value(); }

Q_SIGNALS:
    void inhibitedChanged();

private:
    // What the service handed out: a ScreenSaver cookie, or a portal request handle.
    struct Hold
    {
        uint cookie = 0;
        QString portalHandle;
    };

    void update();
    void askScreenSaver();
    void askPortal();
    void granted(const Hold &hold);
    void refused();
    static void release(const Hold &hold);

    QPointer<MpvPlayer> m_player;
    std::optional<Hold> m_hold;
    bool m_asking = false;
};
