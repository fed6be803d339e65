/*
 * Tests the local stores behind the marks a user sets on channels and categories, and the resume
 * records kept per video. Each test starts from cleared storage with "main" as the active account.
 * The helpers build channels, categories and resume records. Each test runs the stores' coroutines
 * to completion with QCoro::waitFor, then checks the result through the stores themselves or
 * through raw counts and inserts on sqlDb(). Calls to saveActiveAccount between steps show which
 * reads, writes and clears touch only the active account's rows.
 */
#include "repository/api/api.h"
#include "repository/db/sql_db.h"
#include "repository/locale/auth_locale.h"
#include "repository/locale/channels_locale.h"
#include "repository/locale/favorite_locale.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/recent_locale.h"
#include "repository/locale/watching_locale.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QTest>

namespace {
// Builds a channel whose stream id is n and whose category id is n % 2, so live(1) falls in
// category "1" and live(2) in category "0".
ChannelLive live(int n)
{
    return ChannelLive::fromJson({{QStringLiteral("name"), QStringLiteral("Channel %1").arg(n)},
                                  {QStringLiteral("stream_id"), n},
                                  {QStringLiteral("category_id"), QString::number(n % 2)}});
}

CategoryModel category(const QString &id, const QString &name)
{
    return CategoryModel::fromJson({{QStringLiteral("category_id"), id},
                                    {QStringLiteral("category_name"), name},
                                    {QStringLiteral("parent_id"), 0}});
}

// Positional aggregate: the fields follow the model's declaration order. The duration is fixed at
// 5400.0, and `position` becomes slideValue, as the checks on slideValue show.
WatchingModel watching(const QString &id, double position, TypeVOD type = TypeVOD::movie,
                       const QString &account = QStringLiteral("main"))
{
    return WatchingModel{id,
                         QStringLiteral("http://h/movie/%1.mkv").arg(id),
                         QStringLiteral("Title %1").arg(id),
                         QStringLiteral("NULL"),
                         type,
                         5400.0,
                         position,
                         account};
}

// Keeps the stored order, so comparing its result also checks the order the store returns rows in.
QStringList namesOf(const QList<CategoryModel> &categories)
{
    QStringList names;
    for (const auto &c : categories)
        names << c.category_name;
    return names;
}
} // namespace

// The marks users set (favourites, recents, hidden and locked categories) and resume records.
class TestMarksLocales : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useFreshDataDirectory(); }
    void init()
    {
        // Runs before every test, so each one begins with empty storage and "main" as its account.
        clearStoredData();
        saveActiveAccount(QStringLiteral("main"));
    }

    void favouriteOnAndOff();
    void recentMarksStayInTheirAccount();
    void clearAllRecentOnlyClearsActiveAccount();
    void absentIdsChangeNothing();

    void categoriesPerTypeAndAccount();
    void categoryRefreshKeepsHiddenAndLocked();
    void updateMarkWithoutRowId();
    void categoryByIdTakesFirstStored();
    void failedCategorySaveKeepsPrevious();

    void resumeRecordsPerAccountAndId();
    void resumeKindsAndMissingAccount();
};

void TestMarksLocales::favouriteOnAndOff()
{
    LiveLocale lives;
    FavoriteLocale favourites;
    QVERIFY(QCoro::waitFor(lives.saveLiveByCaty({live(1), live(2)})));
    // Index 1 is the second channel saved (stream id "2", as the check below shows), so this
    // relies on getAllLives returning rows in save order.
    const ChannelLive second = QCoro::waitFor(lives.getAllLives()).at(1);
    QVERIFY(QCoro::waitFor(favourites.updateLiveFav(second, true)));
    QCOMPARE(QCoro::waitFor(favourites.getLives()).size(), 1);
    QCOMPARE(QCoro::waitFor(favourites.getLives()).first().stream_id, QStringLiteral("2"));
    QVERIFY(QCoro::waitFor(favourites.updateLiveFav(second, false)));
    QVERIFY(QCoro::waitFor(favourites.getLives()).isEmpty());
}

void TestMarksLocales::recentMarksStayInTheirAccount()
{
    LiveLocale lives;
    RecentLocale recents;
    QVERIFY(QCoro::waitFor(lives.saveLiveByCaty({live(1), live(2)})));
    // The same stream ids now exist under two accounts, so marking "1" while "other" is active
    // must touch only that account's row.
    saveActiveAccount(QStringLiteral("other"));
    QVERIFY(QCoro::waitFor(lives.saveLiveByCaty({live(1), live(2)})));

    QVERIFY(QCoro::waitFor(recents.updateLiveRecent(QStringLiteral("1"))));
    QCOMPARE(QCoro::waitFor(recents.getRecentLives()).size(), 1);
    // Counts across every account: exactly one lives row carries the recent mark.
    QCOMPARE(QCoro::waitFor(sqlDb().getCount(QStringLiteral("lives"), QStringLiteral("recent_viewed = '1'"), {})), 1);
}

void TestMarksLocales::clearAllRecentOnlyClearsActiveAccount()
{
    LiveLocale lives;
    RecentLocale recents;
    QVERIFY(QCoro::waitFor(lives.saveLiveByCaty({live(1), live(2)})));
    QVERIFY(QCoro::waitFor(recents.updateLiveRecent(QStringLiteral("1"))));
    saveActiveAccount(QStringLiteral("other"));
    QVERIFY(QCoro::waitFor(lives.saveLiveByCaty({live(1)})));
    QVERIFY(QCoro::waitFor(recents.updateLiveRecent(QStringLiteral("1"))));
    // A raw movie row marked recent for "other", so that getRecentMovies has something to clear.
    QCoro::waitFor(sqlDb().insertMapData(QStringLiteral("channels"),
                                         RowMap{{QStringLiteral("account_name"), QStringLiteral("other")},
                                                {QStringLiteral("stream_type"), QStringLiteral("movie")},
                                                {QStringLiteral("recent_viewed"), QStringLiteral("1")}}));
    QCOMPARE(QCoro::waitFor(recents.getRecentMovies()).size(), 1);

    // Clears the recent marks of the active account ("other") only; main's mark on stream "1"
    // survives, as the count below shows.
    QVERIFY(QCoro::waitFor(RecentLocale::clearAllRecent()));
    QVERIFY(QCoro::waitFor(recents.getRecentLives()).isEmpty());
    QVERIFY(QCoro::waitFor(recents.getRecentMovies()).isEmpty());
    QVERIFY(QCoro::waitFor(recents.getRecentSeries()).isEmpty());
    QCOMPARE(QCoro::waitFor(sqlDb().getCount(QStringLiteral("lives"),
                                             QStringLiteral("account_name = 'main' AND recent_viewed = '1'"), {})),
             1);
}

void TestMarksLocales::absentIdsChangeNothing()
{
    RecentLocale recents;
    // An absent id still counts as a success: the call reports true.
    QVERIFY(QCoro::waitFor(recents.updateVodRecent(std::nullopt)));
    QVERIFY(QCoro::waitFor(recents.updateLiveRecent(std::nullopt)));
}

void TestMarksLocales::categoriesPerTypeAndAccount()
{
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels(
        {category(QStringLiteral("1"), QStringLiteral("News")), category(QStringLiteral("2"), QStringLiteral("Sport"))},
        QStringLiteral("lives"))));
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels({category(QStringLiteral("5"), QStringLiteral("Drama"))},
                                                        QStringLiteral("movies"))));
    saveActiveAccount(QStringLiteral("other"));
    // An empty save for "other" must leave main's live categories alone.
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels({}, QStringLiteral("lives"))));
    saveActiveAccount(QStringLiteral("main"));

    const auto lives = QCoro::waitFor(ChannelsLocale::getCategoriesByType(QStringLiteral("lives")));
    QCOMPARE(namesOf(lives), (QStringList{"News", "Sport"}));
    // A freshly saved row gets a row id, and its hide and lock marks hold the string "null", not
    // an empty value.
    QVERIFY(lives.first().id);
    QCOMPARE(lives.first().is_hide, QStringLiteral("null"));
    QCOMPARE(lives.first().parental_control, QStringLiteral("null"));
    QCOMPARE(namesOf(QCoro::waitFor(ChannelsLocale::getCategoriesByType(QStringLiteral("movies")))),
             QStringList{"Drama"});

    // Saving an empty list clears that type's categories for the account and leaves other types
    // untouched.
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels({}, QStringLiteral("lives"))));
    QVERIFY(QCoro::waitFor(ChannelsLocale::getCategoriesByType(QStringLiteral("lives"))).isEmpty());
    QCOMPARE(QCoro::waitFor(ChannelsLocale::getCategoriesByType(QStringLiteral("movies"))).size(), 1);
}

void TestMarksLocales::categoryRefreshKeepsHiddenAndLocked()
{
    const QString type = QStringLiteral("series");
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels({category(QStringLiteral("1"), QStringLiteral("Kids")),
                                                         category(QStringLiteral("2"), QStringLiteral("Adults")),
                                                         category(QStringLiteral("3"), QStringLiteral("Docs"))},
                                                        type)));
    auto stored = QCoro::waitFor(ChannelsLocale::getCategoriesByType(type));
    // Takes the stored row id, not category_id, as a string, and returns the type's refreshed
    // list, so `stored` is replaced by the state after the update.
    stored = QCoro::waitFor(
        ChannelsLocale::updateParentalItem(type, QString::number(*stored[1].id), QStringLiteral("1")));
    QCOMPARE(stored[1].parental_control, QStringLiteral("1"));
    stored = QCoro::waitFor(ChannelsLocale::updateHideItem(type, QString::number(*stored[2].id), QStringLiteral("1")));
    QCOMPARE(stored[2].is_hide, QStringLiteral("1"));

    // The refresh drops category 1, renames 3, reorders 2 and adds 4. Marks follow category_id
    // through it: 3 stays hidden and 2 stays locked. The new list's order is kept.
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels({category(QStringLiteral("3"), QStringLiteral("Documentaries")),
                                                         category(QStringLiteral("2"), QStringLiteral("Adults")),
                                                         category(QStringLiteral("4"), QStringLiteral("New"))},
                                                        type)));
    const auto refreshed = QCoro::waitFor(ChannelsLocale::getCategoriesByType(type));
    QCOMPARE(namesOf(refreshed), (QStringList{"Documentaries", "Adults", "New"}));
    QCOMPARE(refreshed[0].is_hide, QStringLiteral("1"));
    QCOMPARE(refreshed[1].parental_control, QStringLiteral("1"));
    QCOMPARE(refreshed[2].is_hide, QStringLiteral("null"));
    QCOMPARE(refreshed[2].parental_control, QStringLiteral("null"));
}

void TestMarksLocales::updateMarkWithoutRowId()
{
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels({category(QStringLiteral("1"), QStringLiteral("News"))},
                                                        QStringLiteral("lives"))));
    // "null" as a row id matches nothing: the list comes back unchanged and the hide mark stays
    // "null".
    const auto listed = QCoro::waitFor(
        ChannelsLocale::updateHideItem(QStringLiteral("lives"), QStringLiteral("null"), QStringLiteral("1")));
    QCOMPARE(listed.size(), 1);
    QVERIFY(listed.first().id);
    QCOMPARE(listed.first().is_hide, QStringLiteral("null"));
}

void TestMarksLocales::categoryByIdTakesFirstStored()
{
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels({category(QStringLiteral("7"), QStringLiteral("Live 7"))},
                                                        QStringLiteral("lives"))));
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels({category(QStringLiteral("7"), QStringLiteral("Movie 7"))},
                                                        QStringLiteral("movies"))));
    ChannelsLocale store;
    // Category id 7 exists under lives and under movies; the lookup returns the lives row, saved
    // first. An unknown id gives an empty optional.
    QCOMPARE(QCoro::waitFor(store.getCategoriesById(QStringLiteral("7")))->category_name, QStringLiteral("Live 7"));
    QVERIFY(!QCoro::waitFor(store.getCategoriesById(QStringLiteral("8"))));
}

void TestMarksLocales::failedCategorySaveKeepsPrevious()
{
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels({category(QStringLiteral("1"), QStringLiteral("News"))},
                                                        QStringLiteral("lives"))));
    // The temp trigger aborts any insert named "boom", so the second category of the next save
    // fails.
    QCoro::waitFor(sqlDb().run([](SQLite::Database &db) {
        db.exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON categories WHEN NEW.category_name = 'boom' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }));
    LogCapture log;
    // The save fails as a whole: "ok" is not kept and the earlier "News" row is not removed, as
    // the check below shows.
    QVERIFY(!QCoro::waitFor(ChannelsLocale::saveChannels(
        {category(QStringLiteral("2"), QStringLiteral("ok")), category(QStringLiteral("3"), QStringLiteral("boom"))},
        QStringLiteral("lives"))));
    QVERIFY(log.contains(QStringLiteral("Error save channels lives: ")));
    QCOMPARE(namesOf(QCoro::waitFor(ChannelsLocale::getCategoriesByType(QStringLiteral("lives")))),
             QStringList{"News"});
    // A temp trigger lasts as long as the connection, so it is dropped here rather than left for
    // later saves.
    QCoro::waitFor(sqlDb().run([](SQLite::Database &db) { db.exec("DROP TRIGGER temp.refuse"); }));
}

void TestMarksLocales::resumeRecordsPerAccountAndId()
{
    WatchingLocale store;
    LogCapture log;
    // The first save of id 42 creates a record; the second, with the same id, updates it in place,
    // so only one record exists and it holds the later position.
    QVERIFY(QCoro::waitFor(store.saveWatching(watching(QStringLiteral("42"), 100))));
    QVERIFY(log.contains(QStringLiteral("WATCHING CREATED.")));
    QVERIFY(QCoro::waitFor(store.saveWatching(watching(QStringLiteral("42"), 250))));
    QVERIFY(log.contains(QStringLiteral("WATCHING UPDATED.")));
    QCOMPARE(QCoro::waitFor(store.getAllWatching()).size(), 1);
    QCOMPARE(QCoro::waitFor(WatchingLocale::getWatchingModel(QStringLiteral("42")))->slideValue, 250.0);

    saveActiveAccount(QStringLiteral("other"));
    // Resume records are per account: "other" sees nothing for 42 until it saves its own, and each
    // account then reads back its own position.
    QVERIFY(!QCoro::waitFor(WatchingLocale::getWatchingModel(QStringLiteral("42"))));
    QVERIFY(
        QCoro::waitFor(store.saveWatching(watching(QStringLiteral("42"), 9, TypeVOD::movie, QStringLiteral("other")))));
    QCOMPARE(QCoro::waitFor(WatchingLocale::getWatchingModel(QStringLiteral("42")))->slideValue, 9.0);
    saveActiveAccount(QStringLiteral("main"));
    QCOMPARE(QCoro::waitFor(WatchingLocale::getWatchingModel(QStringLiteral("42")))->slideValue, 250.0);
    // Whole-model equality: every field written by the save round-trips unchanged.
    QCOMPARE(QCoro::waitFor(WatchingLocale::getWatchingModel(QStringLiteral("42"))),
             watching(QStringLiteral("42"), 250));
}

void TestMarksLocales::resumeKindsAndMissingAccount()
{
    WatchingLocale store;
    QVERIFY(QCoro::waitFor(store.saveWatching(watching(QStringLiteral("1"), 10))));
    QVERIFY(QCoro::waitFor(store.saveWatching(watching(QStringLiteral("2"), 20, TypeVOD::serie))));
    QCOMPARE(QCoro::waitFor(store.getWatching(TypeVOD::serie)).size(), 1);
    QCOMPARE(QCoro::waitFor(store.getWatching(TypeVOD::movie)).first().id, QStringLiteral("1"));
    // A movie and an episode that share an id share one record: the last save's kind wins.
    QVERIFY(QCoro::waitFor(store.saveWatching(watching(QStringLiteral("1"), 30, TypeVOD::serie))));
    // The serie save on id "1" replaced the movie record, so no movies remain and both records are
    // series.
    QVERIFY(QCoro::waitFor(store.getWatching(TypeVOD::movie)).isEmpty());
    QCOMPARE(QCoro::waitFor(store.getWatching(TypeVOD::serie)).size(), 2);

    // A save the database refuses is reported as a failure.
    QCoro::waitFor(sqlDb().run([](SQLite::Database &db) {
        db.exec(
            "CREATE TEMP TRIGGER refuse_watching BEFORE INSERT ON watching BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }));
    // The trigger refuses every insert into watching; id "4" is new, so the save needs an insert
    // and reports false.
    QVERIFY(!QCoro::waitFor(store.saveWatching(watching(QStringLiteral("4"), 1))));
    QCoro::waitFor(sqlDb().run([](SQLite::Database &db) { db.exec("DROP TRIGGER temp.refuse_watching"); }));

    // With no active account after logOut, saves fail and reads return nothing.
    QVERIFY(QCoro::waitFor(AuthLocale::logOut()));
    QVERIFY(!QCoro::waitFor(store.saveWatching(watching(QStringLiteral("3"), 1))));
    QVERIFY(QCoro::waitFor(store.getAllWatching()).isEmpty());
    QVERIFY(!QCoro::waitFor(WatchingLocale::getWatchingModel(QStringLiteral("1"))));
}

QTEST_GUILESS_MAIN(TestMarksLocales)
#include "tst_marks_locales.moc"
