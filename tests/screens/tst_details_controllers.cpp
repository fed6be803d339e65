// The movie details, series details and seasons screens' rules against the local panel and
// a real database: what they fetch and show, a failed fetch and its reload, the favourite
// mark, the watch progress, and the way to the players and back (recently viewed). The
// trailer's address and format choice. The details read once for the pages of one series.
#include "presentation/screens/movies/movie_content_controller.h"
#include "presentation/screens/series/serie_content_controller.h"
#include "presentation/screens/series/serie_seasons_controller.h"
#include "presentation/widgets/movie/youtube_trailer.h"

#include "logic/cubits/favorites_cubit.h"
#include "logic/cubits/watching_cubit.h"
#include "main/routes.h"
#include "repository/api/iptv.h"
#include "repository/locale/movies_locale.h"
#include "repository/locale/recent_locale.h"
#include "repository/locale/serie_locale.h"
#include "repository/models/video_player.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString kMovieId = QStringLiteral("100001");
const QString kSeriesId = QStringLiteral("1"); // one season

// The panel's first movie and first series as the stores keep them (with their row ids).
ChannelMovie storedMovie()
{
    const QList<ChannelMovie> movies = QCoro::waitFor(MoviesLocale().getAllMovies());
    for (const ChannelMovie &movie : movies) {
        if (movie.stream_id == kMovieId)
            return movie;
    }
    qFatal("the movie was not stored");
}

ChannelSerie storedSerie(const QString &seriesId = kSeriesId)
{
    const QList<ChannelSerie> series = QCoro::waitFor(SerieLocale().getAllSeries());
    for (const ChannelSerie &serie : series) {
        if (serie.series_id == seriesId)
            return serie;
    }
    qFatal("the series was not stored");
}

template<typename Controller>
bool settled(Controller &controller)
{
    return QTest::qWaitFor([&controller] { return !controller.loading(); }, 10000);
}

WatchingModel watched(const QString &id, TypeVOD type, double duration, double position)
{
    WatchingModel record;
    record.id = id;
    record.type = type;
    record.duration = duration;
    record.slideValue = position;
    record.title = QStringLiteral("NULL");
    record.image = QStringLiteral("NULL");
    record.accountName = QStringLiteral("panel"); // saveActiveAccountFor's
    return record;
}
} // namespace

class TestDetailsControllers : public QObject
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
        QVERIFY(QCoro::waitFor(MoviesLocale().saveAllMovies(QCoro::waitFor(IpTvApi().getMovieChannelsAll()))));
        QVERIFY(QCoro::waitFor(SerieLocale().saveAllSeries(QCoro::waitFor(IpTvApi().getSeriesChannelsAll()))));
        QCoro::waitFor(FavoritesCubit::instance()->initialFavourites());
        QCoro::waitFor(WatchingCubit::instance()->initialWatching());
        AppRouter::instance()->go(QStringLiteral("movies"));
    }
    void cleanupTestCase() { m_panel.reset(); }

    // The details come from the panel: the fields, the slideshow's pictures (poster,
    // cover_big, backdrop). A panel that fails leaves no details (the reload block), and a
    // reload that succeeds brings them.
    void movieDetails_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("status");
        QTest::newRow("answered") << QString() << 0;
        QTest::newRow("500") << QStringLiteral("status") << 500;
        QTest::newRow("html") << QStringLiteral("malformed") << 0;
        QTest::newRow("unknown movie") << QStringLiteral("unknown") << 0;
    }
    void movieDetails()
    {
        QFETCH(QString, mode);
        QFETCH(int, status);
        ChannelMovie movie = storedMovie();
        if (mode == QLatin1String("unknown"))
            movie.stream_id = QStringLiteral("77");
        else if (!mode.isEmpty())
            m_panel->misbehave(QStringLiteral("get_vod_info"), mode, status, 1);
        MovieContentController details;
        details.setArgument(QVariant::fromValue(movie));
        QVERIFY(details.loading());
        QVERIFY(settled(details));
        QCOMPARE(details.name(), movie.name.value_or(QString()));
        QCOMPARE(details.pictures().constFirst(), movie.stream_icon.value_or(QString()));
        QCOMPARE(details.pictures().size(), 3);
        if (!mode.isEmpty()) {
            QVERIFY(!details.hasDetails());
            QCOMPARE(details.duration(), QString());
            QCOMPARE(details.trailer(), QString());
            if (mode == QLatin1String("unknown"))
                return;
            details.reload();
            QVERIFY(details.loading());
            QVERIFY(settled(details));
        }
        QVERIFY(details.hasDetails());
        QCOMPARE(details.duration(), QStringLiteral("00:01:00"));
        QVERIFY(!details.director().isEmpty());
        QVERIFY(!details.pictures().at(1).isEmpty());
    }

    // Rating, or "0" without one; the bar under the poster is the resume record's position
    // over its length, and absent without a record.
    void movieProgressAndRating()
    {
        ChannelMovie movie = storedMovie();
        movie.rating.reset();
        MovieContentController details;
        details.setArgument(QVariant::fromValue(movie));
        QCOMPARE(details.rating(), QStringLiteral("0"));
        QCOMPARE(details.progress(), -1.0);
        QCoro::waitFor(WatchingCubit::instance()->addWatching(watched(kMovieId, TypeVOD::movie, 100, 25)));
        QTRY_COMPARE(details.progress(), 0.25);
        QVERIFY(settled(details));
    }

    // The heart follows the favourites state; pressing it twice returns it to what it was.
    void movieFavourite()
    {
        MovieContentController details;
        details.setArgument(QVariant::fromValue(storedMovie()));
        QVERIFY(!details.favourite());
        details.toggleFavourite();
        QTRY_VERIFY(details.favourite());
        QCOMPARE(FavoritesCubit::instance()->state().favMovies.size(), 1);
        details.toggleFavourite();
        QTRY_VERIFY(!details.favourite());
        QVERIFY(settled(details));
    }

    // Play opens the movie player with the movie; leaving it makes the movie recently viewed.
    void playThenRecent()
    {
        const ChannelMovie movie = storedMovie();
        MovieContentController details;
        details.setArgument(QVariant::fromValue(movie));
        QVERIFY(settled(details));
        QSignalSpy pushed(AppRouter::instance(), &AppRouter::pushRequested);
        details.play();
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("full-movie"));
        QCOMPARE(pushed.constFirst().at(1).value<ChannelMovie>(), movie);
        QVERIFY(QCoro::waitFor(RecentLocale().getRecentMovies()).isEmpty());
        AppRouter::instance()->pop(QVariant());
        QTRY_COMPARE(QCoro::waitFor(RecentLocale().getRecentMovies()).size(), 1);
    }

    // The series details: the slideshow gains the backdrops with the details; the release
    // date reads "N/a" without them; play opens the seasons with the series.
    void serieDetails()
    {
        const ChannelSerie serie = storedSerie();
        m_panel->misbehave(QStringLiteral("get_series_info"), QStringLiteral("status"), 500, 1);
        SerieContentController details;
        details.setArgument(QVariant::fromValue(serie));
        QVERIFY(settled(details));
        QVERIFY(!details.hasDetails());
        QCOMPARE(details.releaseDate(), QStringLiteral("N/a"));
        QCOMPARE(details.pictures(), QStringList{serie.cover.value_or(QString())});
        details.reload();
        QVERIFY(settled(details));
        QVERIFY(details.hasDetails());
        QVERIFY(details.releaseDate() != QLatin1String("N/a"));
        QCOMPARE(details.pictures().constFirst(), serie.cover.value_or(QString()));

        details.toggleFavourite();
        QTRY_VERIFY(details.favourite());
        QSignalSpy pushed(AppRouter::instance(), &AppRouter::pushRequested);
        details.openSeasons();
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("series-episode"));
        QCOMPARE(pushed.constFirst().at(1).value<ChannelSerie>().series_id, serie.series_id);
    }

    // Seasons by the panel's keys; choosing one lists its episodes numbered from 1, each
    // with its progress; an episode opens the episode player on its index and season, and
    // leaving it makes the series recently viewed.
    void seasonsAndEpisodes()
    {
        const ChannelSerie serie = storedSerie(QStringLiteral("2")); // three seasons
        SerieSeasonsController seasons;
        QAbstractItemModelTester tester(seasons.episodes(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        seasons.setArgument(QVariant::fromValue(serie));
        QVERIFY(settled(seasons));
        QVERIFY(seasons.hasDetails());
        QVERIFY(seasons.seasons().size() >= 2);
        QCOMPARE(seasons.seasons().constFirst(), 1);
        QCOMPARE(seasons.selectedSeason(), -1);
        QCOMPARE(seasons.episodes()->rowCount(), 0);

        seasons.selectSeason(2);
        QCOMPARE(seasons.selectedSeason(), 2);
        EpisodeRows *episodes = seasons.episodes();
        QVERIFY(episodes->rowCount() >= 2);
        QCOMPARE(episodes->data(episodes->index(1), EpisodeRows::NumberRole).toInt(), 2);
        QCOMPARE(episodes->data(episodes->index(1), EpisodeRows::ProgressRole).toDouble(), -1.0);
        seasons.selectSeason(99); // no such season
        QCOMPARE(seasons.selectedSeason(), 2);

        QSignalSpy pushed(AppRouter::instance(), &AppRouter::pushRequested);
        seasons.playEpisode(1);
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("full-serie"));
        const VideoSerieModel played = pushed.constFirst().at(1).value<VideoSerieModel>();
        QCOMPARE(played.episodeIndex, 1);
        QCOMPARE(played.season, 2);
        const QString episodeId = played.details.episodes->value(QStringLiteral("2")).at(1).id;
        // The player keeps where the episode was left; the row shows it once back.
        QCoro::waitFor(WatchingCubit::instance()->addWatching(watched(episodeId, TypeVOD::serie, 2400, 600)));
        AppRouter::instance()->pop(QVariant());
        QTRY_COMPARE(episodes->data(episodes->index(1), EpisodeRows::ProgressRole).toDouble(), 0.25);
        QCOMPARE(seasons.selectedSeason(), 2);
        QTRY_COMPARE(QCoro::waitFor(RecentLocale().getRecentSeries()).size(), 1);
    }

    // The seasons screen opened over the details screen of the same series takes the details
    // it read: one request to the panel. A reload shows on both. Once both are closed, or for
    // a failed reading, the next screen asks again.
    void detailsReadOncePerSeries()
    {
        const ChannelSerie serie = storedSerie(QStringLiteral("2"));
        const auto asked = [this] {
            int count = 0;
            for (const QJsonValue &request : m_panel->requests()) {
                if (request.toObject()
                        .value(QStringLiteral("query"))
                        .toString()
                        .contains(QLatin1String("action=get_series_info")))
                    ++count;
            }
            return count;
        };
        m_panel->clearRequests();
        {
            SerieContentController details;
            details.setArgument(QVariant::fromValue(serie));
            SerieSeasonsController seasons;
            seasons.setArgument(QVariant::fromValue(serie));
            QVERIFY(seasons.loading());
            QVERIFY(settled(seasons));
            QVERIFY(details.hasDetails());
            QVERIFY(seasons.seasons().size() >= 2);
            QCOMPARE(asked(), 1);

            details.reload();
            QVERIFY(seasons.loading());
            QVERIFY(settled(seasons));
            QVERIFY(seasons.hasDetails());
            QCOMPARE(asked(), 2);
        }
        SerieSeasonsController alone;
        alone.setArgument(QVariant::fromValue(serie));
        QVERIFY(settled(alone));
        QVERIFY(alone.hasDetails());
        QCOMPARE(asked(), 3);

        ChannelSerie other = storedSerie();
        m_panel->misbehave(QStringLiteral("get_series_info"), QStringLiteral("status"), 500, 1);
        SerieContentController failed;
        failed.setArgument(QVariant::fromValue(other));
        QVERIFY(settled(failed));
        QVERIFY(!failed.hasDetails());
        SerieSeasonsController retried;
        retried.setArgument(QVariant::fromValue(other));
        QVERIFY(settled(retried));
        QVERIFY(retried.hasDetails());
        QVERIFY(failed.hasDetails());
        QCOMPARE(asked(), 5);
    }

    // A series the panel does not know has no seasons (the screen says "NO DATA").
    void seasonsOfAnUnknownSeries()
    {
        ChannelSerie serie = storedSerie();
        serie.series_id = QStringLiteral("999999");
        SerieSeasonsController seasons;
        seasons.setArgument(QVariant::fromValue(serie));
        QVERIFY(settled(seasons));
        QVERIFY(!seasons.hasDetails());
        QVERIFY(seasons.seasons().isEmpty());
        seasons.selectSeason(1);
        QCOMPARE(seasons.selectedSeason(), -1);
        seasons.playEpisode(0);
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("movies"));
    }

    // The page of a trailer id, an address kept whole, and the heights preferred in order.
    void trailerAddress_data()
    {
        QTest::addColumn<QString>("trailer");
        QTest::addColumn<QString>("address");
        QTest::newRow("id") << "dQw4w9WgXcQ"
                            << "https://www.youtube.com/watch?v=dQw4w9WgXcQ";
        QTest::newRow("spaces") << " dQw4w9WgXcQ "
                                << "https://www.youtube.com/watch?v=dQw4w9WgXcQ";
        QTest::newRow("odd characters") << "a&b=c"
                                        << "https://www.youtube.com/watch?v=a%26b%3Dc";
        QTest::newRow("address") << "https://youtu.be/abc"
                                 << "https://youtu.be/abc";
    }
    void trailerAddress()
    {
        QFETCH(QString, trailer);
        QFETCH(QString, address);
        QCOMPARE(YoutubeTrailer::address(trailer), address);
        const QString format = YoutubeTrailer::kFormat;
        const qsizetype at1080 = format.indexOf(QLatin1String("height=1080"));
        const qsizetype at720 = format.indexOf(QLatin1String("height=720"));
        const qsizetype at360 = format.indexOf(QLatin1String("height=360"));
        QVERIFY(at1080 >= 0 && at1080 < at720 && at720 < at360);
    }

    // Without a trailer id, or without a player, the trailer fails at once.
    void trailerWithoutIdFails()
    {
        YoutubeTrailer trailer;
        trailer.start();
        QVERIFY(trailer.failed());
        MpvPlayer player;
        trailer.setPlayer(&player);
        trailer.setTrailerId(QStringLiteral("  "));
        trailer.start();
        QVERIFY(trailer.failed());
    }
};

QTEST_MAIN(TestDetailsControllers)
#include "tst_details_controllers.moc"
