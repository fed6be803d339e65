// The live TV screen at scale: 60,000 channels in 600 categories from the local panel's
// generated catalogue, stored as a download stores them, and the real program's window.
// Measured on the interface thread, in the running screen:
//   - from the screen's first frame to the first frame showing channel rows, and to the
//     preview's first picture; beside it, the same player opening one channel alone (the
//     single-channel start the preview is compared with);
//   - the longest the interface thread was held while the screen opened (its 60,000-entry
//     preview playlist built and handed to the player), while scrolling the channel column
//     with the Down key, and while the screen closed;
//   - each typed character of a search to its first matching rows (95th percentile);
//   - resident memory on the home screen and with the live screen open and scrolled.
// Run under X:  xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_live [rows to scroll]

#include "logic/blocs/caty_bloc.h"
#include "main/app_start.h"
#include "main/routes.h"
#include "memory_credential_store.h"
#include "platform/credentials/credential_store.h"
#include "platform/media/mpv_player.h"
#include "presentation/screens/live/lives_controller.h"
#include "repository/api/catalogue_download.h"
#include "repository/api/iptv.h"
#include "repository/api/stream_address.h"
#include "repository/db/shared_pref.h"
#include "repository/locale/auth_locale.h"
#include "repository/locale/catalogue_query.h"
#include "repository/locale/channels_locale.h"
#include "repository/locale/live_locale.h"
#include "screen_timing.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    MpvPlayer::prepareGraphics();
    QGuiApplication app(argc, argv);
    const int scrollRows = argc > 1 ? std::max(1, QString::fromLatin1(argv[1]).toInt()) : 3000;
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
    useFreshDataDirectory();
    PanelFixture panel(PanelFixture::Options{60000, 50, 50, true, {}});
    saveActiveAccountFor(panel, QStringLiteral("bench"));
    IpTvApi api;
    const QList<CategoryModel> categories = QCoro::waitFor(api.getCategories(QStringLiteral("get_live_categories")));
    if (!QCoro::waitFor(ChannelsLocale::saveChannels(categories, QStringLiteral("lives")))
        || QCoro::waitFor(CatalogueDownload::lives()) != PanelFailure::None) {
        std::fprintf(stderr, "the channels could not be stored\n");
        return 1;
    }
    SharedPreferService::setFirstTimeDownload(true);

    QQmlApplicationEngine engine;
    if (!startApp(engine))
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    window->resize(1920, 1080);
    require(QTest::qWaitFor([] { return AppRouter::instance()->currentRoute() == QLatin1String("welcome"); }, 20000),
            "the home screen");
    CatyBloc::instance()->add(InitialCatyEvent{});
    require(QTest::qWaitFor([] { return !CatyBloc::instance()->state().lives.isEmpty(); }, 20000),
            "the live categories read");
    QTest::qWait(3000);
    const Resident home = trimmedResident();

    StallWatch stalls;
    QElapsedTimer clock;
    clock.start();
    AppRouter::instance()->go(QStringLiteral("live"));
    const auto item = [window](const char *name) { return findItem(window->contentItem(), QString::fromLatin1(name)); };
    const qint64 screenFrame = frameAfter(window, clock, [&] { return item("livesScreen") != nullptr; });
    // Making the screen's items holds the interface once; the watch starts after it.
    const qint64 creation = stalls.longest();
    stalls.reset();
    QQuickItem *screen = item("livesScreen");
    auto *controller = screen->property("controller").value<LivesController *>();
    auto *player = screen->property("player").value<MpvPlayer *>();
    qint64 pictureAt = -1;
    qint64 handedAt = -1;
    QObject::connect(controller, &LivesController::previewOpened, controller, [&] {
        if (handedAt < 0)
            handedAt = clock.elapsed();
    });
    QObject::connect(player, &MpvPlayer::firstFrame, player, [&] {
        if (pictureAt < 0)
            pictureAt = clock.elapsed();
    });
    const qint64 rowsFrame = frameAfter(window, clock, [&] {
        QQuickItem *list = item("channelList");
        return list && list->isVisible() && list->property("count").toInt() > 0;
    });
    require(QTest::qWaitFor([&] { return pictureAt >= 0; }, 30000), "the preview's picture");
    QTest::qWait(1500); // the rest of the playlist goes in while the first channel plays
    const Resident opened = trimmedResident();
    const qint64 openingStall = stalls.longest();
    const qint64 creationStall = creation;
    const qint64 previewPicture = pictureAt < 0 ? -1 : pictureAt - screenFrame;

    // The same player opening one channel alone, as the comparison.
    QList<double> single;
    const QStringList addresses = controller->playlistAddresses();
    for (int run = 0; run < 3; ++run) {
        player->stop();
        QTest::qWait(500);
        pictureAt = -1;
        const qint64 start = clock.elapsed();
        player->open(addresses.value(run + 1));
        require(QTest::qWaitFor([&] { return pictureAt >= 0; }, 30000), "one channel's picture");
        single << double(pictureAt - start);
    }
    std::sort(single.begin(), single.end());
    // The same screen with the player's playlist down to the one channel it now plays.
    const Resident oneEntry = trimmedResident();

    // What the preview playlist costs the interface thread: the screen forms the 60,000
    // addresses on a worker thread (timed here for the record) and hands them to the player,
    // which appends them off this thread; the hand-over is what the interface waits for.
    QList<double> forming;
    QList<double> handing;
    {
        const QStringList ids = QCoro::waitFor(
            readCatalogueColumn(LiveLocale::allLivesQuery(), QStringLiteral("stream_id")));
        const std::optional<UserModel> account = QCoro::waitFor(AuthLocale::getUser());
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer spent;
            spent.start();
            const auto playlist = StreamAddress::liveListOf(*account, ids, 0, QString(), StreamAddress::Clock::now());
            forming << double(spent.nsecsElapsed()) / 1e6;
            spent.restart();
            player->openPlaylist(playlist->addresses, playlist->startIndex);
            handing << double(spent.nsecsElapsed()) / 1e6;
            QTest::qWait(2000);
        }
        std::sort(forming.begin(), forming.end());
        std::sort(handing.begin(), handing.end());
    }

    // A typed word, a character at a time.
    const QString word = QStringLiteral("sport");
    CatalogueListModel *channels = controller->channels();
    // How long the search call itself holds the interface thread (the old list's rows go, the
    // query is handed to the database thread).
    QList<double> searchCalls;
    const auto typeWord = [&](QList<double> &arrivals, QList<double> &searches) {
        for (int length = 1; length <= word.size(); ++length) {
            const qint64 start = clock.elapsed();
            bool arrived = false;
            const auto connection = QObject::connect(channels, &CatalogueListModel::firstPageLoaded, channels, [&] {
                arrived = true;
                arrivals << double(clock.elapsed() - start);
            });
            QElapsedTimer held;
            held.start();
            controller->search(word.left(length));
            searchCalls << double(held.nsecsElapsed()) / 1e6;
            const qint64 shown = frameAfter(window, clock, [&arrived] { return arrived; });
            QObject::disconnect(connection);
            searches << double(shown - start);
        }
    };
    QList<double> searches;
    QList<double> arrivals;
    typeWord(arrivals, searches);
    // The same word with the preview stopped: the interface thread then no longer waits for
    // the render thread to draw the playing picture between the search's steps.
    QList<double> stillSearches;
    QList<double> stillArrivals;
    player->stop();
    QTest::qWait(1000);
    controller->search(QString());
    QTest::qWait(500);
    typeWord(stillArrivals, stillSearches);
    // The first page of each prefix read straight from the store, with nothing else waiting.
    QList<double> pageReads;
    for (int length = 1; length <= word.size(); ++length) {
        QElapsedTimer read;
        read.start();
        QCoro::waitFor(readCataloguePage(LiveLocale::livesByNameQuery(word.left(length)), 0, 51));
        pageReads << double(read.nsecsElapsed()) / 1e6;
    }
    // What the preview holds: the screen with its player stopped, before the scroll.
    QTest::qWait(1000);
    const Resident stopped = trimmedResident();
    controller->search(QString());
    require(QTest::qWaitFor([channels] { return channels->rowCount() > 0 && !channels->loading(); }, 10000),
            "every channel listed again");

    // Down through the channel column.
    QQuickItem *list = item("channelList");
    list->forceActiveFocus();
    QTest::qWait(200);
    stalls.reset();
    QElapsedTimer scrolling;
    scrolling.start();
    for (int row = 0; row < scrollRows; ++row) {
        QTest::keyClick(window, Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    QTest::qWait(100);
    const qint64 scrollStall = stalls.longest();
    const int reached = list->property("currentIndex").toInt();
    const double scrollSeconds = scrolling.elapsed() / 1000.0;
    const Resident live = trimmedResident();

    stalls.reset();
    AppRouter::instance()->pop();
    QTest::qWait(2000);
    const qint64 closingStall = stalls.longest();

    std::printf("channels: 60000\n");
    std::printf("first rows: %lld ms after the screen's first frame (target 100)\n",
                static_cast<long long>(rowsFrame - screenFrame));
    std::printf("preview picture: %lld ms after the screen's first frame; one channel alone: %.0f ms (median of 3); "
                "ratio %.2f (target 1.25)\n",
                static_cast<long long>(previewPicture), single.at(1), previewPicture / single.at(1));
    std::printf("preview playlist handed to the player %lld ms after the screen's first frame\n",
                static_cast<long long>(handedAt - screenFrame));
    std::printf("making the screen's items held the interface %lld ms\n", static_cast<long long>(creationStall));
    std::printf("preview playlist of 60000: handed to the player in %.1f ms on the interface thread (target 50); "
                "its addresses formed in %.1f ms on a worker thread (medians of 3)\n",
                handing.at(1), forming.at(1));
    std::printf("interface held at most: from the screen's first frame to its playlist in the player %lld ms, "
                "scrolling %d rows %lld ms, closing %lld ms (target 50)\n",
                static_cast<long long>(openingStall), reached, static_cast<long long>(scrollStall),
                static_cast<long long>(closingStall));
    std::printf("scrolling: %d rows in %.1f s\n", reached, scrollSeconds);
    std::printf("search \"%s\" a character at a time: rows read p95 %.0f ms; rows shown p95 %.0f ms, worst %.0f ms "
                "(target 30)\n",
                qPrintable(word), percentile95(arrivals), percentile95(searches),
                *std::max_element(searches.begin(), searches.end()));
    std::printf(
        "search call on the interface thread: p95 %.1f ms; a first page read from the store alone: p95 %.1f ms\n",
        percentile95(searchCalls), percentile95(pageReads));
    std::printf(
        "search \"%s\" with the preview stopped: rows read p95 %.0f ms; rows shown p95 %.0f ms, worst %.0f ms\n",
        qPrintable(word), percentile95(stillArrivals), percentile95(stillSearches),
        *std::max_element(stillSearches.begin(), stillSearches.end()));
    std::printf(
        "resident memory: home %.1f MB, live screen open and scrolled %.1f MB, difference %.1f MB (target 60)\n",
        home.total, live.total, live.total - home.total);
    std::printf("  screen open with its preview playing, before the search and scroll: %+.1f MB over home\n",
                opened.total - home.total);
    std::printf("  the same with the player's playlist replaced by one channel: %+.1f MB over home\n",
                oneEntry.total - home.total);
    std::printf("  of the difference: private memory %+.1f MB, mapped files (library and driver code) %+.1f MB; "
                "the screen with its preview stopped, before scrolling, %+.1f MB over home\n",
                live.anonymous - home.anonymous, live.files - home.files, stopped.total - home.total);
    return 0;
}
