/*
 * Plays a trailer through a given MpvPlayer. start() checks the player and the id, sets kFormat as
 * the player's web-page format choice, and opens the address built by address(). Any error signal
 * from the player sets failed, which start() clears first.
 */
#include "presentation/widgets/movie/youtube_trailer.h"

#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcTrailer, "zentrova.trailer")

const QString YoutubeTrailer::kFormat = QStringLiteral(
    "best[height=1080]/bestvideo[height=1080]+bestaudio/best[height=720]/bestvideo[height=720]+bestaudio/"
    "best[height=360]/bestvideo[height=360]+bestaudio/best");

YoutubeTrailer::YoutubeTrailer(QObject *parent)
    : QObject(parent)
{}

QString YoutubeTrailer::address(const QString &trailerId)
{
    const QString id = trailerId.trimmed();
    // A full http or https address is used unchanged. Anything else is percent-encoded into the v
    // parameter, so a character such as & cannot add query parameters.
    if (id.startsWith(QLatin1String("https://")) || id.startsWith(QLatin1String("http://")))
        return id;
    return QStringLiteral("https://www.youtube.com/watch?v=") + QString::fromUtf8(QUrl::toPercentEncoding(id));
}

void YoutubeTrailer::setPlayer(MpvPlayer *player)
{
    if (m_player == player)
        return;
    // The old player's connections to this object are dropped, so its errors no longer set failed.
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (m_player) {
        connect(m_player, &MpvPlayer::error, this, [this](const QString &message) {
            qCDebug(lcTrailer).noquote() << QStringLiteral("Trailer error: ") + message;
            setFailed(true);
        });
    }
    Q_EMIT playerChanged();
}

void YoutubeTrailer::setTrailerId(const QString &trailerId)
{
    if (m_trailerId == trailerId)
        return;
    // Setting an id does not start playback; start() must be called.
    m_trailerId = trailerId;
    Q_EMIT trailerIdChanged();
}

void YoutubeTrailer::start()
{
    // Cleared first, so a failure on a repeated start emits failedChanged again.
    setFailed(false);
    if (!m_player || !m_player->isValid() || m_trailerId.trimmed().isEmpty()) {
        setFailed(true);
        return;
    }
    qCDebug(lcTrailer).noquote() << QStringLiteral("Trailer: ") + m_trailerId;
    // The format choice is set before open so that it applies to this address.
    m_player->useWebPages(kFormat);
    m_player->open(address(m_trailerId));
}

void YoutubeTrailer::setFailed(bool failed)
{
    if (m_failed == failed)
        return;
    m_failed = failed;
    Q_EMIT failedChanged();
}
