// The favourites screen's and the download page's rules against the local panel and a
// real database: the three pages follow the favourites state and open what is chosen; the
// download page starts a whole download when none runs, tells each kind's progress, and
// goes home five seconds after the end.
#include "presentation/screens/favourite/download_page_controller.h"
#include "presentation/screens/favourite/favourite_controller.h"

#include "logic/cubits/download_cubit.h"
#include "logic/cubits/favorites_cubit.h"
#include "main/routes.h"
#include "repository/api/iptv.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/movies_locale.h"
#include "repository/locale/serie_locale.h"
#include "repository/models/video_player.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {
int requestsFor(PanelFixture &panel, const QString &action)
{
    int count = 0;
    for (const QJsonValue &request : panel.requests()) {
        if (request.toObject().value(QStringLiteral("query")).toString().contains(QStringLiteral("action=") + action))
            ++count;
    }
    return count;
}
} // namespace

class TestFavouriteDownload : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelFixture> m_panel;

private slots:
    void initTestCase()
    {
        useFreshDataDirectory();
        m_panel = std::make_unique<PanelFixture>();
    }
    void init()
    {
        clearStoredData();
        m_panel->reset();
        saveActiveAccountFor(*m_panel);
        AppRouter::instance()->go(QStringLiteral("favourite"));
    }
    void cleanupTestCase() { m_panel.reset(); }

    // Each page lists its kind's favourites and follows the state: a channel marked while
    // the live page shows joins it; the third channel opens the live player on it with the
    // favourite channels as its list; posters open their details.
    void pages()
    {
        IpTvApi api;
        QVERIFY(QCoro::waitFor(LiveLocale().saveLiveByCaty(QCoro::waitFor(api.getLiveChannelsAll()))));
        QVERIFY(QCoro::waitFor(MoviesLocale().saveAllMovies(QCoro::waitFor(api.getMovieChannelsAll()))));
        QVERIFY(QCoro::waitFor(SerieLocale().saveAllSeries(QCoro::waitFor(api.getSeriesChannelsAll()))));
        const QList<ChannelLive> lives = QCoro::waitFor(LiveLocale().getAllLives());
        FavoritesCubit *favourites = FavoritesCubit::instance();
        QCoro::waitFor(favourites->initialFavourites());
        for (int i : {5, 2, 9})
            QCoro::waitFor(favourites->addLive(lives.at(i), true));
        QCoro::waitFor(favourites->addMovie(QCoro::waitFor(MoviesLocale().getAllMovies()).at(4), true));
        QCoro::waitFor(favourites->addSerie(QCoro::waitFor(SerieLocale().getAllSeries()).at(1), true));

        FavouriteController screen;
        QCOMPARE(screen.page(), 0);
        const auto id = [&lives](int i) { return lives.at(i).stream_id.value_or(QString()); };
        QCOMPARE(listedValues(screen.lives(), "stream_id"), (QStringList{id(2), id(5), id(9)}));
        QCoro::waitFor(favourites->addLive(lives.at(7), true));
        QTRY_COMPARE(listedValues(screen.lives(), "stream_id"), (QStringList{id(2), id(5), id(7), id(9)}));

        QSignalSpy pushed(AppRouter::instance(), &AppRouter::pushRequested);
        screen.openLive(2);
        QTRY_COMPARE(pushed.size(), 1);
        const VideoLiveModel played = pushed.constFirst().at(1).value<VideoLiveModel>();
        QCOMPARE(played.startIndex, 2);
        QVERIFY(!played.isCatchup);
        QCOMPARE(played.channels.size(), 4);
        QCOMPARE(played.channels.at(3).stream_id, OptText(id(9)));
        AppRouter::instance()->pop(QVariant());

        screen.setPage(1);
        QCOMPARE(listedValues(screen.lives(), "stream_id"), QStringList{});
        QCOMPARE(listedValues(screen.posters(), "stream_type"), QStringList{"movie"});
        screen.openPoster(0);
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("movies-details"));
        AppRouter::instance()->pop(QVariant());
        screen.setPage(2);
        QCOMPARE(listedValues(screen.posters(), "stream_type"), QStringList{"series"});
        screen.openPoster(0);
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("series-details"));
        QCOMPARE(pushed.constLast().at(1).value<ChannelSerie>().name,
                 QCoro::waitFor(SerieLocale().getAllSeries()).at(1).name);
    }

    // Nothing running: the page downloads the three kinds in turn and goes home five
    // seconds after the end.
    void downloadWhenNoneRuns()
    {
        DownloadPageController page;
        QList<std::array<int, 3>> steps;
        connect(&page, &DownloadPageController::progressChanged, &page, [&] {
            steps.append({page.lives(), page.movies(), page.series()});
        });
        page.start();
        QTRY_VERIFY_WITH_TIMEOUT(page.done(), 60000);
        using S = DownloadPageController::Step;
        QVERIFY(steps.contains(std::array<int, 3>{S::Downloading, S::Waiting, S::Waiting}));
        QVERIFY(steps.contains(std::array<int, 3>{S::Stored, S::Downloading, S::Waiting}));
        QVERIFY(steps.contains(std::array<int, 3>{S::Stored, S::Stored, S::Downloading}));
        QCOMPARE(steps.constLast(), (std::array<int, 3>{S::Stored, S::Stored, S::Stored}));
        QCOMPARE(DownloadCubit::instance()->state().movies, 300);
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("favourite"));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->currentRoute(), QStringLiteral("welcome"), 7000);
    }

    // A list that fails is not reported as stored: the page names it and why, stays until
    // the user continues, and what was stored before is still there.
    void failedListIsToldAndTheStoreKept()
    {
        IpTvApi api;
        QVERIFY(QCoro::waitFor(MoviesLocale().saveAllMovies(QCoro::waitFor(api.getMovieChannelsAll()))));
        m_panel->misbehave(QStringLiteral("get_vod_streams"), QStringLiteral("status"), 500);
        DownloadPageController page;
        QSignalSpy leaves(AppRouter::instance(), &AppRouter::goRequested);
        page.start();
        QTRY_VERIFY_WITH_TIMEOUT(page.done(), 60000);
        using S = DownloadPageController::Step;
        QCOMPARE((std::array<int, 3>{page.lives(), page.movies(), page.series()}),
                 (std::array<int, 3>{S::Stored, S::Failed, S::Stored}));
        QCOMPARE(page.failureMessage(), QStringLiteral("Movies: ") + QCoreApplication::translate("", "fail_server"));
        QCOMPARE(QCoro::waitFor(MoviesLocale().getMovieCount()), 300);

        QTest::qWait(DownloadPageController::kLeaveDelayMs + 500);
        QCOMPARE(leaves.size(), 0);
        page.goHome();
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("welcome"));
    }

    // A download started elsewhere is waited for, not started again.
    void downloadRunningIsWaitedFor()
    {
        m_panel->clearRequests();
        QCoro::Task<PanelFailure> running = DownloadCubit::instance()->downloadLives();
        QVERIFY(DownloadCubit::instance()->state().livesLoading());
        DownloadPageController page;
        page.start();
        QCOMPARE(page.lives(), int(DownloadPageController::Downloading));
        QTRY_VERIFY_WITH_TIMEOUT(page.done(), 30000);
        QCOMPARE(page.lives(), int(DownloadPageController::Stored));
        QCOMPARE(page.movies(), int(DownloadPageController::Waiting));
        QCOMPARE(requestsFor(*m_panel, QStringLiteral("get_live_streams")), 1);
        QCOMPARE(requestsFor(*m_panel, QStringLiteral("get_vod_streams")), 0);
        QCOMPARE(QCoro::waitFor(std::move(running)), PanelFailure::None);
    }
};

QTEST_MAIN(TestFavouriteDownload)
#include "tst_favourite_download.moc"
