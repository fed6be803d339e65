#pragma once

#include "platform/media/mpv_player.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// A YouTube trailer played by a player of our own: mpv resolves the page through yt-dlp,
// preferring 1080, 720 and then 360 lines. `failed` is set when it cannot be played (no
// trailer, no network, no such video).
class YoutubeTrailer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId NOTIFY trailerIdChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)

public:
    // yt-dlp's format choice: each height as one stream, or video and audio joined.
    static const QString kFormat;

    explicit YoutubeTrailer(QObject *parent = nullptr);

    // The page of a trailer id; an address given whole stays as it is.
    static QString address(const QString &trailerId);

    MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);
    QString trailerId() const { return m_trailerId; }
    void setTrailerId(const QString &trailerId);
    bool failed() const { return m_failed; }

    // Starts the trailer at once, from its beginning.
    Q_INVOKABLE void start();

Q_SIGNALS:
    void playerChanged();
    void trailerIdChanged();
    void failedChanged();

private:
    void setFailed(bool failed);

    QPointer<MpvPlayer> m_player;
    QString m_trailerId;
    bool m_failed = false;
};
