/*
 * Keeps a screen-saver hold for as long as the player given to setPlayer() reports playing.
 * update() asks the ScreenSaver service first and falls back to the desktop portal when that call
 * fails. The answer arrives later through callAsync, and granted() keeps it as a Hold only if
 * playback still runs. m_asking stops a second request while one is outstanding. A Hold is
 * released through the service that granted it: a cookie for ScreenSaver, a request handle for the
 * portal.
 */
#include "platform/media/screen_saver_inhibitor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcMedia)

namespace {

const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kPortalRequest = QStringLiteral("org.freedesktop.portal.Request");
// The portal's flags: 4 suspending, 8 the session going idle (screen saver, blanking).
constexpr uint kPortalSuspendAndIdle = 4 | 8;

// Sends `message` and hands its reply to `done` on this thread, whatever became of the
// caller meanwhile.
void callAsync(const QDBusMessage &message, std::function<void(const QDBusMessage &)> done)
{
    // The watcher has no parent, deletes itself after the reply and is the context of the
    // connection, so done runs even when the caller is gone.
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, done = std::move(done)] {
        done(watcher->reply());
        watcher->deleteLater();
    });
}

QString reason()
{
    return QCoreApplication::translate("ScreenSaverInhibitor", "playing_video");
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QObject *parent)
    : QObject(parent)
{}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    // A hold still being asked for is released by the handler of its answer.
    if (m_hold)
        release(*m_hold);
}

void ScreenSaverInhibitor::setPlayer(MpvPlayer *player)
{
    if (m_player == player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (m_player)
        connect(m_player, &MpvPlayer::playingChanged, this, &ScreenSaverInhibitor::update);
    update();
}

void ScreenSaverInhibitor::update()
{
    const bool wanted = m_player && m_player->playing();
    // Only one request is outstanding at a time: playingChanged signals that arrive while it is
    // being answered start nothing, and granted() settles the outcome.
    if (wanted && !m_hold && !m_asking) {
        m_asking = true;
        askScreenSaver();
    } else if (!wanted && m_hold) {
        release(*m_hold);
        m_hold.reset();
        emit inhibitedChanged();
    }
}

void ScreenSaverInhibitor::askScreenSaver()
{
    QDBusMessage message = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                                          QStringLiteral("Inhibit"));
    message << QCoreApplication::applicationName() << reason();
    // The reply may come after the inhibitor is deleted, hence the QPointer; a hold granted then
    // is released at once through the static release().
    callAsync(message, [self = QPointer(this)](const QDBusMessage &reply) {
        const bool ok = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
        if (ok) {
            const Hold hold{reply.arguments().constFirst().toUInt(), {}};
            if (self)
                self->granted(hold);
            else
                release(hold);
        } else if (self) {
            // Sandboxed programs see no ScreenSaver service; the portal stands in for it.
            self->askPortal();
        }
    });
}

void ScreenSaverInhibitor::askPortal()
{
    QDBusMessage message = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalInhibit,
                                                          QStringLiteral("Inhibit"));
    // The arguments are an empty parent-window identifier, the suspend and idle flags, and the
    // reason in the options map; the reply is the object path of the request that stands for the
    // hold.
    message << QString() << kPortalSuspendAndIdle << QVariantMap{{QStringLiteral("reason"), reason()}};
    callAsync(message, [self = QPointer(this)](const QDBusMessage &reply) {
        const bool ok = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
        if (!ok) {
            if (self)
                self->refused();
            return;
        }
        const Hold hold{0, qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path()};
        if (self)
            self->granted(hold);
        else
            release(hold);
    });
}

void ScreenSaverInhibitor::granted(const Hold &hold)
{
    m_asking = false;
    if (!m_player || !m_player->playing()) {
        // Paused or stopped while the service answered.
        release(hold);
        update();
        return;
    }
    m_hold = hold;
    emit inhibitedChanged();
}

void ScreenSaverInhibitor::refused()
{
    // Clearing m_asking lets the next start of playback ask again.
    m_asking = false;
    // Desktops without either service refuse every time playback starts: said once.
    static bool told = false;
    // The flag is static and shared by all inhibitors, so the warning comes once per process.
    if (!told)
        qCWarning(lcMedia).noquote() << "Error inhibiting the screen saver: no ScreenSaver service or portal answered";
    told = true;
}

void ScreenSaverInhibitor::release(const Hold &hold)
{
    // An empty portal handle marks a ScreenSaver cookie, released with UnInhibit; otherwise the
    // portal request is closed.
    QDBusMessage message = hold.portalHandle.isEmpty()
        ? QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                         QStringLiteral("UnInhibit"))
        : QDBusMessage::createMethodCall(kPortalService, hold.portalHandle, kPortalRequest, QStringLiteral("Close"));
    if (hold.portalHandle.isEmpty())
        message << hold.cookie;
    // Sent without waiting for a reply, so release works from the destructor and from handlers
    // whose inhibitor is gone.
    QDBusConnection::sessionBus().send(message);
}
