/*
 * Runs the MPRIS2 service as one process-wide object. It tracks the open MediaSessions and exports
 * the adaptors on the session bus while at least one of them exists. add and remove update the
 * list and call follow, which rewires connections to the last session and its player so that their
 * changes reach announce. announce sends only the properties that differ from the last ones sent.
 * watchPosition compares each position report with the time played, to detect jumps and emit
 * Seeked.
 */
#include "platform/media/mpris_service.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcMedia)

namespace {

const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
const QString kTrackPrefix = QStringLiteral("/org/zentrova/Zentrova/item/");
const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
// RequestName: fail rather than queue behind another owner; its answers for "now ours".
constexpr uint kDoNotQueue = 4;
constexpr uint kPrimaryOwner = 1;
constexpr uint kAlreadyOwner = 4;
constexpr double kMicroseconds = 1e6;
// A position that moves further than playback explains is a seek.
constexpr double kSeekSlack = 1.0;

QDBusMessage busCall(const QString &method, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, method);
    message.setArguments(arguments);
    return message;
}

} // namespace

MprisService *MprisService::instance()
{
    static MprisService *service = new MprisService;
    return service;
}

MprisService::MprisService()
    : m_player(new MprisPlayerAdaptor(this))
{
    new MprisRootAdaptor(this);
}

void MprisService::add(MediaSession *session)
{
    // A new session goes to the end of the list, which makes it the one session() returns and the
    // one the bus drives.
    m_sessions.append(session);
    follow();
    if (!m_registered)
        registerOnBus();
}

void MprisService::remove(MediaSession *session)
{
    // Entries whose object is already gone are dropped as well, so after each removal the list
    // holds only live sessions.
    m_sessions.removeIf([session](const QPointer<MediaSession> &held) { return !held || held == session; });
    follow();
    // The object and name are withdrawn only when no session is left; closing one of two pages
    // keeps the service, which now follows the other page.
    if (m_sessions.isEmpty() && m_registered)
        unregisterFromBus();
}

void MprisService::follow()
{
    MediaSession *current = session();
    // Connections are rebuilt only when the followed session changes. playerChanged calls follow
    // again, so a player set later is picked up by the second block.
    if (m_followed != current) {
        if (m_followed)
            disconnect(m_followed, nullptr, this, nullptr);
        m_followed = current;
        if (current) {
            connect(current, &MediaSession::metadataChanged, this, &MprisService::announce);
            connect(current, &MediaSession::capabilitiesChanged, this, &MprisService::announce);
            connect(current, &MediaSession::playerChanged, this, &MprisService::follow);
        }
    }
    MpvPlayer *player = current ? current->player() : nullptr;
    if (m_followedPlayer != player) {
        if (m_followedPlayer)
            disconnect(m_followedPlayer, nullptr, this, nullptr);
        m_followedPlayer = player;
        if (player) {
            for (auto signal : {&MpvPlayer::playingChanged, &MpvPlayer::durationChanged, &MpvPlayer::volumeChanged,
                                &MpvPlayer::playlistCountChanged})
                connect(player, signal, this, &MprisService::announce);
            // Restarting the clock on each play or pause change makes the time counted as playing
            // start at that change.
            connect(player, &MpvPlayer::playingChanged, this, [this] { m_sinceLastPosition.restart(); });
            connect(player, &MpvPlayer::positionChanged, this, &MprisService::watchPosition);
            m_lastPosition = player->position();
            m_sinceLastPosition.start();
        }
    }
    announce();
}

void MprisService::registerOnBus()
{
    // Marked as registered first, so a remove that arrives while the name request is pending is
    // seen by its reply handler.
    m_registered = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) {
        qCWarning(lcMedia).noquote() << "Error offering MPRIS: " + bus.lastError().message();
        return;
    }
    requestName(kBusName, false);
}

// The name is asked for without waiting: the interface thread never blocks on the bus.
// When another instance holds the usual name, this one takes a name of its own, as MPRIS
// allows.
void MprisService::requestName(const QString &name, bool lastTry)
{
    auto *watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(busCall(QStringLiteral("RequestName"), {name, kDoNotQueue})), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, name, lastTry] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        // A missing or error reply carries no argument; it reads as 0, which matches neither
        // success code.
        const uint answer = reply.arguments().value(0).toUInt();
        if (!m_registered) {
            // Every page closed while the name was asked for.
            QDBusConnection::sessionBus().send(busCall(QStringLiteral("ReleaseName"), {name}));
            return;
        }
        if (reply.type() == QDBusMessage::ReplyMessage && (answer == kPrimaryOwner || answer == kAlreadyOwner)) {
            m_busName = name;
            emit busNameChanged();
        } else if (!lastTry) {
            // The fallback appends the process id: pid 4242 gives kBusName followed by
            // ".instance4242". lastTry prevents a third attempt.
            requestName(kBusName + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid()),
                        true);
        } else {
            qCWarning(lcMedia).noquote() << "Error offering MPRIS: no bus name";
        }
    });
}

void MprisService::unregisterFromBus()
{
    m_registered = false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(kObjectPath);
    // The name is released only if one was won. While a request is still pending, its reply
    // handler releases the name instead, because m_registered is now false.
    if (!m_busName.isEmpty()) {
        bus.send(busCall(QStringLiteral("ReleaseName"), {m_busName}));
        m_busName.clear();
        emit busNameChanged();
    }
    m_announced.clear();
}

QString MprisService::trackId() const
{
    const MediaSession *current = session();
    if (!current || current->itemId().isEmpty())
        return kNoTrack;
    // Object path elements allow only letters, digits and underscores, so any other character
    // becomes an underscore: item id "ab-12.x" ends the path with "item/ab_12_x".
    static const QRegularExpression notPathCharacter(QStringLiteral("[^A-Za-z0-9_]"));
    return kTrackPrefix + QString(current->itemId()).replace(notPathCharacter, QStringLiteral("_"));
}

QVariantMap MprisService::playerProperties() const
{
    const MediaSession *current = session();
    const MpvPlayer *player = current ? current->player() : nullptr;
    QVariantMap metadata{{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId()))}};
    if (current && !current->title().isEmpty())
        metadata.insert(QStringLiteral("xesam:title"), current->title());
    // Panels leave pictures out, or send texts such as "null" in their place.
    const QUrl art(current ? current->artUrl() : QString());
    if (art.isValid() && (art.scheme() == u"http" || art.scheme() == u"https" || art.scheme() == u"file"))
        metadata.insert(QStringLiteral("mpris:artUrl"), art.toString());
    // The length is given only when seeking is possible, which already requires a known positive
    // duration: 90.5 s becomes 90500000.
    if (current && current->canSeek())
        metadata.insert(QStringLiteral("mpris:length"), qlonglong(std::llround(player->duration() * kMicroseconds)));

    // A player that has something in its playlist but is not playing is Paused; no player, or an
    // empty playlist, reads Stopped.
    QString status = QStringLiteral("Stopped");
    if (player && player->playing())
        status = QStringLiteral("Playing");
    else if (player && player->playlistCount() > 0)
        status = QStringLiteral("Paused");
    // Volume maps the player's 0–100 scale onto 0.0–1.0, so 65 becomes 0.65. Play and pause are
    // offered whenever a player exists.
    return {
        {QStringLiteral("PlaybackStatus"), status},
        {QStringLiteral("Metadata"), metadata},
        {QStringLiteral("Volume"), player ? player->volume() / 100.0 : 0.0},
        {QStringLiteral("CanGoNext"), current && current->canGoNext()},
        {QStringLiteral("CanGoPrevious"), current && current->canGoPrevious()},
        {QStringLiteral("CanPlay"), player != nullptr},
        {QStringLiteral("CanPause"), player != nullptr},
        {QStringLiteral("CanSeek"), current && current->canSeek()},
    };
}

qlonglong MprisService::position() const
{
    const MediaSession *current = session();
    const MpvPlayer *player = current ? current->player() : nullptr;
    return player ? qlonglong(std::llround(player->position() * kMicroseconds)) : 0;
}

void MprisService::setVolume(double volume)
{
    MediaSession *current = session();
    // The value is clamped to 0.0–1.0 before scaling: 1.3 becomes 100, and 0.456 rounds to 46.
    if (current && current->player())
        current->player()->setVolume(int(std::lround(std::clamp(volume, 0.0, 1.0) * 100)));
}

void MprisService::seek(qlonglong offsetMicroseconds)
{
    // Microseconds become seconds, so -5000000 seeks back 5 s; the session itself refuses when it
    // cannot seek.
    if (MediaSession *current = session())
        current->seekBy(double(offsetMicroseconds) / kMicroseconds);
}

void MprisService::setPosition(const QString &track, qlonglong positionMicroseconds)
{
    // A request for another item than the one playing now is stale.
    MediaSession *current = session();
    if (current && track == trackId())
        current->setPosition(double(positionMicroseconds) / kMicroseconds);
}

// Tells the bus what changed since the last announcement (Position is read, not announced).
void MprisService::announce()
{
    if (!m_registered)
        return;
    const QVariantMap now = playerProperties();
    QVariantMap changed;
    // A key missing from the last announcement compares as an invalid QVariant, so after
    // registration every property counts as changed.
    for (auto it = now.begin(); it != now.end(); ++it) {
        if (m_announced.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    m_announced = now;
    if (changed.isEmpty())
        return;
    QDBusMessage message = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("PropertiesChanged"));
    message << kPlayerInterface << changed << QStringList();
    QDBusConnection::sessionBus().send(message);
}

void MprisService::watchPosition()
{
    const MpvPlayer *player = m_followedPlayer;
    const double now = player->position();
    // Playback explains a move forward by the time it has been playing, nothing more.
    const double played = player->playing() ? double(m_sinceLastPosition.restart()) / 1000.0 : 0.0;
    // While the player is paused, the clock restarts at each report, so time spent paused never
    // counts as playback.
    if (!player->playing())
        m_sinceLastPosition.restart();
    // A jump is a move backwards past the slack, or forwards past the played time plus the slack.
    // With a last position of 100 s and 2 s of play, a report at 102.5 s is normal, while 104 s is
    // a seek.
    const bool jumped = now < m_lastPosition - kSeekSlack || now > m_lastPosition + played + kSeekSlack;
    m_lastPosition = now;
    // Seeked is emitted only for an item that can seek, so live channels never report jumps.
    if (jumped && m_followed && m_followed->canSeek())
        emit m_player->Seeked(qlonglong(std::llround(now * kMicroseconds)));
}
