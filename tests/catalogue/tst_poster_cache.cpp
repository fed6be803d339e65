// The poster cache against the local panel: a picture is fetched once, then read from the
// disk by later visits, also at another size and from another engine; clearing the cache
// fetches it again. A broken picture fails without stalling the others.
#include "platform/images/poster_cache.h"

#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QDir>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

namespace {
// A QML Image of that address decoded at that width, once it has loaded or failed.
std::unique_ptr<QObject> loadImage(QQmlEngine &engine, const QString &address, int width)
{
    QQmlComponent component(&engine);
    component.setData(
        QStringLiteral("import QtQuick\nImage { asynchronous: true; sourceSize.width: %1; source: \"%2\" }")
            .arg(width)
            .arg(address)
            .toUtf8(),
        QUrl());
    std::unique_ptr<QObject> image(component.create());
    if (!image)
        qFatal("%s", qPrintable(component.errorString()));
    const auto settled = [&image] {
        const int status = image->property("status").toInt();
        return status == 1 || status == 3; // Ready, Error
    };
    if (!QTest::qWaitFor(settled, 10000))
        qWarning("the picture neither loaded nor failed");
    return image;
}

int status(const std::unique_ptr<QObject> &image)
{
    return image->property("status").toInt();
}
} // namespace

class TestPosterCache : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelFixture> m_panel;

    int requestsFor(const QString &path)
    {
        int count = 0;
        for (const QJsonValue &request : m_panel->requests()) {
            if (request.toObject().value(QStringLiteral("path")).toString() == path)
                ++count;
        }
        return count;
    }

private slots:
    void initTestCase()
    {
        useFreshDataDirectory();
        m_panel = std::make_unique<PanelFixture>();
    }
    void cleanupTestCase() { m_panel.reset(); }

    void secondVisitReadsTheDisk()
    {
        const QString path = QStringLiteral("/images/movie/cached-poster.png");
        const QString address = m_panel->address() + path;
        {
            QQmlEngine engine;
            PosterCache::install(engine);
            QCOMPARE(status(loadImage(engine, address, 100)), 1);
            QCOMPARE(requestsFor(path), 1);
            // Another tile size is another decoded picture, from the same file.
            QCOMPARE(status(loadImage(engine, address, 57)), 1);
            QCOMPARE(requestsFor(path), 1);
        }
        QVERIFY(!QDir(PosterCache::directory()).isEmpty());
        {
            // As after a restart: another engine, the same disk.
            QQmlEngine engine;
            PosterCache::install(engine);
            QCOMPARE(status(loadImage(engine, address, 90)), 1);
            QCOMPARE(requestsFor(path), 1);

            PosterCache::clear();
            QTest::qWait(200);
            QCOMPARE(status(loadImage(engine, address, 80)), 1);
            QCOMPARE(requestsFor(path), 2);
        }
    }

    // A picture the panel cannot serve fails (the tiles show their placeholder) and is
    // asked again on the next visit rather than remembered as broken.
    void brokenPictureFails()
    {
        const QString path = QStringLiteral("/images/movie/not-a-name!.png");
        QQmlEngine engine;
        PosterCache::install(engine);
        QCOMPARE(status(loadImage(engine, m_panel->address() + path, 100)), 3);
        QCOMPARE(status(loadImage(engine, m_panel->address() + path, 101)), 3);
        QCOMPARE(requestsFor(path), 2);
    }
};

QTEST_MAIN(TestPosterCache)
#include "tst_poster_cache.moc"
