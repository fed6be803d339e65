// The main window as the real start-up places it, over several starts in one data folder
// (each start a new engine, as a new session of the program would be): the first start
// opens at about 80% of the screen, the later ones where the previous session left it.
#include "main/app_start.h"
#include "main/window_placement.h"
#include "support/test_support.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <memory>

class TestWindowPlacement : public QObject
{
    Q_OBJECT

    std::unique_ptr<QQmlApplicationEngine> m_engine;

    QQuickWindow *start()
    {
        m_engine = std::make_unique<QQmlApplicationEngine>();
        if (!startApp(*m_engine))
            return nullptr;
        auto *window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        return QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

private slots:
    void initTestCase() { useFreshDataDirectory(); }
    void cleanupTestCase() { m_engine.reset(); }

    void firstPlacement_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("1080p") << QRect(0, 0, 1920, 1080) << QRect(192, 108, 1536, 864);
        QTest::newRow("under a top panel") << QRect(0, 40, 1920, 1040) << QRect(192, 144, 1536, 832);
        QTest::newRow("720p: the design's height") << QRect(0, 0, 1280, 720) << QRect(128, 60, 1024, 600);
        QTest::newRow("smaller than the design") << QRect(0, 0, 800, 480) << QRect(0, 0, 1000, 600);
        QTest::newRow("second screen") << QRect(1920, 0, 2560, 1440) << QRect(2176, 144, 2048, 1152);
    }
    void firstPlacement()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        QCOMPARE(WindowPlacement::firstPlacement(available, QSize(1000, 600)), placed);
    }

    void restoredAcrossStarts()
    {
        QQuickWindow *window = start();
        QVERIFY(window);
        const QRect first = WindowPlacement::firstPlacement(window->screen()->availableGeometry(), QSize(1000, 600));
        QCOMPARE(window->geometry(), first);
        QCOMPARE(window->windowStates(), Qt::WindowNoState);
        const QRect moved(100, 80, 1200, 700);
        window->setGeometry(moved);
        // Kept once the window system has moved the window.
        QTRY_COMPARE(QSettings().value(QStringLiteral("window/geometry")).toRect(), moved);

        window = start();
        QVERIFY(window);
        QCOMPARE(window->geometry(), moved);
        window->showMaximized();
        QTRY_VERIFY(window->windowStates().testFlag(Qt::WindowMaximized));

        window = start();
        QVERIFY(window);
        QVERIFY(window->windowStates().testFlag(Qt::WindowMaximized));
        // Back to a normal window: the size it had before it was maximised.
        window->showNormal();
        QTRY_COMPARE(window->geometry(), moved);
        window->showFullScreen();
        QTRY_VERIFY(window->windowStates().testFlag(Qt::WindowFullScreen));

        window = start();
        QVERIFY(window);
        QVERIFY(window->windowStates().testFlag(Qt::WindowFullScreen));
    }

    // A stored place that no screen shows any more (a monitor was unplugged) is not used.
    void placeOffEveryScreen()
    {
        QQuickWindow *window = start();
        QVERIFY(window);
        window->showNormal();
        QTRY_COMPARE(window->windowStates(), Qt::WindowNoState);
        window->setGeometry(QRect(100, 80, 1200, 700));
        QTRY_COMPARE(window->geometry(), QRect(100, 80, 1200, 700));
        m_engine.reset();
        QSettings().setValue(QStringLiteral("window/geometry"), QRect(5000, 3000, 1200, 700));

        window = start();
        QVERIFY(window);
        QCOMPARE(window->geometry(),
                 WindowPlacement::firstPlacement(window->screen()->availableGeometry(), QSize(1000, 600)));
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
