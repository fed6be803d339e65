#include "helpers/query_app.h"
#include "support/test_support.h"

#include <QTest>
#include <QWindow>

#include <limits>

class TestQueryApp : public QObject
{
    Q_OBJECT

private slots:
    void shortScreen_data()
    {
        QTest::addColumn<qreal>("height");
        QTest::addColumn<bool>("isShort");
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
        QVERIFY(log.contains(QStringLiteral("OPEN FULL SCREEN true")));
        QVERIFY(log.contains(QStringLiteral("OPEN FULL SCREEN false")));
        QueryApp::instance()->setWindow(nullptr);
    }
};

QTEST_MAIN(TestQueryApp)
#include "tst_query_app.moc"
