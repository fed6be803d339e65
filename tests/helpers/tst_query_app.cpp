/*
 * Checks QueryApp, which works out the interface scale and drives full screen for an attached
 * window. The static scaleFor is tested on window sizes, device profile and a user setting; the
 * instance is then attached to a real QWindow with setWindow, checked for live updates and the
 * stored preference, and detached again before each window is destroyed. The full-screen slots
 * check that leaving full screen restores the state the window had before the first entry.
 */
#include "helpers/query_app.h"
#include "logic/cubits/settings_cubit.h"
#include "main/app_start.h"
#include "repository/db/shared_pref.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <limits>

class TestQueryApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The fresh data directory is set before connecting, so the interface-scale preference
        // checked later is stored there.
        useFreshDataDirectory();
        connectQueryApp();
    }

    void scale_data()
    {
        QTest::addColumn<bool>("isTV");
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<qreal>("setting");
        QTest::addColumn<qreal>("scale");
        // The automatic scale is the smaller of width/1000 and height/600: 1920x1080 gives
        // min(1.92, 1.8) = 1.8, 3840x2160 gives 3.6, and 1200x1200 gives min(1.2, 2.0) = 1.2.
        QTest::newRow("design size") << true << QSizeF(1000, 600) << 0.0 << 1.0;
        QTest::newRow("1080p follows the height") << true << QSizeF(1920, 1080) << 0.0 << 1.8;
        QTest::newRow("2160p") << true << QSizeF(3840, 2160) << 0.0 << 3.6;
        QTest::newRow("tall and narrow: the width limits") << true << QSizeF(1200, 1200) << 0.0 << 1.2;
        // 800x480 works out to 0.8 and is raised to 1; a zero window and the mobile profile also
        // give 1 when there is no setting.
        QTest::newRow("short window: never below 1") << true << QSizeF(800, 480) << 0.0 << 1.0;
        QTest::newRow("mobile profile keeps its sizes") << false << QSizeF(1920, 1080) << 0.0 << 1.0;
        QTest::newRow("no window yet") << true << QSizeF(0, 0) << 0.0 << 1.0;
        // A setting of 0 means automatic; 1.25 and 2.0 are used as given on either profile, but 40
        // is ignored and the automatic 1.8 returns.
        QTest::newRow("setting overrides") << true << QSizeF(1920, 1080) << 1.25 << 1.25;
        QTest::newRow("setting on mobile") << false << QSizeF(1000, 600) << 2.0 << 2.0;
        QTest::newRow("absurd setting is automatic") << true << QSizeF(1920, 1080) << 40.0 << 1.8;
    }
    void scale()
    {
        QFETCH(bool, isTV);
        QFETCH(QSizeF, window);
        QFETCH(qreal, setting);
        QFETCH(qreal, scale);
        QCOMPARE(QueryApp::scaleFor(isTV, window.width(), window.height(), setting), scale);
    }

    // The live value follows the window and the setting, which is kept as a preference.
    void scaleFollowsWindowAndSetting()
    {
        // updateDevice(true) selects the profile whose automatic scale follows the window, like
        // the isTV rows above.
        SettingsCubit::instance()->updateDevice(true);
        QWindow window;
        window.resize(1000, 600);
        QueryApp *query = QueryApp::instance();
        query->setWindow(&window);
        QSignalSpy changed(query, &QueryApp::scaleChanged);
        QCOMPARE(query->scale(), 1.0);
        // Resizing the window alone emits scaleChanged and raises the scale from 1.0 to 1.8.
        window.resize(1920, 1080);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(query->scale(), 1.8);
        query->setScaleSetting(1.5);
        QCOMPARE(query->scale(), 1.5);
        QCOMPARE(SharedPreferService::interfaceScale(), 1.5);
        // Setting 0 goes back to the automatic value for the current window, and the stored
        // preference reads back as 0.
        query->setScaleSetting(0);
        QCOMPARE(query->scale(), 1.8);
        QCOMPARE(SharedPreferService::interfaceScale(), 0.0);
        // The window is a local destroyed when the slot returns while the instance lives on, so it
        // is detached first.
        query->setWindow(nullptr);
    }

    void shortScreen_data()
    {
        QTest::addColumn<qreal>("height");
        QTest::addColumn<bool>("isShort");
        // The limit is 600: 599 is short, 600 is not, and a NaN height is not short.
        QTest::newRow("600 is not short") << qreal(600) << false;
        QTest::newRow("599 is short") << qreal(599) << true;
        QTest::newRow("1080") << qreal(1080) << false;
        QTest::newRow("not a number") << std::numeric_limits<qreal>::quiet_NaN() << false;
    }
    void shortScreen()
    {
        QFETCH(qreal, height);
        QFETCH(bool, isShort);
        QCOMPARE(QueryApp::isShortScreen(height), isShort);
    }

    void fullScreenAndBack()
    {
        QWindow window;
        window.resize(1000, 600);
        window.show();
        QueryApp::instance()->setWindow(&window);
        QCOMPARE(QueryApp::instance()->width(), 1000.0);
        LogCapture log;
        QueryApp::instance()->goFullScreen(true);
        QCOMPARE(window.windowStates() & Qt::WindowFullScreen, Qt::WindowFullScreen);
        QueryApp::instance()->goFullScreen(false);
        QVERIFY(!(window.windowStates() & Qt::WindowFullScreen));
        // Each call logs its request with its flag.
        QVERIFY(log.contains(QStringLiteral("OPEN FULL SCREEN true")));
        QVERIFY(log.contains(QStringLiteral("OPEN FULL SCREEN false")));
        QueryApp::instance()->setWindow(nullptr);
    }

    // Leaving playback gives the window back the state it had before it, also after a page
    // opened over another (two entries, one leave).
    void fullScreenRestoresTheWindowState_data()
    {
        QTest::addColumn<Qt::WindowStates>("before");
        QTest::addColumn<int>("entries");
        QTest::newRow("normal") << Qt::WindowStates(Qt::WindowNoState) << 1;
        QTest::newRow("maximised") << Qt::WindowStates(Qt::WindowMaximized) << 1;
        QTest::newRow("maximised, page over page") << Qt::WindowStates(Qt::WindowMaximized) << 2;
        QTest::newRow("full screen by the user") << Qt::WindowStates(Qt::WindowFullScreen) << 1;
    }
    void fullScreenRestoresTheWindowState()
    {
        QFETCH(Qt::WindowStates, before);
        QFETCH(int, entries);
        QWindow window;
        window.resize(1000, 600);
        window.show();
        window.setWindowStates(before);
        QCOMPARE(window.windowStates(), before);
        QueryApp::instance()->setWindow(&window);
        // Every entry leaves the window full screen, even when it already is; one leave must then
        // bring back the state from before the first entry, not the full-screen state the second
        // entry saw.
        for (int i = 0; i < entries; ++i) {
            QueryApp::instance()->goFullScreen(true);
            QCOMPARE(window.windowStates(), Qt::WindowStates(Qt::WindowFullScreen));
        }
        QueryApp::instance()->goFullScreen(false);
        // A window the user had put in full screen stays in full screen after the leave.
        QCOMPARE(window.windowStates(), before);
        QueryApp::instance()->setWindow(nullptr);
    }
};

QTEST_MAIN(TestQueryApp)
#include "tst_query_app.moc"
