// One stream of the panel per picture, through the screens a user moves between in the real
// window: the live TV screen's preview, the full-window page it opens (which takes the
// preview's player and picture over instead of asking for the channel again), zapping there
// and back; catch-up's preview, a past programme and its full window; a movie. The local
// panel answers live addresses with one long MPEG-TS connection each and counts the stream
// connections open at once; providers often allow one per account. (A recording or a movie
// may arrive whole before it has played: its connection is then closed while it plays.)
#include "main/app_start.h"
#include "main/routes.h"
#include "platform/media/mpv_player.h"
#include "presentation/screens/welcome/welcome_controller.h"
#include "repository/db/shared_pref.h"
#include "repository/locale/movies_locale.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

class TestStreamConnections : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PanelFixture> m_panel;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;

    QQuickItem *item(const QString &name) { return findItem(m_window->contentItem(), name); }
    void key(Qt::Key pressed)
    {
        QTest::keyClick(m_window, pressed);
        QTest::qWait(150);
    }
    // Live stream requests since the last clear.
    int liveRequests()
    {
        int count = 0;
        for (const QJsonValue &request : m_panel->requests())
            count += request.toObject().value(QStringLiteral("path")).toString().startsWith(QStringLiteral("/live/"));
        return count;
    }
    // The most stream connections held at once since the last check, which must be one at
    // most; then the peak starts again from what is open.
    void checkAtMostOne(const char *step)
    {
        const PanelFixture::StreamConnections held = m_panel->streamConnections(true);
        QVERIFY2(held.peak <= 1, qPrintable(QStringLiteral("%1: %2 at once").arg(QLatin1String(step)).arg(held.peak)));
    }
    static bool plays(QObject *player, double past = 1.0)
    {
        return player && player->property("position").toDouble() > past;
    }
    void backHome()
    {
        for (int i = 0; i < 4 && AppRouter::instance()->currentRoute() != QLatin1String("welcome"); ++i) {
            key(Qt::Key_Escape);
            QTest::qWait(400);
        }
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("welcome"));
        // Leaving a screen lets its stream go.
        QTRY_COMPARE_WITH_TIMEOUT(m_panel->streamConnections().open, 0, 5000);
    }

private slots:
    void initTestCase()
    {
        useFreshDataDirectory();
        m_panel = std::make_unique<PanelFixture>();
        saveActiveAccountFor(*m_panel, QStringLiteral("Living room"));
        WelcomeController download;
        QCoro::waitFor(download.firstDownloadCheck());
        QVERIFY(SharedPreferService::firstTimeDownload());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(startApp(*m_engine));
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        QVERIFY(m_window);
        m_window->resize(1000, 600);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->currentRoute(), QStringLiteral("welcome"), 15000);
    }
    void init()
    {
        m_panel->reset();
        m_panel->liveAsTs(true);
        m_panel->clearRequests();
        m_panel->streamConnections(true);
    }
    void cleanupTestCase()
    {
        m_engine.reset();
        m_panel.reset();
    }

    // The preview's channel chosen again fills the window with the same player and picture:
    // the panel is not asked again and the picture goes on. A zap there replaces the stream;
    // Back gives the picture to the preview, which goes on with the channel the page ended on.
    void theFullWindowTakesThePreviewOver()
    {
        AppRouter::instance()->push(QStringLiteral("live"));
        QTRY_VERIFY(item(QStringLiteral("livesScreen")));
        QQuickItem *screen = item(QStringLiteral("livesScreen"));
        auto *player = screen->property("player").value<MpvPlayer *>();
        QObject *controller = screen->property("controller").value<QObject *>();
        QTRY_VERIFY_WITH_TIMEOUT(plays(player), 20000);
        QCOMPARE(m_panel->streamConnections().open, 1);
        checkAtMostOne("the preview");
        QQuickItem *video = item(QStringLiteral("previewVideo"));
        QQuickItem *previewHome = video->parentItem();
        QCOMPARE(liveRequests(), 1);

        QTRY_VERIFY(item(QStringLiteral("categoryRow1")) && item(QStringLiteral("categoryRow1"))->hasActiveFocus());
        key(Qt::Key_Right);
        QVERIFY(item(QStringLiteral("channelRow0"))->hasActiveFocus());
        QSignalSpy restarted(player, &MpvPlayer::firstFrame);
        const double before = player->position();
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->currentRoute(), QStringLiteral("full-live"), 10000);
        QTRY_VERIFY(item(QStringLiteral("liveControls")));
        QQuickItem *page = item(QStringLiteral("liveControls"))->parentItem();
        QCOMPARE(page->property("player").value<MpvPlayer *>(), player);
        QVERIFY(page->isAncestorOf(video));
        QVERIFY(video->isVisible());
        QCOMPARE(video->size(), page->size());
        QTRY_VERIFY_WITH_TIMEOUT(player->position() > before + 1.5, 10000);
        QCOMPARE(restarted.count(), 0);
        QCOMPARE(liveRequests(), 1);
        QCOMPARE(m_panel->streamConnections().open, 1);
        checkAtMostOne("the full window taking over");

        QObject *pageController = page->property("controller").value<QObject *>();
        QVERIFY(QMetaObject::invokeMethod(pageController, "selectChannel", Q_ARG(int, 2)));
        QVERIFY(restarted.wait(20000));
        QTRY_COMPARE_WITH_TIMEOUT(m_panel->streamConnections().open, 1, 5000);
        checkAtMostOne("a zap in the full window");
        QCOMPARE(liveRequests(), 2);

        restarted.clear();
        key(Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->currentRoute(), QStringLiteral("live"), 10000);
        QCOMPARE(video->parentItem(), previewHome);
        QCOMPARE(controller->property("currentIndex").toInt(), 2);
        const double back = player->position();
        QTRY_VERIFY_WITH_TIMEOUT(player->position() > back + 1.5, 10000);
        QCOMPARE(restarted.count(), 0);
        QCOMPARE(liveRequests(), 2);
        checkAtMostOne("back to the preview");

        // Opened again, after a zap in the preview.
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QTRY_COMPARE(controller->property("currentIndex").toInt(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(restarted.count() == 1 && plays(player, back), 20000);
        checkAtMostOne("a zap in the preview");
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->currentRoute(), QStringLiteral("full-live"), 10000);
        QTRY_VERIFY(item(QStringLiteral("liveControls")));
        QCOMPARE(item(QStringLiteral("liveControls"))->parentItem()->property("player").value<MpvPlayer *>(), player);
        QTest::qWait(1000);
        QCOMPARE(restarted.count(), 1);
        QCOMPARE(liveRequests(), 3);
        checkAtMostOne("the full window again");
        backHome();
        checkAtMostOne("leaving live TV");
    }

    // Catch-up: its preview, a past programme played in it, the channel over the whole window
    // (the time-shifted list: the preview's stream stops first), and back.
    void catchupHoldsOneStream()
    {
        AppRouter::instance()->push(QStringLiteral("catchup"));
        QTRY_VERIFY(item(QStringLiteral("categoryRow0")) && item(QStringLiteral("categoryRow0"))->hasActiveFocus());
        QQuickItem *screen = item(QStringLiteral("catchUpScreen"));
        QObject *controller = screen->property("controller").value<QObject *>();
        auto *player = screen->property("player").value<MpvPlayer *>();
        key(Qt::Key_Return);
        QTRY_VERIFY(item(QStringLiteral("channelList"))->property("count").toInt() > 0);
        key(Qt::Key_Right);
        auto *programmes = controller->property("programmes").value<QObject *>();
        for (int row = 0;; ++row) {
            key(Qt::Key_Return);
            QTRY_COMPARE(controller->property("markedRow").toInt(), row);
            QTRY_VERIFY_WITH_TIMEOUT(programmes->property("answered").toBool(), 10000);
            if (programmes->property("count").toInt() > 0)
                break;
            QVERIFY(row < 4);
            key(Qt::Key_Down);
        }
        QTRY_VERIFY_WITH_TIMEOUT(plays(player), 20000);
        checkAtMostOne("catch-up's preview");

        QSignalSpy restarted(player, &MpvPlayer::firstFrame);
        QVERIFY(QMetaObject::invokeMethod(controller, "chooseProgramme", Q_ARG(int, 0)));
        QTRY_COMPARE(controller->property("playingProgramme").toInt(), 0);
        QVERIFY(restarted.wait(20000));
        checkAtMostOne("a past programme");

        QVERIFY(QMetaObject::invokeMethod(controller, "openFullScreen"));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->currentRoute(), QStringLiteral("full-live"), 10000);
        QTRY_VERIFY(item(QStringLiteral("liveControls")));
        auto *fullPlayer = item(QStringLiteral("liveControls"))->parentItem()->property("player").value<MpvPlayer *>();
        QTRY_VERIFY_WITH_TIMEOUT(plays(fullPlayer), 20000);
        checkAtMostOne("catch-up's full window");
        backHome();
        checkAtMostOne("leaving catch-up");
    }

    // A movie from its details page.
    void movieHoldsOneStream()
    {
        const QList<ChannelMovie> movies = QCoro::waitFor(MoviesLocale().getAllMovies());
        QVERIFY(!movies.isEmpty());
        AppRouter::instance()->push(QStringLiteral("movies-details"), QVariant::fromValue(movies.constFirst()));
        QTRY_VERIFY_WITH_TIMEOUT(
            item(QStringLiteral("playButton")) && item(QStringLiteral("playButton"))->hasActiveFocus(), 10000);
        key(Qt::Key_Return);
        QTRY_COMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("full-movie"));
        QTRY_VERIFY(item(QStringLiteral("movieControls")));
        auto *player = item(QStringLiteral("movieControls"))->parentItem()->property("player").value<MpvPlayer *>();
        QTRY_VERIFY_WITH_TIMEOUT(plays(player), 20000);
        checkAtMostOne("a movie");
        backHome();
        checkAtMostOne("leaving the movie");
    }
};

QTEST_MAIN(TestStreamConnections)
#include "tst_stream_connections.moc"
