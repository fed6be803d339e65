// The three player pages in a real window (Xvfb, Mesa OpenGL) with real libmpv, against the
// local panel over HTTP: what a user sees and does with keys and the mouse, and what the
// pages store and hand back. Screenshots go to $ZENTROVA_TEST_TMP/player-*.png.
#include "full_video_live_controller.h"
#include "full_video_movie_controller.h"
#include "full_video_serie_controller.h"
#include "helpers/toast.h"
#include "platform/media/mpv_player.h"
#include "platform/media/playback_exit.h"
#include "platform/window/remote_keys.h"
#include "player_overlay_controller.h"
#include "repository/api/iptv.h"
#include "repository/api/stream_address.h"
#include "repository/locale/watching_locale.h"
#include "repository/models/video_player.h"
#include "support/page_stage.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <csignal>
#include <memory>

namespace {

std::optional<WatchingModel> stored(const QString &id)
{
    return QCoro::waitFor(WatchingLocale::getWatchingModel(id));
}

} // namespace

class TestPlayerPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelFixture> m_panel;
    UserModel m_account;

    QList<ChannelLive> channels(int count) const
    {
        QList<ChannelLive> list;
        for (int i = 0; i < count; ++i) {
            ChannelLive live;
            live.stream_id = QString::number(i + 1);
            // The panel keeps an archive for channels at positions 1, 6, ... (ids 2, 7, ...).
            live.tv_archive_duration = QStringLiteral("7");
            if (i != 4)
                live.name = QStringLiteral("Channel %1").arg(i + 1);
            list << live;
        }
        return list;
    }
    ChannelMovie movie(int id) const
    {
        ChannelMovie film;
        film.stream_id = QString::number(id);
        film.name = QStringLiteral("Film %1").arg(id);
        film.container_extension = QStringLiteral("mkv");
        return film;
    }

private slots:
    void initTestCase()
    {
        MpvPlayer::prepareGraphics();
        RemoteKeys::install(); // the remote's Select and Back arrive as Return and Escape
        useFreshDataDirectory();
        PanelFixture::Options options;
        options.media = true;
        m_panel = std::make_unique<PanelFixture>(options);
        m_account = saveActiveAccountFor(*m_panel);
    }
    void cleanupTestCase() { m_panel.reset(); }

    // Opens on the third of ten channels; the panel, used with keys, switches to the
    // seventh; full screen takes one back; the second back closes with [6, channel 7].
    void liveOpensAtIndexAndPanelSwitches()
    {
        VideoLiveModel model;
        model.startIndex = 2;
        model.channels = channels(10);
        PageStage stage(QStringLiteral("FullVideoLivePage.qml"), QVariant::fromValue(model), QSize(1000, 600));
        QSignalSpy closed(stage.page, SIGNAL(closed(QVariant)));
        QVERIFY(stage.show());
        QVERIFY(waitFrame(stage.player));
        auto *controller = stage.controller<FullVideoLiveController>();
        QCOMPARE(stage.player->playlistCount(), 10);
        QCOMPARE(stage.player->playlistIndex(), 2);
        QCOMPARE(stage.item("liveTitle")->property("text").toString(), QStringLiteral("Channel 3"));
        // One time text for the whole list.
        const QStringList addresses = controller->openedAddresses();
        QCOMPARE(addresses.size(), 10);
        const QString time = addresses.first().section(QStringLiteral("?t="), 1);
        for (const QString &address : addresses)
            QCOMPARE(address.section(QStringLiteral("?t="), 1), time);
        // The play/pause button has the focus from the start.
        QTRY_COMPARE(stage.focused(), stage.item("livePlayPause"));
        QVERIFY(stage.focused()->hasActiveFocus());
        stage.screenshot(QStringLiteral("live-1000x600"));

        // Keys alone: right along the bottom bar to the channel list button.
        stage.key(Qt::Key_Down);
        QVERIFY(stage.focused() != stage.item("livePlayPause"));
        int guard = 0;
        while (stage.focused() != stage.item("liveChannelList") && guard++ < 20)
            stage.key(Qt::Key_Right);
        QCOMPARE(stage.focused(), stage.item("liveChannelList"));
        stage.key(Qt::Key_Return);
        QTRY_VERIFY(controller->panelOpen());
        QTRY_COMPARE(stage.focused(), stage.item("channelCard_2"));
        for (int i = 0; i < 4; ++i)
            stage.key(Qt::Key_Down);
        QTRY_COMPARE(stage.focused(), stage.item("channelCard_6"));
        stage.screenshot(QStringLiteral("live-panel-1000x600"));
        QSignalSpy frame(stage.player, &MpvPlayer::firstFrame);
        stage.key(Qt::Key_Select);
        QTRY_VERIFY(!controller->panelOpen());
        QCOMPARE(controller->indexVideo(), 6);
        QCOMPARE(stage.item("liveTitle")->property("text").toString(), QStringLiteral("Channel 7"));
        QVERIFY(frame.wait(kPlayTimeout));
        QCOMPARE(stage.player->playlistIndex(), 6);
        QTRY_COMPARE(stage.focused(), stage.item("livePlayPause"));

        // Full screen with the mouse, then back twice.
        stage.click(QStringLiteral("liveFullScreen"));
        QVERIFY(controller->fullScreen());
        stage.key(Qt::Key_Escape);
        QVERIFY(!controller->fullScreen());
        QCOMPARE(closed.count(), 0);
        stage.key(Qt::Key_Escape);
        QCOMPARE(closed.count(), 1);
        const QVariantMap result = closed.first().first().toMap();
        QCOMPARE(result.value(QStringLiteral("index")).toInt(), 6);
        QCOMPARE(result.value(QStringLiteral("channel")).value<ChannelLive>(), model.channels.at(6));
        // A back after closing does nothing more.
        stage.key(Qt::Key_Escape);
        QCOMPARE(closed.count(), 1);
    }

    // The keyboard's media keys reach the page like the remote's keys, while the controls
    // are hidden as well: the next and previous channel, volume steps the overlay shows,
    // play and pause (the play key toggles: most keyboards have one play/pause key).
    void mediaKeysDriveTheLivePage()
    {
        VideoLiveModel model;
        model.startIndex = 2;
        model.channels = channels(10);
        PageStage stage(QStringLiteral("FullVideoLivePage.qml"), QVariant::fromValue(model), QSize(1000, 600));
        QVERIFY(stage.show());
        QVERIFY(waitFrame(stage.player));
        QTRY_VERIFY(stage.player->playing());
        auto *controller = stage.controller<FullVideoLiveController>();
        PlayerOverlayController *overlay = stage.overlay(QStringLiteral("liveControls"));
        overlay->hideControls();

        QSignalSpy frame(stage.player, &MpvPlayer::firstFrame);
        stage.silentKey(Qt::Key_MediaNext);
        QCOMPARE(controller->indexVideo(), 3);
        QVERIFY(frame.wait(kPlayTimeout));
        QCOMPARE(stage.player->playlistIndex(), 3);
        stage.silentKey(Qt::Key_MediaPrevious);
        QCOMPARE(controller->indexVideo(), 2);
        QTRY_COMPARE(stage.player->playlistIndex(), 2);

        stage.silentKey(Qt::Key_VolumeDown);
        stage.silentKey(Qt::Key_VolumeDown);
        QCOMPARE(overlay->volume(), 80);
        QTRY_COMPARE(stage.player->volume(), 80);
        stage.silentKey(Qt::Key_VolumeUp);
        QTRY_COMPARE(stage.player->volume(), 90);

        stage.silentKey(Qt::Key_MediaTogglePlayPause);
        QTRY_VERIFY(!stage.player->playing());
        stage.silentKey(Qt::Key_MediaPlay);
        QTRY_VERIFY(stage.player->playing());
        stage.silentKey(Qt::Key_MediaPause);
        QTRY_VERIFY(!stage.player->playing());
        stage.silentKey(Qt::Key_MediaPause);
        QTest::qWait(300);
        QVERIFY(!stage.player->playing());

        // At the first channel there is no previous one.
        controller->selectChannel(0);
        stage.silentKey(Qt::Key_MediaPrevious);
        QCOMPARE(controller->indexVideo(), 0);
    }

    // A channel without a name is "..." on the picture and "channel 4" in the panel; the
    // catch-up form shares one start text and plays.
    void catchupAndNamelessChannel()
    {
        VideoLiveModel model;
        model.startIndex = 4;
        model.isCatchup = true;
        model.channels = channels(10).mid(1, 6); // ids 2..7; position 4 (id 6) has no name
        model.channels[4].name.reset();
        model.channels[3].name = QStringLiteral("Channel 5");
        model.startIndex = 0; // id 2 keeps an archive
        PageStage stage(QStringLiteral("FullVideoLivePage.qml"), QVariant::fromValue(model), QSize(1000, 600));
        QVERIFY(stage.show());
        QVERIFY(waitFrame(stage.player));
        const QStringList addresses = stage.controller<FullVideoLiveController>()->openedAddresses();
        QCOMPARE(addresses.size(), 6);
        const QString start = addresses.first().section(QStringLiteral("&start="), 1).section(u'&', 0, 0);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d:\\d\\d-\\d\\d$")).match(start).hasMatch());
        for (const QString &address : addresses) {
            QVERIFY(address.contains(QStringLiteral("/streaming/timeshift.php?")));
            QCOMPARE(address.section(QStringLiteral("&start="), 1).section(u'&', 0, 0), start);
        }
        stage.controller<FullVideoLiveController>()->selectChannel(4);
        QCOMPARE(stage.item("liveTitle")->property("text").toString(), QStringLiteral("..."));
    }

    // A channel the panel does not know: the failure is logged without the address or the
    // credentials, and the overlay stays usable.
    void liveErrorIsLoggedWithoutAddress()
    {
        LogCapture log;
        VideoLiveModel model;
        ChannelLive unknown;
        unknown.stream_id = QStringLiteral("987654");
        unknown.name = QStringLiteral("Gone");
        model.channels = {unknown};
        PageStage stage(QStringLiteral("FullVideoLivePage.qml"), QVariant::fromValue(model), QSize(1000, 600));
        QVERIFY(stage.show());
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("VIDEO ERROR: ")), kPlayTimeout);
        const QString address = stage.controller<FullVideoLiveController>()->openedAddresses().first();
        for (const QString &line : log.lines()) {
            QVERIFY2(!line.contains(address), qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("/live/")), qPrintable(line));
            QVERIFY2(!line.contains(PanelFixture::password() + u'/'), qPrintable(line));
        }
        QTRY_COMPARE(stage.focused(), stage.item("livePlayPause"));
    }

    // A channel the panel refuses (404 here) is not swapped for another behind the user's
    // back: the page says why over the picture, asks no more, and the next channel plays
    // when chosen. The page closes with the channel it ended on.
    void liveSaysWhyAChannelIsRefused()
    {
        VideoLiveModel model;
        ChannelLive gone;
        gone.stream_id = QStringLiteral("987654");
        gone.name = QStringLiteral("Gone");
        model.channels = QList<ChannelLive>{gone} + channels(3);
        PageStage stage(QStringLiteral("FullVideoLivePage.qml"), QVariant::fromValue(model), QSize(1000, 600));
        QVERIFY(stage.show());
        auto *controller = stage.controller<FullVideoLiveController>();
        QTRY_COMPARE_WITH_TIMEOUT(stage.player->failure(), QStringLiteral("stream_refused_not_found"), kPlayTimeout);
        QTRY_VERIFY(stage.item("streamStatus")->isVisible());
        // No translator is installed here: the text is its key (tests/translations checks the
        // five languages have it).
        QCOMPARE(stage.item("streamStatusText")->property("text").toString(),
                 QStringLiteral("stream_refused_not_found"));
        stage.screenshot(QStringLiteral("live-refused-1000x600"));
        QCOMPARE(controller->indexVideo(), 0);
        QCOMPARE(stage.player->playlistIndex(), 0);
        controller->selectChannel(1);
        QVERIFY(waitFrame(stage.player));
        QVERIFY(!stage.item("streamStatus")->isVisible());
        QCOMPARE(stage.item("liveTitle")->property("text").toString(), QStringLiteral("Channel 1"));
        QCOMPARE(controller->result().value(QStringLiteral("index")).toInt(), 1);
        QCOMPARE(controller->result().value(QStringLiteral("streamId")).toString(), QStringLiteral("1"));
    }

    // Leaving stores whole seconds; reopening offers to resume, and "RESUME" (Enter, the
    // focused answer) goes there. Leaving before anything played keeps the old record.
    void movieResumes()
    {
        const ChannelMovie film = movie(100001);
        const QString id = *film.stream_id;
        QVERIFY(!stored(id));
        {
            PageStage stage(QStringLiteral("FullVideoMoviePage.qml"), QVariant::fromValue(film), QSize(1920, 1080));
            QSignalSpy closed(stage.page, SIGNAL(closed()));
            QVERIFY(stage.show());
            QVERIFY(waitFrame(stage.player));
            QTRY_VERIFY(stage.player->duration() > 59);
            stage.player->seek(31.6);
            QTRY_VERIFY(stage.player->position() >= 31.6);
            stage.player->pause();
            QTRY_VERIFY(!stage.player->playing());
            QCOMPARE(stage.dialogOpen("dialogWatching"), false);
            stage.screenshot(QStringLiteral("movie-1920x1080"));
            const double left = std::trunc(stage.player->position());
            stage.click(QStringLiteral("movieBack"));
            QTRY_COMPARE(closed.count(), 1);
            QTRY_VERIFY(stored(id));
            const WatchingModel record = *stored(id);
            QCOMPARE(record.slideValue, left);
            QCOMPARE(record.duration, 60.0);
            QCOMPARE(record.title, QStringLiteral("Film 100001"));
            QCOMPARE(record.image, QStringLiteral("NULL"));
            QCOMPARE(record.accountName, m_account.accountName);
            QVERIFY(!record.url.contains(QStringLiteral("/demo/")));
            QVERIFY(record.url.endsWith(QStringLiteral("/movie/100001.mkv")));
        }
        {
            PageStage stage(QStringLiteral("FullVideoMoviePage.qml"), QVariant::fromValue(film), QSize(1920, 1080));
            QVERIFY(stage.show());
            QTRY_VERIFY_WITH_TIMEOUT(stage.dialogOpen("dialogWatching"), kPlayTimeout);
            QTRY_COMPARE(stage.focused(), stage.item("watchingResume"));
            stage.screenshot(QStringLiteral("movie-resume-1920x1080"));
            stage.key(Qt::Key_Return);
            QTRY_VERIFY(!stage.dialogOpen("dialogWatching"));
            QTRY_VERIFY(std::abs(stage.player->position() - stored(id)->slideValue) < 2.0);
            // The focus went back to the controls.
            QTRY_COMPARE(stage.focused(), stage.item("moviePlayPause"));
        }
        {
            // "NO" keeps the position; leaving at 0 stores nothing over the record.
            const double before = stored(id)->slideValue;
            PageStage stage(QStringLiteral("FullVideoMoviePage.qml"), QVariant::fromValue(film), QSize(1000, 600));
            QSignalSpy closed(stage.page, SIGNAL(closed()));
            QVERIFY(stage.show());
            QTRY_VERIFY_WITH_TIMEOUT(stage.dialogOpen("dialogWatching"), kPlayTimeout);
            stage.key(Qt::Key_Left);
            QTRY_COMPARE(stage.focused(), stage.item("watchingNo"));
            stage.key(Qt::Key_Enter);
            QTRY_VERIFY(!stage.dialogOpen("dialogWatching"));
            QTest::qWait(300);
            QVERIFY(stage.player->position() < 5);
            stage.player->seek(0);
            stage.player->pause();
            QTRY_VERIFY(stage.player->position() < 0.5);
            stage.key(Qt::Key_Escape);
            QTRY_COMPARE(closed.count(), 1);
            QTest::qWait(300);
            QCOMPARE(stored(id)->slideValue, before);
        }
    }

    // Closing the window or SIGTERM while a movie plays stores its position before the
    // program goes, as leaving the page does. (Films no other test plays: a stored position
    // would make them ask whether to resume.)
    void movieStoresItsPositionOnTheWayOut_data()
    {
        QTest::addColumn<int>("movieId");
        QTest::addColumn<bool>("terminated");
        QTest::newRow("window closed") << 100006 << false;
        QTest::newRow("SIGTERM") << 100007 << true;
    }
    void movieStoresItsPositionOnTheWayOut()
    {
        QFETCH(int, movieId);
        QFETCH(bool, terminated);
        const ChannelMovie film = movie(movieId);
        const QString id = *film.stream_id;
        QVERIFY(!stored(id));
        PageStage stage(QStringLiteral("FullVideoMoviePage.qml"), QVariant::fromValue(film), QSize(1000, 600));
        bool quit = false;
        PlaybackExit::instance()->install(stage.window(), [&quit] { quit = true; });
        QVERIFY(stage.show());
        QVERIFY(waitFrame(stage.player));
        QTRY_VERIFY(stage.player->duration() > 59);
        stage.player->seek(24.4);
        QTRY_VERIFY(stage.player->position() >= 24.4);
        stage.player->pause();
        QTRY_VERIFY(!stage.player->playing());
        const double left = std::trunc(stage.player->position());
        if (terminated)
            ::raise(SIGTERM);
        else
            stage.window()->close();
        QTRY_VERIFY(quit);
        QVERIFY(stored(id));
        QCOMPARE(stored(id)->slideValue, left);
        // The window waited for the record.
        QVERIFY(stage.window()->isVisible());
        PlaybackExit::instance()->install(nullptr, {});
    }

    // A movie without a container extension plays with the one its details give, never
    // asking the panel for ".null".
    void movieWithoutExtensionTakesTheDetailsOne()
    {
        ChannelMovie film = movie(100005);
        film.container_extension.reset();
        PageStage stage(QStringLiteral("FullVideoMoviePage.qml"), QVariant::fromValue(film), QSize(1000, 600));
        QVERIFY(stage.show());
        auto *controller = stage.controller<FullVideoMovieController>();
        QTRY_VERIFY_WITH_TIMEOUT(controller->opened(), 30000);
        const QStringList opened = controller->openedAddresses();
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened.first().endsWith(QStringLiteral("/100005.mkv")));
    }

    // Rows without an id say they cannot be played and leave; nothing is asked of the panel.
    void itemsWithoutIdCannotBePlayed_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("movie") << QStringLiteral("FullVideoMoviePage.qml");
        QTest::newRow("live channel") << QStringLiteral("FullVideoLivePage.qml");
    }
    void itemsWithoutIdCannotBePlayed()
    {
        QFETCH(QString, page);
        QVariant argument;
        if (page == QLatin1String("FullVideoMoviePage.qml")) {
            ChannelMovie film = movie(1);
            film.stream_id.reset();
            argument = QVariant::fromValue(film);
        } else {
            VideoLiveModel model;
            model.channels = channels(3);
            model.channels[1].stream_id.reset();
            model.startIndex = 1;
            argument = QVariant::fromValue(model);
        }
        QSignalSpy cards(Toast::instance(), &Toast::messageCardRequested);
        PageStage stage(page, argument, QSize(1000, 600));
        QVERIFY(stage.show());
        QTRY_COMPARE(cards.count(), 1);
        QCOMPARE(cards.first().at(1).toString(), QStringLiteral("cannot_play_1"));
        QCOMPARE(stage.player->playlistCount(), 0);
    }

    void movieLeftBeforePlayingStoresNothing()
    {
        const ChannelMovie film = movie(100002);
        PageStage stage(QStringLiteral("FullVideoMoviePage.qml"), QVariant::fromValue(film), QSize(1000, 600));
        QSignalSpy closed(stage.page, SIGNAL(closed()));
        QVERIFY(stage.show());
        stage.key(Qt::Key_Escape);
        QTRY_COMPARE(closed.count(), 1);
        QTest::qWait(300);
        QVERIFY(!stored(*film.stream_id));
    }

    // The MKV's two audio tracks and its subtitle are offered and chosen with keys alone;
    // the 10-second skips are clamped to 0 and to the duration.
    void tracksAndSkips()
    {
        PageStage stage(QStringLiteral("FullVideoMoviePage.qml"), QVariant::fromValue(movie(100003)), QSize(1000, 600));
        QVERIFY(stage.show());
        QVERIFY(waitFrame(stage.player));
        QTRY_COMPARE(stage.item("movieAudiosBadge")->property("text").toString(), QStringLiteral("2"));
        QCOMPARE(stage.item("movieSubtitlesBadge")->property("text").toString(), QStringLiteral("1"));

        stage.item("movieAudiosButton")->forceActiveFocus();
        stage.key(Qt::Key_Return);
        QTRY_COMPARE(stage.focused(), stage.item("audioRow_0"));
        QCOMPARE(stage.item("audioRow_0")->property("text").toString(), QStringLiteral("English"));
        QCOMPARE(stage.item("audioRow_1")->property("text").toString(), QStringLiteral("Français"));
        stage.key(Qt::Key_Down);
        QTRY_COMPARE(stage.focused(), stage.item("audioRow_1"));
        stage.screenshot(QStringLiteral("audio-dialog-1000x600"));
        stage.key(Qt::Key_Return);
        const int french = stage.player->audioTracks().at(1).toMap().value(QStringLiteral("id")).toInt();
        QTRY_COMPARE(stage.player->currentAudioTrack(), french);
        QTRY_COMPARE(stage.focused(), stage.item("movieAudiosButton"));

        stage.item("movieSubtitlesButton")->forceActiveFocus();
        stage.key(Qt::Key_Select);
        QTRY_COMPARE(stage.focused(), stage.item("subtitleRow_0"));
        stage.key(Qt::Key_Return);
        const int subtitle = stage.player->subtitleTracks().at(0).toMap().value(QStringLiteral("id")).toInt();
        QTRY_COMPARE(stage.player->currentSubtitleTrack(), subtitle);

        stage.player->seek(7.5);
        QTRY_VERIFY(stage.player->position() >= 7.5);
        stage.click(QStringLiteral("movieSkipBack"));
        QTRY_VERIFY(stage.player->position() < 1.0);
        stage.player->seek(55);
        QTRY_VERIFY(stage.player->position() >= 55);
        stage.click(QStringLiteral("movieSkipForward"));
        QTRY_VERIFY(stage.player->completed());
        QVERIFY(stage.player->position() > 59);
    }

    // Hidden: any key shows the controls and focuses play/pause without acting; shown:
    // arrows move the focus and Enter restarts the delay; paused, they stay; the mouse
    // shows them (movie) or also hides them (episode, click on an empty part).
    void overlayKeysAndMouse()
    {
        PageStage stage(QStringLiteral("FullVideoMoviePage.qml"), QVariant::fromValue(movie(100004)), QSize(1000, 600));
        QVERIFY(stage.show());
        QVERIFY(waitFrame(stage.player));
        PlayerOverlayController *overlay = stage.overlay(QStringLiteral("movieControls"));
        overlay->setHideDelay(800);
        overlay->showControls();
        QTRY_VERIFY_WITH_TIMEOUT(!overlay->shown(), 3000);
        QVERIFY(!stage.item("movieControlsLayer")->isVisible());
        const double volume = overlay->volume();
        stage.key(Qt::Key_Down);
        QVERIFY(overlay->shown());
        QTRY_COMPARE(stage.focused(), stage.item("moviePlayPause"));
        QCOMPARE(overlay->volume(), volume);
        stage.key(Qt::Key_Right);
        QCOMPARE(stage.focused(), stage.item("movieSkipForward"));
        stage.key(Qt::Key_Left);
        stage.key(Qt::Key_Left);
        QCOMPARE(stage.focused(), stage.item("movieSkipBack"));
        // Enter restarts the delay: still shown 600 ms after a press made 500 ms in.
        QTest::qWait(500);
        stage.key(Qt::Key_Up);
        QCOMPARE(stage.focused(), stage.item("movieBack"));
        stage.key(Qt::Key_Down);
        QVERIFY(stage.focused() != stage.item("movieBack"));
        stage.item("moviePlayPause")->forceActiveFocus();
        stage.key(Qt::Key_Return); // pauses, and restarts the delay
        QTRY_VERIFY(!stage.player->playing());
        QTest::qWait(1200);
        QVERIFY(overlay->shown()); // paused: stays
        stage.key(Qt::Key_Return); // plays again
        QTRY_VERIFY(stage.player->playing());
        QTRY_VERIFY_WITH_TIMEOUT(!overlay->shown(), 3000);
        // A click anywhere on the picture shows them; hovering keeps them.
        stage.click(QStringLiteral("movieTapZone2"));
        QVERIFY(overlay->shown());
        // An empty part of the movie controls: nothing happens.
        QTest::mouseClick(stage.window(), Qt::LeftButton, {}, QPoint(200, 200));
        QVERIFY(overlay->shown());
        QVERIFY(stage.player->playing());
        QTRY_VERIFY_WITH_TIMEOUT(!overlay->shown(), 3000);
        QTest::mouseMove(stage.window(), QPoint(300, 400));
        QTest::mouseMove(stage.window(), QPoint(320, 410));
        QTRY_VERIFY(overlay->shown());
    }

    // The full-window live controls stay while they are used: every key and pointer move
    // restarts the hide delay, the pointer resting on a bar holds them; the wheel over the
    // picture sets the volume and shows them with it.
    void liveControlsStayWhileUsed()
    {
        VideoLiveModel model;
        model.startIndex = 0;
        model.channels = channels(3);
        PageStage stage(QStringLiteral("FullVideoLivePage.qml"), QVariant::fromValue(model), QSize(1000, 600));
        QVERIFY(stage.show());
        QVERIFY(waitFrame(stage.player));
        QTRY_VERIFY(stage.player->playing());
        PlayerOverlayController *overlay = stage.overlay(QStringLiteral("liveControls"));
        QTRY_COMPARE(stage.focused(), stage.item("livePlayPause"));
        overlay->setHideDelay(1500);
        overlay->showControls();
        stage.key(Qt::Key_Down);
        // Arrows 600 ms apart for twice the delay: the controls never go.
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(600);
            QVERIFY2(overlay->shown(), qPrintable(QString::number(i)));
            stage.key(i % 2 ? Qt::Key_Left : Qt::Key_Right);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!overlay->shown(), 5000);

        // Resting on the bottom bar holds them; moving off lets them go after the delay.
        QQuickItem *button = stage.item("liveSmallPlayPause");
        const QPoint onBar = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseMove(stage.window(), onBar - QPoint(2, 0));
        QTest::mouseMove(stage.window(), onBar);
        QTRY_VERIFY(overlay->shown());
        QTRY_VERIFY(overlay->held());
        QTest::qWait(2500);
        QVERIFY(overlay->shown());
        QTest::mouseMove(stage.window(), QPoint(200, 200));
        QTRY_VERIFY(!overlay->held());
        QTRY_VERIFY_WITH_TIMEOUT(!overlay->shown(), 5000);

        // One notch down over the hidden controls: ten less, shown on the slider.
        const int volume = overlay->volume();
        const QPointF at(200, 200);
        QWheelEvent wheel(at, stage.window()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(stage.window(), &wheel);
        QCOMPARE(overlay->volume(), volume - 10);
        QVERIFY(overlay->shown());
        QTRY_COMPARE(stage.player->volume(), volume - 10);
        QCOMPARE(stage.item("liveVolumeSlider")->property("value").toInt(), volume - 10);
        // The pages after this one start at the volume chosen last.
        overlay->sliderVolume(100);
    }

    // Next stores the left episode's record and plays the next one without a resume offer;
    // Previous does the same back; the offers follow the position in the season.
    void episodesNextAndPrevious()
    {
        IpTvApi api;
        // Series 1 of the panel's catalogue: its first season has several episodes.
        std::optional<SerieDetails> details = QCoro::waitFor(api.getSerieDetails(QStringLiteral("1")));
        QVERIFY(details && details->episodes && !details->episodes->isEmpty());
        const QString seasonKey = details->episodes->keys().first();
        const QList<Episode> episodes = details->episodes->value(seasonKey);
        QVERIFY2(episodes.size() >= 3, qPrintable(QString::number(episodes.size())));
        VideoSerieModel model;
        model.details = *details;
        model.season = seasonKey.toInt();
        model.episodeIndex = 1;
        // A record of the episode moved back to later: no offer is made for it.
        WatchingModel old;
        old.id = episodes.at(1).id;
        old.title = QStringLiteral("old");
        old.url = QStringLiteral("x");
        old.image = QStringLiteral("NULL");
        old.type = TypeVOD::serie;
        old.duration = 60;
        old.slideValue = 40;
        old.accountName = m_account.accountName;
        QVERIFY(QCoro::waitFor(WatchingLocale().saveWatching(old)));

        PageStage stage(QStringLiteral("FullVideoSeriePage.qml"), QVariant::fromValue(model), QSize(1000, 600));
        QVERIFY(stage.show());
        auto *controller = stage.controller<FullVideoSerieController>();
        QVERIFY(waitFrame(stage.player));
        QCOMPARE(stage.player->playlistCount(), int(episodes.size()));
        QCOMPARE(stage.player->playlistIndex(), 1);
        // The first play offers to resume episode 2; answer "NO" by closing the question.
        QTRY_VERIFY_WITH_TIMEOUT(stage.dialogOpen("dialogWatching"), kPlayTimeout);
        stage.key(Qt::Key_Escape);
        QTRY_VERIFY(!stage.dialogOpen("dialogWatching"));
        QVERIFY(stage.item("seriePrevious")->isVisible());
        QCOMPARE(stage.item("serieNext")->isVisible(), episodes.size() > 2);
        stage.player->seek(12.4);
        QTRY_VERIFY(stage.player->position() >= 12.4);
        stage.screenshot(QStringLiteral("serie-1000x600"));

        QSignalSpy frame(stage.player, &MpvPlayer::firstFrame);
        stage.click(QStringLiteral("serieNext"));
        QTRY_COMPARE(controller->episodeIndex(), 2);
        QTRY_COMPARE(stored(episodes.at(1).id)->slideValue, 12.0);
        QCOMPARE(stored(episodes.at(1).id)->title, episodes.at(1).title.value_or(QStringLiteral("Episode: 2")));
        QVERIFY(frame.wait(kPlayTimeout));
        QCOMPARE(stage.player->playlistIndex(), 2);
        QCOMPARE(stage.item("serieTitle")->property("text").toString(), controller->title());
        QTRY_VERIFY(stage.player->position() >= 1.0);

        frame.clear();
        stage.item("seriePrevious")->forceActiveFocus();
        stage.key(Qt::Key_Return);
        QTRY_COMPARE(controller->episodeIndex(), 1);
        QTRY_VERIFY(stored(episodes.at(2).id));
        QVERIFY(stored(episodes.at(2).id)->slideValue >= 1.0);
        QVERIFY(frame.wait(kPlayTimeout));
        QTest::qWait(1500);
        QVERIFY(!stage.dialogOpen("dialogWatching"));

        // A click on an empty part of the episode controls hides them.
        PlayerOverlayController *overlay = stage.overlay(QStringLiteral("serieControls"));
        overlay->showControls();
        QTest::mouseClick(stage.window(), Qt::LeftButton, {}, QPoint(200, 200));
        QVERIFY(!overlay->shown());
    }
};

QTEST_MAIN(TestPlayerPages)
#include "tst_player_pages.moc"
