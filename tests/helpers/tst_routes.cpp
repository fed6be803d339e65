/*
 * Checks AppRouter, the singleton that holds the route table and a page stack and asks the view to
 * show or drop pages through pushRequested and popRequested. The table slots look routes up by
 * name or path; routeArgument turns a page argument into the ChannelMovie or ChannelSerie record a
 * route expects; the stack slots drive go, push, pushPath, replace and pop and read depth and
 * currentRoute. A push can carry a callback that receives the value given to the pop that closes
 * its page. init resets the router before each slot, since all slots share the one instance.
 */
#include "main/routes.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"
#include "repository/models/video_player.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>

class TestRoutes : public QObject
{
    Q_OBJECT

private:
    AppRouter *router = AppRouter::instance();

    // The stream id and extension are set so the record and map rows can be checked for more than
    // the name.
    static ChannelMovie sampleMovie()
    {
        ChannelMovie movie;
        movie.name = QStringLiteral("Night Train");
        movie.stream_id = QStringLiteral("42");
        movie.container_extension = QStringLiteral("mkv");
        return movie;
    }

private slots:
    void init() { router->reset(); }

    void tableHasEveryRouteInMatchingOrder()
    {
        const auto &routes = AppRouter::routes();
        // The count pins the table size, so adding or removing a route changes this number; the
        // first entry is the root path with no name.
        QCOMPARE(routes.size(), 23);
        QCOMPARE(routes.first().path, QStringLiteral("/"));
        QVERIFY(routes.first().name.isEmpty());
        for (const auto &route : routes) {
            if (!route.name.isEmpty())
                QCOMPARE(route.path, QStringLiteral("/") + route.name);
        }
        // find accepts a route name or its path with the leading slash, and returns null for an
        // unknown one.
        QCOMPARE(AppRouter::find(QStringLiteral("full-live"))->page,
                 QStringLiteral("presentation/screens/player/FullVideoLivePage.qml"));
        QCOMPARE(AppRouter::find(QStringLiteral("/catchup"))->name, QStringLiteral("catchup"));
        QVERIFY(!AppRouter::find(QStringLiteral("nowhere")));
    }

    void recordFormRule_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QString>("expectedName");

        const ChannelMovie movie = sampleMovie();
        QVariantMap movieMap = movie.toJson().toVariantMap();
        ChannelSerie serie;
        serie.name = QStringLiteral("Harbour Lights");
        serie.series_id = QStringLiteral("7");

        // The map row comes from the record's own toJson, so that format converts back to the same
        // fields; an empty argument or a value of another kind gives an empty record.
        QTest::newRow("movie record unchanged") << "movies-details" << QVariant::fromValue(movie) << "Night Train";
        QTest::newRow("movie from a map") << "full-movie" << QVariant(movieMap) << "Night Train";
        QTest::newRow("movie without argument") << "movies-details" << QVariant() << "";
        QTest::newRow("movie from another kind") << "movies-details" << QVariant(12) << "";
        QTest::newRow("series record unchanged") << "series-details" << QVariant::fromValue(serie) << "Harbour Lights";
        // The series map gives series_id as the number 7, while the record above sets it as text;
        // only the name is checked.
        QTest::newRow("series from a map")
            << "series-episode" << QVariant(QVariantMap{{"name", "Harbour Lights"}, {"series_id", 7}})
            << "Harbour Lights";
        QTest::newRow("series without argument") << "series-details" << QVariant() << "";
        QTest::newRow("series from a list") << "series-details" << QVariant(QVariantList{1, 2}) << "";
    }

    void recordFormRule()
    {
        QFETCH(QString, route);
        QFETCH(QVariant, extra);
        QFETCH(QString, expectedName);
        // The route's argument kind decides the result type: every row yields that type, even for
        // empty or mismatched input.
        const QVariant argument = AppRouter::routeArgument(*AppRouter::find(route), extra);
        const auto kind = AppRouter::find(route)->argument;
        OptText name;
        if (kind == AppRouter::Argument::Movie) {
            QCOMPARE(argument.metaType(), QMetaType::fromType<ChannelMovie>());
            name = argument.value<ChannelMovie>().name;
            // The stream id is checked only for inputs that carried one, the record and the map.
            if (extra.metaType() == QMetaType::fromType<ChannelMovie>() || extra.typeId() == QMetaType::QVariantMap)
                QCOMPARE(argument.value<ChannelMovie>().stream_id, OptText(QStringLiteral("42")));
        } else {
            QCOMPARE(argument.metaType(), QMetaType::fromType<ChannelSerie>());
            name = argument.value<ChannelSerie>().name;
        }
        QCOMPARE(name.value_or(QString()), expectedName);
        if (expectedName.isEmpty())
            QVERIFY(!name.has_value()); // an empty record: every field absent
    }

    void pushResolvesWithWhatThePageClosesWith()
    {
        QSignalSpy pushes(router, &AppRouter::pushRequested);
        // go leaves a one-page stack, so the push makes the depth 2.
        router->go(QStringLiteral("welcome"));
        QVariant received;
        bool called = false;
        // The callback is kept until the page closes; pop hands it its value, the stack drops to
        // the page below, and currentRoute names that page again.
        router->push(QStringLiteral("full-live"), QVariant(QVariantMap{{"index", 0}}), [&](const QVariant &value) {
            received = value;
            called = true;
        });
        QCOMPARE(pushes.size(), 1);
        // The signal's first argument is the page file under the qrc prefix, so the table's page
        // paths are relative to it.
        QCOMPARE(pushes.at(0).at(0).toUrl().toString(),
                 QStringLiteral("qrc:/qt/qml/Zentrova/") + AppRouter::find("full-live")->page);
        QCOMPARE(router->depth(), 2);
        router->pop(QVariantMap{{"index", 3}});
        QVERIFY(called);
        QCOMPARE(received.toMap().value("index").toInt(), 3);
        QCOMPARE(router->depth(), 1);
        QCOMPARE(router->currentRoute(), QStringLiteral("welcome"));
    }

    void stackOperations()
    {
        QSignalSpy pops(router, &AppRouter::popRequested);
        // register-tv, then users, then replace swaps users for register, leaving two pages with
        // register on top.
        router->go(QStringLiteral("register-tv"));
        router->push(QStringLiteral("users"));
        router->replace(QStringLiteral("register"));
        QCOMPARE(router->depth(), 2);
        QCOMPARE(router->currentRoute(), QStringLiteral("register"));
        // Log-out: the splash goes on top of the old stack and replaces only itself.
        router->pushPath(QStringLiteral("/"));
        QCOMPARE(router->depth(), 3);
        QCOMPARE(router->currentRoute(), QStringLiteral("/"));
        router->replace(QStringLiteral("register-tv"));
        QCOMPARE(router->depth(), 3);
        // go replaces the whole stack.
        router->go(QStringLiteral("welcome"));
        QCOMPARE(router->depth(), 1);
        // The bottom page is never popped.
        router->pop();
        QCOMPARE(router->depth(), 1);
        // No popRequested is emitted either, so the view is never asked to drop its last page.
        QCOMPARE(pops.size(), 0);
    }

    void seriesPlayerWithoutEpisodeReturnsAtOnce()
    {
        QSignalSpy pushes(router, &AppRouter::pushRequested);
        router->go(QStringLiteral("series-episode"));
        bool returned = false;
        // With no episode argument full-serie is not pushed, with no signal and no new page, yet
        // the callback still runs.
        router->push(QStringLiteral("full-serie"), QVariant(), [&](const QVariant &) { returned = true; });
        QCOMPARE(pushes.size(), 0);
        QCOMPARE(router->depth(), 1);
        // QTRY_VERIFY spins the event loop, so the callback may run after push returns.
        QTRY_VERIFY(returned);

        // Any VideoSerieModel, even an empty one, is enough for the page to open.
        router->push(QStringLiteral("full-serie"), QVariant::fromValue(VideoSerieModel{}));
        QCOMPARE(pushes.size(), 1);
        QCOMPARE(router->depth(), 2);
    }

    void unknownPathShowsTheErrorPage()
    {
        QSignalSpy pushes(router, &AppRouter::pushRequested);
        router->go(QStringLiteral("welcome"));
        // An unknown path still pushes a page: the error page, given the requested path as its
        // second argument, and currentRoute becomes kErrorRoute.
        router->push(QStringLiteral("/nowhere"));
        QCOMPARE(pushes.size(), 1);
        QVERIFY(pushes.at(0).at(0).toUrl().toString().endsWith(QStringLiteral("main/RouteErrorPage.qml")));
        QCOMPARE(pushes.at(0).at(1).toString(), QStringLiteral("/nowhere"));
        QCOMPARE(router->currentRoute(), AppRouter::kErrorRoute);
    }
};

QTEST_GUILESS_MAIN(TestRoutes)
#include "tst_routes.moc"
