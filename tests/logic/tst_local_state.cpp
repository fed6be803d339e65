/*
 * Checks the cubits that read and write only local storage: settings, favourites, what is being
 * watched and catch-up categories. Before each test the store is emptied and the "home" account is
 * saved as active. Rows are seeded directly through the locale classes before a cubit reads them.
 * Persistence is checked by building a second cubit over the same store and comparing its state
 * with the first one.
 */
#include "logic/cubits/catchup_cubit.h"
#include "logic/cubits/favorites_cubit.h"
#include "logic/cubits/settings_cubit.h"
#include "logic/cubits/watching_cubit.h"
#include "logic/state_recorder.h"
#include "repository/locale/channels_locale.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/movies_locale.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QSettings>
#include <QTest>

// The state holders that work on stored data only.
class TestLocalState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One fresh data directory serves the whole case; init only empties it between tests.
    void initTestCase() { useFreshDataDirectory(); }
    void init()
    {
        clearStoredData();
        // The saved active account is "home", the same value the watching entries below carry.
        saveActiveAccount(QStringLiteral("home"));
    }

    void deviceTypeIsStoredOtherSettingsAreNot();
    void serverSettingsFallBack();
    void statusAccountRepublishesTheSameState();
    void favouritesReplaceOnlyTheirList();
    void watchingListsFollowSaves();
    void catchUpCategoriesInOrderOfFirstChannel();
};

void TestLocalState::deviceTypeIsStoredOtherSettingsAreNot()
{
    {
        SettingsCubit cubit(nullptr);
        StateRecorder recorder(&cubit);
        QCOMPARE(cubit.state().isTV, false);
        // checkDevice publishes one state and writes is_tv to QSettings, where the restarted cubit
        // below can read it.
        cubit.checkDevice();
        QCOMPARE(recorder.states.size(), size_t(1));
        QVERIFY(cubit.state().isTV);
        QCOMPARE(QSettings().value(QStringLiteral("is_tv")).toBool(), true);

        // Four updates publish four states, one each, so together with checkDevice's state the
        // recorder ends at five.
        cubit.updateDevice(false);
        cubit.updateStreamFormat(QStringLiteral(".ts"));
        cubit.updateTimeShifting(false);
        // copyWith is given std::nullopt for the size, so only the colour changes and the size
        // stays at 35.
        cubit.updateSubtitleColor(cubit.state().subtitle.copyWith(QColor(Qt::yellow), std::nullopt));
        QCOMPARE(cubit.state().streamFormat, QStringLiteral(".ts"));
        QCOMPARE(cubit.state().subtitle.size, 35);
        QCOMPARE(cubit.state().subtitle.color, QColor(Qt::yellow));
        QCOMPARE(recorder.states.size(), size_t(5));
    }
    // The first cubit is destroyed by now. Its updateDevice(false) was stored, so a new cubit
    // reads isTV false; stream format, clock mode and subtitle colour come back at their defaults,
    // so those were not stored.
    SettingsCubit restarted(nullptr);
    restarted.checkDevice();
    QCOMPARE(restarted.state().isTV, false);
    QCOMPARE(restarted.state().streamFormat, QString());
    QCOMPARE(restarted.state().is12H, true);
    QCOMPARE(restarted.state().subtitle.color, QColor(Qt::white));
}

void TestLocalState::serverSettingsFallBack()
{
    SettingsCubit cubit(nullptr);
    StateRecorder recorder(&cubit);
    cubit.checkDevice();
    // With no panel attached, getSettings still publishes a settings model; here it has is_demo
    // false and no offers.
    QCoro::waitFor(cubit.getSettings());
    QCOMPARE(recorder.states.size(), size_t(2));
    QVERIFY(cubit.state().settingsModel);
    QCOMPARE(cubit.state().settingsModel->is_demo, false);
    QVERIFY(!cubit.state().settingsModel->show_offers);
    // The second state builds on the first, so the field set by checkDevice is still there.
    QVERIFY(cubit.state().isTV); // the device check's field survives
}

void TestLocalState::statusAccountRepublishesTheSameState()
{
    SettingsCubit cubit(nullptr);
    StateRecorder recorder(&cubit);
    cubit.updateStreamFormat(QStringLiteral(".m3u8"));
    // statusAccount publishes again without changing anything, so the two recorded states compare
    // equal.
    cubit.statusAccount();
    QCOMPARE(recorder.states.size(), size_t(2));
    QCOMPARE(recorder.states[1], recorder.states[0]);
}

void TestLocalState::favouritesReplaceOnlyTheirList()
{
    // Seeds two lives, A with id 1 and B with id 2, plus one movie, straight into the store.
    QVERIFY(QCoro::waitFor(LiveLocale().saveLiveByCaty(
        {ChannelLive::fromJson({{QStringLiteral("name"), QStringLiteral("A")}, {QStringLiteral("stream_id"), 1}}),
         ChannelLive::fromJson({{QStringLiteral("name"), QStringLiteral("B")}, {QStringLiteral("stream_id"), 2}})})));
    QVERIFY(QCoro::waitFor(MoviesLocale().saveAllMovies({ChannelMovie::fromJson(
        {{QStringLiteral("name"), QStringLiteral("M")}, {QStringLiteral("stream_type"), QStringLiteral("movie")}})})));
    FavoritesCubit cubit(nullptr);
    StateRecorder recorder(&cubit);
    // Each add publishes one state, so there are two in all. The live at index 1 of the stored
    // list is B.
    QCoro::waitFor(cubit.addMovie(QCoro::waitFor(MoviesLocale().getAllMovies()).first(), true));
    QCoro::waitFor(cubit.addLive(QCoro::waitFor(LiveLocale().getAllLives()).at(1), true));
    QCOMPARE(recorder.states.size(), size_t(2));
    // Adding a live did not touch the movie favourites, and series stay empty.
    QCOMPARE(cubit.state().favLives.size(), 1);
    QCOMPARE(cubit.state().favLives.first().name, QStringLiteral("B"));
    QCOMPARE(cubit.state().favMovies.size(), 1);
    QVERIFY(cubit.state().favSeries.isEmpty());

    FavoritesCubit fresh(nullptr);
    // A new cubit loads the same favourites from the store, so adds are persisted and not only
    // kept in memory.
    QCoro::waitFor(fresh.initialFavourites());
    QCOMPARE(fresh.state().favLives, cubit.state().favLives);
    QCOMPARE(fresh.state().favMovies, cubit.state().favMovies);
}

void TestLocalState::watchingListsFollowSaves()
{
    WatchingCubit cubit(nullptr);
    QCOMPARE(cubit.state().movies.size(), 0);
    // Three saves: the movie with id 7 is saved twice, at slide values 40 and then 60, plus one
    // series episode with id 8.
    QCoro::waitFor(cubit.addWatching(WatchingModel{QStringLiteral("7"), QStringLiteral("http://h/movie/7.mkv"),
                                                   QStringLiteral("Seven"), QStringLiteral("NULL"), TypeVOD::movie,
                                                   100.0, 40.0, QStringLiteral("home")}));
    QCoro::waitFor(cubit.addWatching(WatchingModel{QStringLiteral("8"), QStringLiteral("http://h/series/8.mkv"),
                                                   QStringLiteral("Ep"), QStringLiteral("NULL"), TypeVOD::serie, 100.0,
                                                   10.0, QStringLiteral("home")}));
    QCoro::waitFor(cubit.addWatching(WatchingModel{QStringLiteral("7"), QStringLiteral("http://h/movie/7.mkv"),
                                                   QStringLiteral("Seven"), QStringLiteral("NULL"), TypeVOD::movie,
                                                   100.0, 60.0, QStringLiteral("home")}));
    // Saving id 7 again replaced its entry instead of adding a second one, and the movie and
    // series lists are split by TypeVOD.
    QCOMPARE(cubit.state().movies.size(), 1);
    QCOMPARE(cubit.state().movies.first().slideValue, 60.0);
    QCOMPARE(cubit.state().series.size(), 1);
}

void TestLocalState::catchUpCategoriesInOrderOfFirstChannel()
{
    CatchupCubit cubit(nullptr);
    // With nothing stored, the category list is empty.
    QCoro::waitFor(cubit.initialCatchUp());
    QVERIFY(cubit.state().categories.isEmpty());

    // Ten catch-up channels over three categories (and one category never stored).
    QList<ChannelLive> channels;
    // Category of each channel Ci by index. C10 alone has tv_archive 0, so its category 40 never
    // counts even though 40 is stored.
    const char *categories[] = {"30", "10", "30", "20", "10", "99", "20", "30", "10", "20", "40"};
    for (int i = 0; i < 11; ++i)
        channels.append(ChannelLive::fromJson({{QStringLiteral("name"), QStringLiteral("C%1").arg(i)},
                                               {QStringLiteral("category_id"), QString::fromLatin1(categories[i])},
                                               {QStringLiteral("tv_archive"), i == 10 ? 0 : 1}}));
    QVERIFY(QCoro::waitFor(LiveLocale().saveLiveByCaty(channels)));
    QList<CategoryModel> stored;
    for (const char *id : {"10", "20", "30", "40"})
        stored.append(CategoryModel::fromJson(
            {{QStringLiteral("category_id"), QString::fromLatin1(id)},
             {QStringLiteral("category_name"), QStringLiteral("Cat %1").arg(QLatin1String(id))}}));
    // Stored as live categories; 99 is missing from this list.
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels(stored, QStringLiteral("lives"))));
    // A movie category that shares its panel id with the channel's unknown live category is
    // not a live category.
    const CategoryModel movies = CategoryModel::fromJson({{QStringLiteral("category_id"), QStringLiteral("99")},
                                                          {QStringLiteral("category_name"), QStringLiteral("Films")}});
    // 99 exists only as a movie category, so C5 adds no category.
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels({movies}, QStringLiteral("movies"))));

    QCoro::waitFor(cubit.initialCatchUp());
    QStringList names;
    for (const CategoryModel &c : cubit.state().categories)
        names << c.category_name;
    // Order follows each category's first catch-up channel: 30 from C0, 10 from C1, 20 from C3. 99
    // and 40 are left out for the reasons above.
    QCOMPARE(names, (QStringList{"Cat 30", "Cat 10", "Cat 20"}));
}

// The full GUI application is not needed here either.
QTEST_GUILESS_MAIN(TestLocalState)
#include "tst_local_state.moc"
