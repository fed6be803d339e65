// What the player pages show the desktop, on the test's private session bus, with real
// libmpv against the local panel: the screen saver held exactly while video plays (a fake
// ScreenSaver service, then a fake portal), and the MPRIS2 service driven by D-Bus calls
// from another connection, as a desktop widget would.
#include "full_video_live_controller.h"
#include "full_video_movie_controller.h"
#include "full_video_serie_controller.h"
#include "platform/media/mpris_service.h"
#include "repository/api/iptv.h"
#include "repository/models/video_player.h"
#include "support/page_stage.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Two more connections to the same session bus: one hosts the fake desktop services, the other
// calls as a desktop widget. Both are opened in initTestCase.
const QString kDesktopBus = QStringLiteral("fake-desktop");
const QString kPeerBus = QStringLiteral("widget");
// The MPRIS root interface; the player interface comes from MprisService.
const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// A call from another connection, answered while this thread's events run (the service
// lives on this thread, so a blocking call would never be answered).
QDBusMessage callOn(const QString &connection, const QString &service, const QString &path, const QString &interface,
                    const QString &method, const QVariantList &arguments = {})
{
    // The call is sent without blocking. The spy's wait spins this thread's event loop, so the
    // service living here can answer while the test waits.
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    QDBusPendingCall pending = QDBusConnection(connection).asyncCall(message);
    QDBusPendingCallWatcher watcher(pending);
    QSignalSpy done(&watcher, &QDBusPendingCallWatcher::finished);
    // A reply can already be in by the time the watcher exists; only then is the wait skipped.
    // After 5 s the test stops waiting and returns whatever the pending call holds.
    if (!watcher.isFinished())
        done.wait(5000);
    return pending.reply();
}

QDBusMessage mpris(const QString &method, const QVariantList &arguments = {})
{
    // Every player method goes to the same bus name and object path, on the widget connection.
    return callOn(kPeerBus, MprisService::kBusName, MprisService::kObjectPath, MprisService::kPlayerInterface, method,
                  arguments);
}

QVariantMap properties(const QString &interface)
{
    // GetAll returns a{sv} wrapped in a QDBusArgument; qdbus_cast unpacks it, and an error reply
    // gives an empty map.
    const QDBusMessage reply = callOn(kPeerBus, MprisService::kBusName, MprisService::kObjectPath, kProperties,
                                      QStringLiteral("GetAll"), {interface});
    return qdbus_cast<QVariantMap>(reply.arguments().value(0));
}

QVariant playerProperty(const QString &name)
{
    return properties(MprisService::kPlayerInterface).value(name);
}

QVariantMap metadata()
{
    // Metadata is itself an a{sv} inside the property map, so it needs a second cast.
    return qdbus_cast<QVariantMap>(playerProperty(QStringLiteral("Metadata")));
}

bool mprisOnBus()
{
    // Asks the bus daemon whether any connection owns the player's name; it is true only while a
    // page publishes the service.
    const QDBusMessage reply = callOn(kPeerBus, QStringLiteral("org.freedesktop.DBus"),
                                      QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
                                      QStringLiteral("NameHasOwner"), {MprisService::kBusName});
    return reply.arguments().value(0).toBool();
}

qlonglong micro(double seconds)
{
    // MPRIS positions and lengths are in microseconds: 30 s gives 30000000 and -10 s gives
    // -10000000. llround rounds fractional seconds to the nearest microsecond.
    return qlonglong(std::llround(seconds * 1e6));
}

} // namespace

// The desktop's screen saver as GNOME and KDE offer it: a cookie per hold, handed back.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    // held lists the cookies not yet handed back; callers has one "application|reason" entry per
    // Inhibit call and never shrinks.
    QList<uint> held;
    QStringList callers;

public Q_SLOTS:
    // Each hold gets the next cookie, 7 first, then 8, and so on, so cookies are never reused.
    uint Inhibit(const QString &application, const QString &reason)
    {
        callers << application + QLatin1Char('|') + reason;
        held << m_next;
        return m_next++;
    }
    // Only one matching cookie is removed; an unknown cookie changes nothing.
    void UnInhibit(uint cookie) { held.removeOne(cookie); }

private:
    uint m_next = 7;
};

// The desktop portal's Inhibit: a request object per hold, closed to release it.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")

public:
    // held lists the request paths not yet closed; flags keeps the flag word of every Inhibit
    // call, in order, and is never trimmed.
    QStringList held;
    QList<uint> flags;

public Q_SLOTS:
    QDBusObjectPath Inhibit(const QString &window, uint what, const QVariantMap &options);
};

class FakePortalRequest : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    // Parented to the portal, so requests are deleted together with it.
    FakePortalRequest(FakePortal *portal, const QString &path)
        : QObject(portal)
        , m_portal(portal)
        , m_path(path)
    {}

public Q_SLOTS:
    // Closing releases the hold by removing this request's path from the portal's list.
    void Close() { m_portal->held.removeOne(m_path); }

private:
    FakePortal *m_portal;
    QString m_path;
};

QDBusObjectPath FakePortal::Inhibit(const QString &, uint what, const QVariantMap &)
{
    // flags only grows, so its size numbers each request uniquely, h0, h1 and so on, even after
    // earlier ones are closed.
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/fake/h%1").arg(flags.size());
    flags << what;
    held << path;
    // Each request is exported on the desktop connection so the player can call Close on it later.
    QDBusConnection(kDesktopBus)
        .registerObject(path, new FakePortalRequest(this, path), QDBusConnection::ExportAllSlots);
    return QDBusObjectPath(path);
}

// What a desktop widget hears: PropertiesChanged of the player interface, and Seeked.
class WidgetEars : public QObject
{
    Q_OBJECT

public:
    // changes holds the changed-property maps of the player interface only; seeks holds every
    // Seeked position, in microseconds.
    QList<QVariantMap> changes;
    QList<qlonglong> seeks;

    // Whether some announcement gave `name` this value.
    bool heard(const QString &name, const QVariant &value) const
    {
        for (const QVariantMap &change : changes) {
            if (change.contains(name) && change.value(name) == value)
                return true;
        }
        return false;
    }
    bool heardTitle(const QString &title) const
    {
        // The title sits inside the Metadata map, so each announcement's Metadata is unpacked
        // first.
        for (const QVariantMap &change : changes) {
            if (qdbus_cast<QVariantMap>(change.value(QStringLiteral("Metadata"))).value(QStringLiteral("xesam:title"))
                == title)
                return true;
        }
        return false;
    }

public Q_SLOTS:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        // Changes announced for the root interface are dropped.
        if (interface == MprisService::kPlayerInterface)
            changes << changed;
    }
    void seeked(qlonglong position) { seeks << position; }
};

class TestMediaSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelFixture> m_panel;

    // Builds a movie with id, name and poster filled in, which are the fields the metadata checks
    // compare, in mkv format.
    static ChannelMovie movie(int id)
    {
        ChannelMovie film;
        film.stream_id = QString::number(id);
        film.name = QStringLiteral("Film %1").arg(id);
        film.stream_icon = QStringLiteral("http://127.0.0.1/posters/%1.png").arg(id);
        film.container_extension = QStringLiteral("mkv");
        return film;
    }
    // Channels get stream ids 1 to count and names "Channel 1" onwards, so index i plays stream i
    // + 1.
    static QList<ChannelLive> channels(int count)
    {
        QList<ChannelLive> list;
        for (int i = 0; i < count; ++i) {
            ChannelLive live;
            live.stream_id = QString::number(i + 1);
            live.name = QStringLiteral("Channel %1").arg(i + 1);
            list << live;
        }
        return list;
    }
    static QDBusConnection desktop() { return QDBusConnection(kDesktopBus); }

private Q_SLOTS:
    void initTestCase()
    {
        // The fake services must not reach the user's real desktop, so the case refuses to run
        // outside a private session bus.
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run inside dbus-run-session");
        // Called before any page is shown.
        MpvPlayer::prepareGraphics();
        useFreshDataDirectory();
        PanelFixture::Options options;
        // The panel also serves media, so libmpv really plays the movie and episode streams.
        options.media = true;
        m_panel = std::make_unique<PanelFixture>(options);
        // Stores an account pointing at this panel, which the pages use to build stream addresses.
        saveActiveAccountFor(*m_panel);
        // Named connections are reached again later through QDBusConnection(name).
        QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kDesktopBus).isConnected());
        QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kPeerBus).isConnected());
    }
    void cleanupTestCase()
    {
        // Connections are closed before the panel stops.
        QDBusConnection::disconnectFromBus(kDesktopBus);
        QDBusConnection::disconnectFromBus(kPeerBus);
        m_panel.reset();
    }

    // Playing holds the screen saver; pausing, stopping, a broken stream and closing the
    // page each hand the hold back, and every hold is handed back in the end.
    void screenSaverHeldExactlyWhilePlaying()
    {
        FakeScreenSaver saver;
        // The fake is published under the standard ScreenSaver name, so the app finds it like a
        // real desktop service.
        QVERIFY(desktop().registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                                         QDBusConnection::ExportAllSlots));
        QVERIFY(desktop().registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        {
            PageStage stage(QStringLiteral("FullVideoMoviePage.qml"), QVariant::fromValue(movie(100002)),
                            QSize(1000, 600));
            QVERIFY(stage.show());
            QVERIFY(waitFrame(stage.player));
            // The hold arrives asynchronously once a frame is shown, hence QTRY.
            QTRY_COMPARE(saver.held.size(), 1);
            // The application argument of the first hold is the app's own name.
            QVERIFY(saver.callers.first().startsWith(QCoreApplication::applicationName() + QLatin1Char('|')));

            stage.player->pause();
            QTRY_VERIFY(saver.held.isEmpty());
            stage.player->play();
            QTRY_COMPARE(saver.held.size(), 1);
            stage.player->stop();
            QTRY_VERIFY(saver.held.isEmpty());

            QSignalSpy error(stage.player, &MpvPlayer::error);
            // An address with nothing serving it, so opening fails and the player reports an
            // error.
            stage.player->open(QStringLiteral("http://127.0.0.1:9/gone.mkv"));
            QVERIFY(error.wait(kPlayTimeout));
            QTRY_VERIFY(saver.held.isEmpty());
            QVERIFY(!stage.player->playing());

            // Reopens the page's real stream after the error, to show a hold is taken again.
            stage.player->open(stage.controller<FullVideoMovieController>()->openedAddresses().first());
            QVERIFY(waitFrame(stage.player));
            QTRY_COMPARE(saver.held.size(), 1);
        }
        // Leaving the scope destroys the page, and that alone hands back the last hold.
        QTRY_VERIFY(saver.held.isEmpty());
        // At least three holds were taken: first playback, play after pause, and the reopened
        // stream.
        QVERIFY(saver.callers.size() >= 3);
        // Both are removed so the next test sees no ScreenSaver service and the app falls back to
        // the portal.
        desktop().unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        desktop().unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
    }

    // Without a ScreenSaver service (a sandbox), the portal holds idling and suspending off.
    void portalStandsInForAMissingScreenSaver()
    {
        FakePortal portal;
        QVERIFY(desktop().registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                         QDBusConnection::ExportAllSlots));
        QVERIFY(desktop().registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        {
            PageStage stage(QStringLiteral("FullVideoMoviePage.qml"), QVariant::fromValue(movie(100003)),
                            QSize(1000, 600));
            QVERIFY(stage.show());
            QVERIFY(waitFrame(stage.player));
            QTRY_COMPARE(portal.held.size(), 1);
            // The exact flag word sent for the idle and suspend holds the comment above names.
            QCOMPARE(portal.flags.first(), 4u | 8u);
            stage.player->pause();
            QTRY_VERIFY(portal.held.isEmpty());
            stage.player->play();
            QTRY_COMPARE(portal.held.size(), 1);
        }
        QTRY_VERIFY(portal.held.isEmpty());
        desktop().unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        // UnregisterTree also removes every request object exported below this path.
        desktop().unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"), QDBusConnection::UnregisterTree);
    }

    // The movie page as an MPRIS player: who it is, what plays, play and pause, seeking by
    // offset and to a position of the current item only, volume, and Stop leaving the page.
    // The service is there only while the page is open.
    void mprisDrivesTheMoviePage()
    {
        // Before any page is open, nobody owns the player's name.
        QVERIFY(!mprisOnBus());
        WidgetEars ears;
        // An empty service matches signals from any sender on that path, which includes the
        // player's name once it appears.
        QVERIFY(QDBusConnection(kPeerBus).connect(QString(), MprisService::kObjectPath, kProperties,
                                                  QStringLiteral("PropertiesChanged"), &ears,
                                                  SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
        QVERIFY(QDBusConnection(kPeerBus).connect(QString(), MprisService::kObjectPath, MprisService::kPlayerInterface,
                                                  QStringLiteral("Seeked"), &ears, SLOT(seeked(qlonglong))));
        {
            PageStage stage(QStringLiteral("FullVideoMoviePage.qml"), QVariant::fromValue(movie(100004)),
                            QSize(1000, 600));
            // The page comes from QML, so its signal is looked up by name.
            QSignalSpy closed(stage.page, SIGNAL(closed()));
            QVERIFY(stage.show());
            QVERIFY(waitFrame(stage.player));
            QTRY_VERIFY(mprisOnBus());

            const QVariantMap root = properties(kRootInterface);
            QCOMPARE(root.value(QStringLiteral("Identity")).toString(), QStringLiteral("Zentrova"));
            QCOMPARE(root.value(QStringLiteral("DesktopEntry")).toString(), QStringLiteral("org.zentrova.Zentrova"));
            QCOMPARE(root.value(QStringLiteral("CanQuit")).toBool(), false);

            QTRY_VERIFY(playerProperty(QStringLiteral("CanSeek")).toBool());
            QTRY_COMPARE(playerProperty(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
            const QVariantMap item = metadata();
            // The track id is an object path; it is kept so SetPosition can name the current item.
            const QString track = qvariant_cast<QDBusObjectPath>(item.value(QStringLiteral("mpris:trackid"))).path();
            QCOMPARE(track, QStringLiteral("/org/zentrova/Zentrova/item/100004"));
            QCOMPARE(item.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Film 100004"));
            QCOMPARE(item.value(QStringLiteral("mpris:artUrl")).toString(),
                     QStringLiteral("http://127.0.0.1/posters/100004.png"));
            // The length is the player's duration converted to microseconds.
            QCOMPARE(item.value(QStringLiteral("mpris:length")).toLongLong(), micro(stage.player->duration()));
            // A single movie has neither a next nor a previous item.
            QCOMPARE(playerProperty(QStringLiteral("CanGoNext")).toBool(), false);
            QCOMPARE(playerProperty(QStringLiteral("CanGoPrevious")).toBool(), false);

            mpris(QStringLiteral("Pause"));
            QTRY_VERIFY(!stage.player->playing());
            QTRY_VERIFY(ears.heard(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")));
            mpris(QStringLiteral("PlayPause"));
            QTRY_VERIFY(stage.player->playing());
            QTRY_VERIFY(ears.heard(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")));
            mpris(QStringLiteral("Pause"));
            QTRY_VERIFY(!stage.player->playing());
            mpris(QStringLiteral("Play"));
            QTRY_VERIFY(stage.player->playing());

            // SetPosition jumps to 30 s; the window of up to 32 s allows for playback continuing
            // before the check runs.
            mpris(QStringLiteral("SetPosition"), {QVariant::fromValue(QDBusObjectPath(track)), micro(30)});
            QTRY_VERIFY(stage.player->position() >= 30 && stage.player->position() < 32);
            QTRY_VERIFY(!ears.seeks.isEmpty());
            // The Seeked signal reports the new position to within one second.
            QVERIFY(std::abs(ears.seeks.last() - micro(30)) < micro(1));
            QVERIFY(std::abs(playerProperty(QStringLiteral("Position")).toLongLong() - micro(30)) < micro(2));
            // Seek is relative: -10 s from about 30 s lands between 20 and 23.
            mpris(QStringLiteral("Seek"), {micro(-10)});
            QTRY_VERIFY(stage.player->position() >= 20 && stage.player->position() < 23);
            // A position for another item is stale: nothing moves.
            mpris(QStringLiteral("SetPosition"),
                  {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/zentrova/Zentrova/item/1"))), micro(2)});
            // A short wait gives a wrong jump time to happen before the position is checked.
            QTest::qWait(500);
            QVERIFY(stage.player->position() >= 20);

            // Properties.Set takes its value as a variant, so the volume is wrapped in
            // QDBusVariant.
            const QDBusMessage set = callOn(
                kPeerBus, MprisService::kBusName, MprisService::kObjectPath, kProperties, QStringLiteral("Set"),
                {MprisService::kPlayerInterface, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(0.5))});
            QCOMPARE(set.type(), QDBusMessage::ReplyMessage);
            // The MPRIS volume 0.5 becomes 50 on the player's scale, and the change is announced
            // back as 0.5.
            QTRY_COMPARE(stage.player->volume(), 50);
            QTRY_VERIFY(ears.heard(QStringLiteral("Volume"), 0.5));

            mpris(QStringLiteral("Stop"));
            // Stop closes the page instead of only stopping playback.
            QTRY_COMPARE(closed.count(), 1);
        }
        // The name is released once the page is gone.
        QTRY_VERIFY(!mprisOnBus());
    }

    // Next and Previous move through the season's episodes on the episode page and through
    // the channels on the live page; what the widget shows follows. Live channels do not seek.
    void mprisMovesThroughEpisodesAndChannels()
    {
        WidgetEars ears;
        QVERIFY(QDBusConnection(kPeerBus).connect(QString(), MprisService::kObjectPath, kProperties,
                                                  QStringLiteral("PropertiesChanged"), &ears,
                                                  SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
        IpTvApi api;
        // Episodes come from the panel's series 1. The first key of the episode map gives the
        // season, and playback starts at its first episode.
        std::optional<SerieDetails> details = QCoro::waitFor(api.getSerieDetails(QStringLiteral("1")));
        QVERIFY(details && details->episodes && !details->episodes->isEmpty());
        VideoSerieModel season;
        season.details = *details;
        season.season = details->episodes->keys().first().toInt();
        season.episodeIndex = 0;
        {
            PageStage stage(QStringLiteral("FullVideoSeriePage.qml"), QVariant::fromValue(season), QSize(1000, 600));
            QVERIFY(stage.show());
            QVERIFY(waitFrame(stage.player));
            auto *controller = stage.controller<FullVideoSerieController>();
            // Next needs at least two episodes to have somewhere to go.
            QVERIFY(controller->episodeCount() >= 2);
            QTRY_VERIFY(mprisOnBus());
            QCOMPARE(playerProperty(QStringLiteral("CanGoNext")).toBool(), true);
            QCOMPARE(playerProperty(QStringLiteral("CanGoPrevious")).toBool(), false);
            QCOMPARE(metadata().value(QStringLiteral("xesam:title")).toString(), controller->title());

            mpris(QStringLiteral("Next"));
            QTRY_COMPARE(controller->episodeIndex(), 1);
            // The player's playlist position follows the controller's episode index.
            QTRY_COMPARE(stage.player->playlistIndex(), 1);
            QTRY_VERIFY(ears.heardTitle(controller->title()));
            // After moving to episode 1, Previous becomes possible, and that is announced.
            QTRY_VERIFY(ears.heard(QStringLiteral("CanGoPrevious"), true));
            mpris(QStringLiteral("Previous"));
            QTRY_COMPARE(controller->episodeIndex(), 0);
            // Nothing before the first episode.
            mpris(QStringLiteral("Previous"));
            // Waits for any wrong move to show before the index is checked.
            QTest::qWait(300);
            QCOMPARE(controller->episodeIndex(), 0);
        }
        {
            VideoLiveModel live;
            // Three channels, starting at the first.
            live.startIndex = 0;
            live.channels = channels(3);
            PageStage stage(QStringLiteral("FullVideoLivePage.qml"), QVariant::fromValue(live), QSize(1000, 600));
            QVERIFY(stage.show());
            QVERIFY(waitFrame(stage.player));
            auto *controller = stage.controller<FullVideoLiveController>();
            QTRY_VERIFY(mprisOnBus());
            // Live channels report that they cannot seek.
            QCOMPARE(playerProperty(QStringLiteral("CanSeek")).toBool(), false);
            mpris(QStringLiteral("Next"));
            QTRY_COMPARE(controller->indexVideo(), 1);
            QTRY_COMPARE(metadata().value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Channel 2"));
            const QString track
                = qvariant_cast<QDBusObjectPath>(metadata().value(QStringLiteral("mpris:trackid"))).path();
            // The item path ends in the channel's stream id, 2 for the second channel, as the
            // movie's path ends in its own id.
            QCOMPARE(track, QStringLiteral("/org/zentrova/Zentrova/item/2"));
            QCOMPARE(playerProperty(QStringLiteral("CanGoPrevious")).toBool(), true);
        }
        QTRY_VERIFY(!mprisOnBus());
    }
};

// Needs a GUI application because the pages render video frames.
QTEST_MAIN(TestMediaSession)
#include "tst_media_session.moc"
