// The movies and series screens at scale: 150,000 movies and 30,000 series from the local
// panel's generated catalogue, stored as a download stores them, and the real program's window
// at 1920 x 1080. Measured on the interface thread, in the running screens:
//   - from the screen's first frame to the first frame showing the tiles of "all", and to the
//     first screen's posters drawn;
//   - each typed character of a search, typed into the title bar's field, to the first frame
//     showing its first matching tiles (95th percentile over the word);
//   - scrolling the movies grid with the Down key from the top (all 30,000 rows by default):
//     the longest the interface thread was held (a 1 ms timer's longest gap) and the longest
//     gap between two drawn frames. Under Xvfb the threaded render loop makes the interface
//     thread wait for llvmpipe's frames, so our own work is also timed directly: each key's
//     handling and the grid's layout, in which the current cell moves and the tiles that come
//     into view are made (delegates created, their model reads), and the store's page reads;
//   - resident memory on the home screen, with the movies grid open and scrolled, and with
//     every row read and the grid at its last cell (the heap's free memory given back first).
// Run under X:  xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_movies [grid rows to scroll]

#include "logic/blocs/caty_bloc.h"
#include "main/app_start.h"
#include "main/routes.h"
#include "memory_credential_store.h"
#include "platform/credentials/credential_store.h"
#include "platform/media/mpv_player.h"
#include "presentation/widgets/catalogue/catalogue_list_model.h"
#include "presentation/widgets/catalogue/poster_grid_controller.h"
#include "repository/api/catalogue_download.h"
#include "repository/api/iptv.h"
#include "repository/db/shared_pref.h"
#include "repository/locale/channels_locale.h"
#include "screen_timing.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kMovies = 150000;
constexpr int kSeries = 30000;

QQuickItem *item(QQuickWindow *window, const QString &name)
{
    return findItem(window->contentItem(), name);
}

// The tiles in view have each drawn their poster, or have none to draw.
bool postersDrawn(QQuickWindow *window, int tiles)
{
    for (int index = 0; index < tiles; ++index) {
        QQuickItem *tile = item(window, QStringLiteral("posterTile%1").arg(index));
        QQuickItem *poster = tile ? findItem(tile, QStringLiteral("posterImage")) : nullptr;
        if (!poster)
            return false;
        if (poster->property("status").toInt() == 2) // Image.Loading
            return false;
    }
    return true;
}

struct ScreenFigures
{
    qint64 firstTiles = -1; // ms after the screen's first frame
    qint64 firstPosters = -1;
    double searchShownP95 = -1;
    double searchShownWorst = -1;
    double searchReadP95 = -1;
};

// Opens the screen on `route` from the home screen, times its first tiles and posters, then
// types `word` into its search a character at a time and clears it again.
ScreenFigures openAndSearch(QQuickWindow *window, const QString &route, const QString &screenName, const QString &word)
{
    ScreenFigures figures;
    QElapsedTimer clock;
    clock.start();
    AppRouter::instance()->go(route);
    const qint64 screenFrame = frameAfter(window, clock, [&] { return item(window, screenName) != nullptr; });
    QQuickItem *screen = item(window, screenName);
    require(screen != nullptr, "the screen");
    QQuickItem *grid = item(window, QStringLiteral("posterGrid"));
    const qint64 tilesFrame = frameAfter(window, clock, [grid] {
        return grid->isVisible() && grid->property("count").toInt() > 0
            && grid->property("currentItem").value<QObject *>();
    });
    require(tilesFrame >= 0, "the first tiles");
    figures.firstTiles = tilesFrame - screenFrame;
    // The tiles of the first screen: five to a row, as many rows as the grid's height holds.
    const int tilesInView = 5 * int(grid->height() / grid->property("cellHeight").toReal());
    const qint64 postersFrame = frameAfter(window, clock, [&] { return postersDrawn(window, tilesInView); });
    figures.firstPosters = postersFrame < 0 ? -1 : postersFrame - screenFrame;

    auto *controller = screen->property("controller").value<PosterGridController *>();
    CatalogueListModel *items = controller->items();
    QQuickItem *appBar = item(window,
                              screenName == QLatin1String("moviesScreen") ? QStringLiteral("appBarMovies")
                                                                          : QStringLiteral("appBarSeries"));
    require(appBar != nullptr, "the title bar");
    QMetaObject::invokeMethod(appBar, "toggleSearch");
    QQuickItem *field = item(window, QStringLiteral("appBarSearchField"));
    require(field != nullptr, "the search field");
    field->forceActiveFocus();
    QTest::qWait(300);
    QList<double> shown;
    QList<double> read;
    for (const QChar c : word) {
        bool arrived = false;
        const qint64 start = clock.elapsed();
        const auto connection = QObject::connect(items, &CatalogueListModel::firstPageLoaded, items, [&] {
            arrived = true;
            read << double(clock.elapsed() - start);
        });
        QTest::keyClick(window, c.toLatin1());
        const qint64 drawn = frameAfter(window, clock, [&] { return arrived; });
        QObject::disconnect(connection);
        require(drawn >= 0, "a search's tiles");
        require(items->rowCount() > 0, "matching tiles");
        shown << double(drawn - start);
    }
    figures.searchShownP95 = percentile95(shown);
    figures.searchShownWorst = *std::max_element(shown.begin(), shown.end());
    figures.searchReadP95 = percentile95(read);
    QMetaObject::invokeMethod(appBar, "toggleSearch");
    require(QTest::qWaitFor([items] { return items->rowCount() > 0 && !items->loading(); }, 10000),
            "every item listed again");
    return figures;
}

void printScreen(const char *what, const ScreenFigures &figures, const QString &word)
{
    std::printf("%s: first tiles %lld ms after the screen's first frame (target 100); first screen's posters "
                "%lld ms\n",
                what, static_cast<long long>(figures.firstTiles), static_cast<long long>(figures.firstPosters));
    std::printf("%s: search \"%s\" typed a character at a time: first tiles shown p95 %.0f ms, worst %.0f ms "
                "(target 30); first page read p95 %.0f ms\n",
                what, qPrintable(word), figures.searchShownP95, figures.searchShownWorst, figures.searchReadP95);
}

} // namespace

int main(int argc, char **argv)
{
    MpvPlayer::prepareGraphics();
    QGuiApplication app(argc, argv);
    const int gridRows = (kMovies + 4) / 5;
    const int scrollRows = argc > 1 ? std::clamp(QString::fromLatin1(argv[1]).toInt(), 1, gridRows) : gridRows;
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
    useFreshDataDirectory();
    PanelFixture panel(PanelFixture::Options{50, kMovies, kSeries, false, {}});
    saveActiveAccountFor(panel, QStringLiteral("bench"));
    IpTvApi api;
    const bool stored = QCoro::waitFor(ChannelsLocale::saveChannels(
                            QCoro::waitFor(api.getCategories(QStringLiteral("get_vod_categories"))),
                            QStringLiteral("movies")))
        && QCoro::waitFor(ChannelsLocale::saveChannels(
            QCoro::waitFor(api.getCategories(QStringLiteral("get_series_categories"))), QStringLiteral("series")))
        && QCoro::waitFor(CatalogueDownload::movies()) == PanelFailure::None
        && QCoro::waitFor(CatalogueDownload::series()) == PanelFailure::None;
    require(stored, "the catalogue stored");
    SharedPreferService::setFirstTimeDownload(true);

    QQmlApplicationEngine engine;
    if (!startApp(engine))
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    window->resize(1920, 1080);
    require(QTest::qWaitFor([] { return AppRouter::instance()->currentRoute() == QLatin1String("welcome"); }, 20000),
            "the home screen");
    CatyBloc::instance()->add(InitialCatyEvent{});
    require(QTest::qWaitFor([] { return !CatyBloc::instance()->state().movies.isEmpty(); }, 20000),
            "the movie categories read");
    QTest::qWait(3000);
    const double homeMb = trimmedResident().total;

    // The series screen first, closed again: the movies grid is what stays open.
    const QString seriesWord = QStringLiteral("winter");
    const ScreenFigures series = openAndSearch(window, QStringLiteral("series"), QStringLiteral("seriesScreen"),
                                               seriesWord);
    AppRouter::instance()->go(QStringLiteral("welcome"));
    QTest::qWait(1500);

    const QString movieWord = QStringLiteral("lighthouse");
    const ScreenFigures movies = openAndSearch(window, QStringLiteral("movies"), QStringLiteral("moviesScreen"),
                                               movieWord);

    // Down through the grid from its first cell. The grid reads its rows a page at a time as
    // it nears the end of what it holds; a key that finds the last read row waits for the page.
    QQuickItem *grid = item(window, QStringLiteral("posterGrid"));
    auto *items
        = item(window, QStringLiteral("moviesScreen"))->property("controller").value<PosterGridController *>()->items();
    grid->setProperty("currentIndex", 0);
    grid->forceActiveFocus();
    QTest::qWait(500);

    QElapsedTimer clock;
    clock.start();
    qint64 lastFrame = -1;
    qint64 longestFrameGap = 0;
    const auto frames = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        const qint64 now = clock.elapsed();
        if (lastFrame >= 0)
            longestFrameGap = std::max(longestFrameGap, now - lastFrame);
        lastFrame = now;
    });
    QList<double> pageReads;
    qint64 pageAsked = -1;
    QObject::connect(items, &CatalogueListModel::loadingChanged, items, [&] {
        if (items->loading())
            pageAsked = clock.elapsed();
        else if (pageAsked >= 0)
            pageReads << double(clock.elapsed() - pageAsked);
    });
    StallWatch stalls;
    QList<double> keyWork;
    int waitsForPage = 0;
    for (int row = 0; row < scrollRows - 1; ++row) {
        const int before = grid->property("currentIndex").toInt();
        const int held = items->rowCount();
        // The key is sent straight to the window and the grid laid out at once: QTest's key
        // clicks also run the event loop, where the interface waits for the frame being drawn.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QElapsedTimer spent;
        spent.start();
        QCoreApplication::sendEvent(window, &press);
        grid->ensurePolished();
        keyWork << double(spent.nsecsElapsed()) / 1e6;
        QCoreApplication::sendEvent(window, &release);
        if (grid->property("currentIndex").toInt() == before) {
            // The last row read: the key moves again once the next page is in.
            if (!items->loading() && !items->canFetchMore({}))
                break;
            ++waitsForPage;
            require(QTest::qWaitFor([&] { return items->rowCount() > held; }, 10000), "the next page");
            --row;
        }
        QCoreApplication::processEvents();
        if (row % 1000 == 999)
            std::fprintf(stderr, "%d rows\n", row + 1);
    }
    QTest::qWait(200);
    QObject::disconnect(frames);
    const qint64 scrollStall = stalls.longest();
    const int reached = grid->property("currentIndex").toInt();
    const double scrollSeconds = clock.elapsed() / 1000.0;
    const double scrolledMb = trimmedResident().total;

    // The rest of the list, as scrolling on to the bottom reads it, and the grid at its last cell.
    QElapsedTimer rest;
    rest.start();
    while (items->canFetchMore({}) || items->loading()) {
        items->fetchMore({});
        require(QTest::qWaitFor([items] { return !items->loading(); }, 10000), "a page");
    }
    const double restSeconds = rest.elapsed() / 1000.0;
    QMetaObject::invokeMethod(grid, "positionViewAtEnd");
    grid->setProperty("currentIndex", items->rowCount() - 1);
    QTest::qWait(1500);
    const double bottomMb = trimmedResident().total;

    std::printf("movies: %d, series: %d\n", kMovies, kSeries);
    printScreen("movies", movies, movieWord);
    printScreen("series", series, seriesWord);
    std::printf("scrolling the movies grid with the Down key: %d of %d rows (to cell %d of %d loaded) in %.1f s\n",
                scrollRows, gridRows, reached, items->rowCount(), scrollSeconds);
    std::printf("  interface held at most %lld ms; longest gap between frames %lld ms (target 50)\n",
                static_cast<long long>(scrollStall), static_cast<long long>(longestFrameGap));
    const qsizetype overBudget = std::count_if(keyWork.begin(), keyWork.end(),
                                               [](double spentMs) { return spentMs > 50; });
    std::sort(keyWork.begin(), keyWork.end());
    std::printf("  our work per key (current cell moved, tiles made with their model reads): median %.1f ms, p95 %.1f "
                "ms, worst %.1f ms; keys over 50 ms: %lld of %lld\n",
                keyWork.at(keyWork.size() / 2), percentile95(keyWork), keyWork.constLast(),
                static_cast<long long>(overBudget), static_cast<long long>(keyWork.size()));
    std::printf("  pages read from the store: %lld, p95 %.0f ms, worst %.0f ms; keys that waited for a page: %d\n",
                static_cast<long long>(pageReads.size()), percentile95(pageReads),
                pageReads.isEmpty() ? -1.0 : *std::max_element(pageReads.begin(), pageReads.end()), waitsForPage);
    std::printf("resident memory (heap trimmed): home %.1f MB, movies grid open and scrolled %.1f MB (+%.1f), "
                "with all %d rows read and the grid at its last cell %.1f MB (+%.1f; target 150; the rest read in "
                "%.1f s)\n",
                homeMb, scrolledMb, scrolledMb - homeMb, items->rowCount(), bottomMb, bottomMb - homeMb, restSeconds);
    return 0;
}
