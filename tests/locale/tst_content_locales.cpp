/*
 * Tests the live, movie and series stores against the shared SQLite database, reading each result
 * back through the stores' own queries and, where a store cannot show it, through raw counts from
 * sqlDb(). Every test starts from cleared data, no failure triggers and "main" as the active
 * account, so rows and accounts never leak between tests. The helpers build records from JSON the
 * way a panel reply would, and every coroutine is awaited with QCoro::waitFor. Temporary SQL
 * triggers make one chosen insert fail part-way through a save, to check that a failed save leaves
 * the previous catalogue in place.
 */
#include "repository/api/api.h"
#include "repository/db/sql_db.h"
#include "repository/locale/auth_locale.h"
#include "repository/locale/favorite_locale.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/movies_locale.h"
#include "repository/locale/recent_locale.h"
#include "repository/locale/serie_locale.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QTest>

namespace {
// Builds a live channel whose name "Channel n" is what the tests compare. Its stream_id is n and
// its category is "1" unless given, so live(3, "a") is "Channel 3" in category "a" without
// archive.
ChannelLive live(int n, const QString &category = QStringLiteral("1"), bool archive = false)
{
    return ChannelLive::fromJson({{QStringLiteral("name"), QStringLiteral("Channel %1").arg(n)},
                                  {QStringLiteral("stream_id"), n},
                                  {QStringLiteral("stream_type"), QStringLiteral("live")},
                                  {QStringLiteral("category_id"), category},
                                  {QStringLiteral("tv_archive"), archive ? 1 : 0}});
}

// The category cycles with n % 3, so movie(1) is in "1", movie(2) in "2" and movie(3) in "0".
// Without an added text it gets 1600000000 + n as text, for example "1600000070" for movie(70).
ChannelMovie movie(int n, const QString &type = QStringLiteral("movie"), const QString &added = {})
{
    return ChannelMovie::fromJson(
        {{QStringLiteral("name"), QStringLiteral("Movie %1").arg(n)},
         {QStringLiteral("stream_id"), n},
         {QStringLiteral("stream_type"), type},
         {QStringLiteral("category_id"), QString::number(n % 3)},
         {QStringLiteral("added"), added.isEmpty() ? QString::number(1600000000 + n) : added}});
}

// Every series goes to category "9", so a category query finds all of them.
ChannelSerie serie(int n, const QString &type = QStringLiteral("series"))
{
    return ChannelSerie::fromJson({{QStringLiteral("name"), QStringLiteral("Serie %1").arg(n)},
                                   {QStringLiteral("series_id"), n},
                                   {QStringLiteral("stream_type"), type},
                                   {QStringLiteral("category_id"), QStringLiteral("9")}});
}

// Calls make for 1 up to count inclusive, so many(3, ...) holds items 1, 2 and 3. The list's
// element type is whatever make returns.
template<typename Make>
auto many(int count, Make make)
{
    QList<decltype(make(0))> items;
    for (int i = 1; i <= count; ++i)
        items.append(make(i));
    return items;
}

// A record without a name shows as "?", so it still takes its place in the compared list instead
// of being skipped.
QStringList namesOf(const auto &records)
{
    QStringList names;
    for (const auto &record : records)
        names << record.name.value_or(QStringLiteral("?"));
    return names;
}

// Makes any insert of a row named "boom" fail, to break a save half-way.
void failInsertsNamed(const char *table)
{
    // The trigger is named after its table, boom_lives or boom_channels, which is the pair that
    // dropTriggers removes. RAISE(ABORT) fails the single insert with the message "refused".
    QCoro::waitFor(sqlDb().run([table](SQLite::Database &db) {
        db.exec(std::string("CREATE TEMP TRIGGER boom_") + table + " BEFORE INSERT ON " + table
                + " WHEN NEW.name = 'boom' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }));
}

void dropTriggers()
{
    // IF EXISTS lets this run when no trigger was made, as it does before most tests.
    QCoro::waitFor(sqlDb().run([](SQLite::Database &db) {
        for (const char *table : {"lives", "channels"})
            db.exec(std::string("DROP TRIGGER IF EXISTS temp.boom_") + table);
    }));
}
} // namespace

// Each slot is one test case that QTest runs in declaration order, and init runs before each one.
class TestContentLocales : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The data directory is set up once for the run, while init below resets the stored rows
    // before every test.
    void initTestCase() { useFreshDataDirectory(); }
    void init()
    {
        clearStoredData();
        // Triggers are dropped here because a test that stops early would otherwise leave its
        // failing insert in place for the next test.
        dropTriggers();
        saveActiveAccount(QStringLiteral("main"));
    }

    void livesRoundTripInOrder();
    void liveQueries();
    void moviesAndSeriesShareTheTable();
    void recentAddedMoviesByAddedText();
    void searchIgnoresAsciiCaseAndTakesWildcards();
    void savesOnlyTouchTheActiveAccount();
    void refreshKeepsFavouritesAndRecents();
    void failedSaveKeepsPreviousContent_data();
    void failedSaveKeepsPreviousContent();
    void emptySaveEmptiesTheType();
    void withoutActiveAccount();
};

// Sixty channels come back in the order they were saved. Each one gets an id, is stamped with the
// active account and has its numeric stream_id stored as text.
void TestContentLocales::livesRoundTripInOrder()
{
    LiveLocale store;
    const auto channels = many(60, [](int n) { return live(n); });
    QVERIFY(QCoro::waitFor(store.saveLiveByCaty(channels)));
    const auto stored = QCoro::waitFor(store.getAllLives());
    QCOMPARE(stored.size(), 60);
    QCOMPARE(namesOf(stored), namesOf(channels));
    QVERIFY(stored.first().id);
    QCOMPARE(stored.first().account_name, QStringLiteral("main"));
    QCOMPARE(stored.first().stream_id, QStringLiteral("1"));
    QCOMPARE(QCoro::waitFor(store.getLiveCount()), 60);
}

void TestContentLocales::liveQueries()
{
    LiveLocale store;
    // Channels 1, 2 and 4 have archive, and 1, 3 and 4 are in category "a". getLiveById filters on
    // category, getCatchAll keeps the archived channels of every category, and getCatchUpByCaty
    // needs both, which leaves Channel 1 and Channel 4.
    QVERIFY(QCoro::waitFor(store.saveLiveByCaty({live(1, QStringLiteral("a"), true), live(2, QStringLiteral("b"), true),
                                                 live(3, QStringLiteral("a")), live(4, QStringLiteral("a"), true)})));
    QCOMPARE(namesOf(QCoro::waitFor(store.getLiveById(QStringLiteral("a")))),
             (QStringList{"Channel 1", "Channel 3", "Channel 4"}));
    QCOMPARE(namesOf(QCoro::waitFor(store.getCatchAll())), (QStringList{"Channel 1", "Channel 2", "Channel 4"}));
    QCOMPARE(namesOf(QCoro::waitFor(store.getCatchUpByCaty(QStringLiteral("a")))),
             (QStringList{"Channel 1", "Channel 4"}));
    QVERIFY(QCoro::waitFor(store.getLiveById(QStringLiteral("zzz"))).isEmpty());
}

void TestContentLocales::moviesAndSeriesShareTheTable()
{
    MoviesLocale movies;
    SerieLocale series;
    // The movies are given the stream types "movie", "movies" and "vod", and the series "serie"
    // and "tv". The checks below show that each store stamps its own type.
    QVERIFY(QCoro::waitFor(
        movies.saveAllMovies({movie(1), movie(2, QStringLiteral("movies")), movie(3, QStringLiteral("vod"))})));
    QVERIFY(QCoro::waitFor(series.saveAllSeries({serie(1, QStringLiteral("serie")), serie(2, QStringLiteral("tv"))})));

    // Every item of the movie list is a movie, whatever its stream_type said: all are listed
    // and counted, and stored as "movie".
    const auto storedMovies = QCoro::waitFor(movies.getAllMovies());
    QCOMPARE(namesOf(storedMovies), (QStringList{"Movie 1", "Movie 2", "Movie 3"}));
    for (const auto &m : storedMovies)
        QCOMPARE(m.stream_type, QStringLiteral("movie"));
    QCOMPARE(QCoro::waitFor(movies.getMovieCount()), 3);
    // Of movies 1 to 3, only movie(1) has category "1" (1 % 3).
    QCOMPARE(namesOf(QCoro::waitFor(movies.getMoviesByCaty(QStringLiteral("1")))), QStringList{"Movie 1"});

    // Stored series always read "series", whatever the panel called them.
    const auto stored = QCoro::waitFor(series.getAllSeries());
    QCOMPARE(namesOf(stored), (QStringList{"Serie 1", "Serie 2"}));
    for (const auto &s : stored) {
        QCOMPARE(s.stream_type, QStringLiteral("series"));
        QCOMPARE(s.backdrop_path, QStringList{});
    }
    QCOMPARE(QCoro::waitFor(series.getSeriesCount()), 2);
    QCOMPARE(QCoro::waitFor(series.getSeriesByCaty(QStringLiteral("9"))).size(), 2);

    // Saving series again leaves the movies alone, and the other way round.
    QVERIFY(QCoro::waitFor(series.saveAllSeries({serie(5)})));
    QCOMPARE(QCoro::waitFor(movies.getMovieCount()), 3);
    QVERIFY(QCoro::waitFor(movies.saveAllMovies({movie(7)})));
    QCOMPARE(namesOf(QCoro::waitFor(series.getAllSeries())), QStringList{"Serie 5"});
    // The refresh left no row of the old movie list behind, whatever its stream_type was.
    QCOMPARE(namesOf(QCoro::waitFor(movies.getAllMovies())), QStringList{"Movie 7"});
    // One movie and one series are left, both in the "channels" table.
    QCOMPARE(QCoro::waitFor(sqlDb().getCount(QStringLiteral("channels"), {}, {})), 2);
}

// Movies 1 to 70 carry added texts "1600000001" to "1600000070", and Movie 100 carries "999". The
// recent list keeps 50 rows, sorted by the added text rather than by number.
void TestContentLocales::recentAddedMoviesByAddedText()
{
    MoviesLocale store;
    QList<ChannelMovie> movies = many(70, [](int n) { return movie(n); });
    movies.append(movie(100, QStringLiteral("movie"), QStringLiteral("999")));
    QVERIFY(QCoro::waitFor(store.saveAllMovies(movies)));
    const auto recent = QCoro::waitFor(store.getRecentAddedMovies());
    QCOMPARE(recent.size(), 50);
    // Text order: "999" sorts above "1600000070".
    QCOMPARE(recent.first().name, QStringLiteral("Movie 100"));
    QCOMPARE(recent.first().added, QStringLiteral("999"));
    QCOMPARE(recent.at(1).name, QStringLiteral("Movie 70"));
    // Movie 100 comes first, and then Movie 70 down to Movie 22 make the other 49 rows.
    QCOMPARE(recent.last().name, QStringLiteral("Movie 22"));
}

void TestContentLocales::searchIgnoresAsciiCaseAndTakesWildcards()
{
    LiveLocale lives;
    MoviesLocale movies;
    SerieLocale series;
    // All three rows share stream_id 1 and have no category, and each is still stored, as the
    // count of 3 below shows.
    auto named = [](const QString &name) {
        return ChannelLive::fromJson({{QStringLiteral("name"), name}, {QStringLiteral("stream_id"), 1}});
    };
    QVERIFY(QCoro::waitFor(lives.saveLiveByCaty(
        {named(QStringLiteral("SPORT HD")), named(QStringLiteral("News")), named(QStringLiteral("Spxrt 2"))})));
    QCOMPARE(namesOf(QCoro::waitFor(lives.getLivesByName(QStringLiteral("sport")))), QStringList{"SPORT HD"});
    // The "_" matches any single character, so "sp_rt" finds both "SPORT" and "Spxrt". The "%" on
    // the next line matches every name.
    QCOMPARE(namesOf(QCoro::waitFor(lives.getLivesByName(QStringLiteral("sp_rt")))),
             (QStringList{"SPORT HD", "Spxrt 2"}));
    QCOMPARE(QCoro::waitFor(lives.getLivesByName(QStringLiteral("%"))).size(), 3);
    // A quote in the search text is only a character.
    QVERIFY(QCoro::waitFor(lives.getLivesByName(QStringLiteral("' OR 1=1 --"))).isEmpty());

    QVERIFY(QCoro::waitFor(movies.saveAllMovies({movie(1), movie(2)})));
    QCOMPARE(namesOf(QCoro::waitFor(movies.getMoviesByName(QStringLiteral("MOVIE 2")))), QStringList{"Movie 2"});
    QVERIFY(QCoro::waitFor(series.saveAllSeries({serie(1)})));
    QCOMPARE(namesOf(QCoro::waitFor(series.getSeriesByName(QStringLiteral("serie")))), QStringList{"Serie 1"});
}

// After the switch to "second", that account sees none of main's rows. Its saves, including an
// empty movie save, leave main's single live and single movie untouched, as the raw per-account
// counts show.
void TestContentLocales::savesOnlyTouchTheActiveAccount()
{
    LiveLocale lives;
    MoviesLocale movies;
    QVERIFY(QCoro::waitFor(lives.saveLiveByCaty({live(1)})));
    QVERIFY(QCoro::waitFor(movies.saveAllMovies({movie(1)})));

    saveActiveAccount(QStringLiteral("second"));
    QCOMPARE(QCoro::waitFor(lives.getLiveCount()), 0);
    QVERIFY(QCoro::waitFor(lives.saveLiveByCaty({live(2), live(3)})));
    QVERIFY(QCoro::waitFor(movies.saveAllMovies({})));
    QCOMPARE(QCoro::waitFor(lives.getLiveCount()), 2);

    QCOMPARE(QCoro::waitFor(sqlDb().getCount(QStringLiteral("lives"), QStringLiteral("account_name = ?"),
                                             {QStringLiteral("main")})),
             1);
    QCOMPARE(QCoro::waitFor(sqlDb().getCount(QStringLiteral("channels"), QStringLiteral("account_name = ?"),
                                             {QStringLiteral("main")})),
             1);
}

void TestContentLocales::refreshKeepsFavouritesAndRecents()
{
    LiveLocale lives;
    MoviesLocale movies;
    SerieLocale series;
    FavoriteLocale favourites;
    RecentLocale recents;
    QVERIFY(QCoro::waitFor(lives.saveLiveByCaty(many(30, [](int n) { return live(n); }))));
    QVERIFY(QCoro::waitFor(movies.saveAllMovies(many(30, [](int n) { return movie(n); }))));
    QVERIFY(QCoro::waitFor(series.saveAllSeries(many(30, [](int n) { return serie(n); }))));

    // Index 4 of the saved order is Channel 5, index 9 is Movie 10 and index 2 is Movie 3. The
    // recent live is referred to by stream_id "7".
    QVERIFY(QCoro::waitFor(favourites.updateLiveFav(QCoro::waitFor(lives.getAllLives()).at(4), true)));
    QVERIFY(QCoro::waitFor(recents.updateLiveRecent(QStringLiteral("7"))));
    QVERIFY(QCoro::waitFor(favourites.updateMovieFav(QCoro::waitFor(movies.getAllMovies()).at(9), true)));
    QVERIFY(QCoro::waitFor(recents.updateVodRecent(QCoro::waitFor(movies.getAllMovies()).at(2).id)));
    QVERIFY(QCoro::waitFor(favourites.updateSerieFav(QCoro::waitFor(series.getAllSeries()).at(0), true)));

    // The panel sends the catalogue again, in another order and with one channel gone.
    QList<ChannelLive> again = many(30, [](int n) { return live(31 - n); });
    // With stream_id "7" dropped the list holds 29 channels, which is the count checked at the
    // end.
    again.removeIf([](const ChannelLive &c) { return c.stream_id == QStringLiteral("7"); });
    QVERIFY(QCoro::waitFor(lives.saveLiveByCaty(again)));
    QVERIFY(QCoro::waitFor(movies.saveAllMovies(many(40, [](int n) { return movie(n); }))));
    QVERIFY(QCoro::waitFor(series.saveAllSeries(many(30, [](int n) { return serie(n); }))));

    // Favourites are found again after the catalogue rows were replaced and reordered. The recent
    // live goes, because its stream_id is no longer saved.
    QCOMPARE(namesOf(QCoro::waitFor(favourites.getLives())), QStringList{"Channel 5"});
    QVERIFY(QCoro::waitFor(recents.getRecentLives()).isEmpty()); // that channel left the catalogue
    QCOMPARE(namesOf(QCoro::waitFor(favourites.getMovies())), QStringList{"Movie 10"});
    QCOMPARE(namesOf(QCoro::waitFor(recents.getRecentMovies())), QStringList{"Movie 3"});
    QCOMPARE(namesOf(QCoro::waitFor(favourites.getSeries())), QStringList{"Serie 1"});
    QCOMPARE(QCoro::waitFor(lives.getLiveCount()), 29);
}

// One row for each store, so that a failing save is tried on each table.
void TestContentLocales::failedSaveKeepsPreviousContent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("lives") << QStringLiteral("lives");
    QTest::newRow("movies") << QStringLiteral("movies");
    QTest::newRow("series") << QStringLiteral("series");
}

void TestContentLocales::failedSaveKeepsPreviousContent()
{
    QFETCH(QString, kind);
    LiveLocale lives;
    MoviesLocale movies;
    SerieLocale series;
    QVERIFY(QCoro::waitFor(lives.saveLiveByCaty(many(10, [](int n) { return live(n); }))));
    QVERIFY(QCoro::waitFor(movies.saveAllMovies(many(10, [](int n) { return movie(n); }))));
    QVERIFY(QCoro::waitFor(series.saveAllSeries(many(10, [](int n) { return serie(n); }))));
    // Movies and series both live in "channels", so one trigger there covers both kinds.
    failInsertsNamed(kind == QLatin1String("lives") ? "lives" : "channels");

    LogCapture log;
    bool saved = true;
    if (kind == QLatin1String("lives")) {
        auto channels = many(80, [](int n) { return live(n + 100); });
        // Index 60 is the 61st item, so 60 valid inserts come before the refused one. The counts
        // below show that these inserts do not survive either.
        channels[60] = ChannelLive::fromJson({{QStringLiteral("name"), QStringLiteral("boom")}});
        saved = QCoro::waitFor(lives.saveLiveByCaty(channels));
        QVERIFY(log.contains(QStringLiteral("Error save live: ")));
    } else if (kind == QLatin1String("movies")) {
        auto items = many(80, [](int n) { return movie(n + 100); });
        items[60] = ChannelMovie::fromJson({{QStringLiteral("name"), QStringLiteral("boom")},
                                            {QStringLiteral("stream_type"), QStringLiteral("movie")}});
        saved = QCoro::waitFor(movies.saveAllMovies(items));
        QVERIFY(log.contains(QStringLiteral("Error save movies: ")));
    } else {
        auto items = many(80, [](int n) { return serie(n + 100); });
        items[60] = ChannelSerie::fromJson({{QStringLiteral("name"), QStringLiteral("boom")}});
        saved = QCoro::waitFor(series.saveAllSeries(items));
        QVERIFY(log.contains(QStringLiteral("Error save Series: ")));
    }
    // The save reports failure. Every type still has its 10 earlier rows, and the other two types
    // are untouched too.
    QVERIFY(!saved);
    QCOMPARE(QCoro::waitFor(lives.getLiveCount()), 10);
    QCOMPARE(QCoro::waitFor(movies.getMovieCount()), 10);
    QCOMPARE(QCoro::waitFor(series.getSeriesCount()), 10);
    // Still "Movie 1", not "Movie 101" from the failed batch.
    QCOMPARE(QCoro::waitFor(movies.getAllMovies()).first().name, QStringLiteral("Movie 1"));
}

// Saving an empty list removes the type's rows instead of being skipped.
void TestContentLocales::emptySaveEmptiesTheType()
{
    LiveLocale lives;
    QVERIFY(QCoro::waitFor(lives.saveLiveByCaty({live(1), live(2)})));
    QVERIFY(QCoro::waitFor(lives.saveLiveByCaty({})));
    QCOMPARE(QCoro::waitFor(lives.getLiveCount()), 0);
}

// After logout, saves fail and reads return empty while logging an error. The row saved under
// "main" stays in the table, as the raw count of 1 shows.
void TestContentLocales::withoutActiveAccount()
{
    LiveLocale lives;
    MoviesLocale movies;
    QVERIFY(QCoro::waitFor(lives.saveLiveByCaty({live(1)})));
    QVERIFY(QCoro::waitFor(AuthLocale::logOut()));

    LogCapture log;
    QVERIFY(!QCoro::waitFor(lives.saveLiveByCaty({live(2)})));
    QVERIFY(QCoro::waitFor(lives.getAllLives()).isEmpty());
    QVERIFY(log.contains(QStringLiteral("Error get All Lives: ")));
    QVERIFY(QCoro::waitFor(movies.getMoviesByCaty(QStringLiteral("4"))).isEmpty());
    QVERIFY(log.contains(QStringLiteral("Error movies by 4: ")));
    QCOMPARE(QCoro::waitFor(lives.getLiveCount()), 0);
    QCOMPARE(QCoro::waitFor(sqlDb().getCount(QStringLiteral("lives"), {}, {})), 1);
}

// Runs the tests without a GUI application. Including the moc file is what gives the Q_OBJECT
// class declared in this .cpp its meta-object.
QTEST_GUILESS_MAIN(TestContentLocales)
#include "tst_content_locales.moc"
