/*
 * Drives the download cubit and the category bloc against a local fake panel, then checks the
 * states they publish and what ends up in the local store. Before each test the store is emptied,
 * the panel is reset and an account is registered through the auth bloc, so later downloads run
 * with valid credentials. Failures come from two sources: the panel is told to answer one action
 * badly, or a temporary SQL trigger makes inserts into one table abort. StateRecorder keeps every
 * published state in order, and the checks read kinds and counts from it.
 */
#include "helpers/toast.h"
#include "logic/blocs/auth_bloc.h"
#include "logic/blocs/caty_bloc.h"
#include "logic/cubits/download_cubit.h"
#include "logic/state_recorder.h"
#include "repository/api/api.h"
#include "repository/db/sql_db.h"
#include "repository/locale/channels_locale.h"
#include "repository/locale/favorite_locale.h"
#include "repository/locale/live_locale.h"
#include "support/panel_fixture.h"
#include "support/settle.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

// The catalogue download and category state, against the local panel.
class TestCatalogueState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        useFreshDataDirectory();
        // Set before the fixture or any cubit exists, so anything that reads it at startup sees
        // it; the "never answers" row needs requests to give up instead of hanging.
        qputenv("ZENTROVA_HTTP_TIMEOUT_MS", "1500");
        // One panel serves the whole case; init resets it between tests rather than rebuilding it.
        m_panel = std::make_unique<PanelFixture>();
    }
    void init()
    {
        // Each test starts with an empty store and a panel that has no pending misbehaviour.
        clearStoredData();
        m_panel->reset();
        // Registration runs through the real auth bloc, so the account the downloads use is stored
        // the same way the app stores it.
        AuthBloc bloc(nullptr);
        StateRecorder recorder(&bloc);
        bloc.add(AuthRegister{PanelFixture::username(), PanelFixture::password(), m_panel->address(),
                              QStringLiteral("home")});
        // Registration publishes two states, and the second must be success; if it is not, every
        // download below would fail for the wrong reason.
        QVERIFY(recorder.waitFor(2));
        QCOMPARE(recorder.states.back().kind, AuthState::AuthSuccess);
    }
    // Destroying the fixture stops the panel once every test has run.
    void cleanupTestCase() { m_panel.reset(); }

    void countsOfNothing();
    void eachDownloadPublishesTwoStates();
    void failedDownloadKeepsWhatWasStored_data();
    void failedDownloadKeepsWhatWasStored();
    void failedSaveIsTold_data();
    void failedSaveIsTold();
    void categoriesFromStoreAndPanel();
    void failedCategoryDownloadKeepsStored();
    void markChangesByType();

private:
    std::unique_ptr<PanelFixture> m_panel;
};

void TestCatalogueState::countsOfNothing()
{
    DownloadCubit cubit(nullptr);
    StateRecorder recorder(&cubit);
    QCOMPARE(cubit.state().kind, DownloadState::DownloadInitial);
    // With nothing stored, initialSizeData publishes a single DownloadAllDone and no loading state
    // before it, and all three counts add up to 0.
    QCoro::waitFor(cubit.initialSizeData());
    QCOMPARE(recorder.states.size(), size_t(1));
    QCOMPARE(recorder.states[0].kind, DownloadState::DownloadAllDone);
    QCOMPARE(recorder.states[0].lives + recorder.states[0].movies + recorder.states[0].series, 0);
}

void TestCatalogueState::eachDownloadPublishesTwoStates()
{
    DownloadCubit cubit(nullptr);
    StateRecorder recorder(&cubit);
    // Beside the states: the items received so far, while a list downloads.
    QList<int> received;
    // Records each value of the running counter as it changes; the counter is separate from the
    // published states.
    connect(&cubit, &DownloadCubit::receivedChanged, &cubit, [&] { received.append(cubit.received()); });
    QCoro::waitFor(cubit.downloadLives());
    // The counter reaches the full 120 items and then drops back to 0, so the next list starts
    // counting from zero.
    QCOMPARE(received, (QList<int>{120, 0}));
    QCoro::waitFor(cubit.downloadMovies());
    QCoro::waitFor(cubit.downloadSeries());
    // Each download publishes exactly two states, its own loading kind and then DownloadAllDone,
    // so three downloads give six states in that order.
    QCOMPARE(recorder.states.size(), size_t(6));
    const DownloadState::Kind expected[] = {DownloadState::DoLivesLoading,  DownloadState::DownloadAllDone,
                                            DownloadState::DoMoviesLoading, DownloadState::DownloadAllDone,
                                            DownloadState::DoSeriesLoading, DownloadState::DownloadAllDone};
    for (size_t i = 0; i < recorder.states.size(); ++i)
        QCOMPARE(recorder.states[i].kind, expected[i]);
    // Counts come from the panel's catalogue: 120 lives, 300 movies, 60 series. Movies is still 0
    // in the first done state because only lives had been fetched by then.
    QCOMPARE(recorder.states[1].lives, 120);
    QCOMPARE(recorder.states[1].movies, 0);
    QCOMPARE(recorder.states[3].movies, 300);
    QCOMPARE(recorder.states[5].series, 60);
}

void TestCatalogueState::failedDownloadKeepsWhatWasStored_data()
{
    // mode picks how the panel answers get_live_streams badly. status matters only in the "status"
    // rows and is 0 in all the others.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("status");
    QTest::newRow("status 500") << QStringLiteral("status") << 500;
    QTest::newRow("404 page") << QStringLiteral("status") << 404;
    QTest::newRow("empty body") << QStringLiteral("empty") << 0;
    QTest::newRow("cut mid-body") << QStringLiteral("cut") << 0;
    QTest::newRow("malformed item") << QStringLiteral("malformed") << 0;
    QTest::newRow("never answers") << QStringLiteral("hang") << 0;
}

void TestCatalogueState::failedDownloadKeepsWhatWasStored()
{
    QFETCH(QString, mode);
    QFETCH(int, status);
    DownloadCubit cubit(nullptr);
    // A good download comes first, so 120 stored lives exist for the failure to leave alone.
    QCoro::waitFor(cubit.downloadLives());
    // The fourth stored live becomes a favourite; the checks below show that neither a failed
    // download nor a later good one drops it.
    const ChannelLive favourite = QCoro::waitFor(LiveLocale().getAllLives()).at(3);
    QVERIFY(QCoro::waitFor(FavoriteLocale().updateLiveFav(favourite, true)));

    // The panel misbehaves on the next get_live_streams request only. The recorder is created
    // after that, so it sees only the failing download.
    m_panel->misbehave(QStringLiteral("get_live_streams"), mode, status, 1);
    StateRecorder recorder(&cubit);
    QCoro::waitFor(cubit.downloadLives());
    // A failure still ends in DownloadAllDone, and the count stays at the old 120, which shows the
    // stored list was kept and not cleared.
    QCOMPARE(recorder.states.size(), size_t(2));
    QCOMPARE(recorder.states[1].kind, DownloadState::DownloadAllDone);
    QCOMPARE(recorder.states[1].lives, 120);
    QCOMPARE(QCoro::waitFor(FavoriteLocale().getLives()).size(), 1);

    // And the next download that works replaces it, keeping the favourite.
    QCoro::waitFor(cubit.downloadLives());
    QCOMPARE(recorder.states.back().lives, 120);
    // The favourite is matched by stream_id, since the good download stores the lives again.
    QCOMPARE(QCoro::waitFor(FavoriteLocale().getLives()).value(0).stream_id, favourite.stream_id);
}

// A list or a guide that arrived whole but could not be stored is told to the user, once.
void TestCatalogueState::failedSaveIsTold_data()
{
    // table is the one the trigger blocks. Movies and series both live in the channels table, so
    // those two rows block the same table.
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("list"); // 0 to 3: lives, movies, series, guide
    QTest::addColumn<QString>("toast");
    // Toast texts are compared exactly, wording and case included.
    QTest::newRow("lives") << QStringLiteral("lives") << 0 << QStringLiteral("Error: could not save live channels");
    QTest::newRow("movies") << QStringLiteral("channels") << 1 << QStringLiteral("Error save movies");
    QTest::newRow("series") << QStringLiteral("channels") << 2 << QStringLiteral("Error: could not save Series");
    QTest::newRow("guide") << QStringLiteral("epg_programmes") << 3
                           << QStringLiteral("Error: could not save the guide");
}

void TestCatalogueState::failedSaveIsTold()
{
    QFETCH(QString, table);
    QFETCH(int, list);
    QFETCH(QString, toast);
    DownloadCubit cubit(nullptr);
    // This clean download has to report None before the trigger exists; otherwise the failure
    // below would prove nothing.
    QCOMPARE(QCoro::waitFor(cubit.downloadLives()), PanelFailure::None);
    // Runs raw SQL on the shared database connection, with no bound values.
    const auto execute = [](const QString &statement) { QCoro::waitFor(sqlDb().updateData(statement, {})); };
    // A TEMP trigger belongs to this connection only. It aborts every insert into the chosen
    // table, so the panel's data arrives whole but cannot be stored.
    execute(QStringLiteral("CREATE TEMP TRIGGER refuse_rows BEFORE INSERT ON %1 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(table));

    // The spy is attached just before the failing call, so only toasts from that call are counted.
    QSignalSpy toasts(Toast::instance(), &Toast::toastRequested);
    // list chooses the download: 0 lives, 1 movies, 2 series, and any other value the guide.
    const PanelFailure failure = QCoro::waitFor(list == 0       ? cubit.downloadLives()
                                                    : list == 1 ? cubit.downloadMovies()
                                                    : list == 2 ? cubit.downloadSeries()
                                                                : cubit.downloadGuide());
    // The trigger is dropped before the checks, because a failing QCOMPARE returns early and would
    // otherwise leave inserts blocked for later tests.
    execute(QStringLiteral("DROP TRIGGER temp.refuse_rows"));
    QCOMPARE(failure, PanelFailure::NotSaved);
    // The failure is announced exactly once, not once per item or per retry.
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first().first().toString(), toast);
}

void TestCatalogueState::categoriesFromStoreAndPanel()
{
    CatyBloc bloc(nullptr);
    StateRecorder recorder(&bloc);
    // InitialCatyEvent publishes three states from the store. The store is empty here, so the
    // lives list is empty too.
    bloc.add(InitialCatyEvent{});
    QVERIFY(recorder.waitFor(3));
    QVERIFY(bloc.state().lives.isEmpty());

    // The three events are queued without waiting; six states in total means each download
    // published one.
    bloc.add(DownloadLiveEvent{});
    bloc.add(DownloadMovieEvent{});
    bloc.add(DownloadSerieEvent{});
    QVERIFY(recorder.waitFor(6));
    QVERIFY(!bloc.state().lives.isEmpty());
    QVERIFY(!bloc.state().movies.isEmpty());
    QVERIFY(!bloc.state().series.isEmpty());
    // What is published is what was stored, with row ids.
    QVERIFY(bloc.state().lives.first().id);
    QCOMPARE(bloc.state().lives, QCoro::waitFor(ChannelsLocale::getCategoriesByType(QStringLiteral("lives"))));

    // A second bloc that downloads nothing reads the same categories back from the store alone.
    CatyBloc fresh(nullptr);
    StateRecorder again(&fresh);
    fresh.add(InitialCatyEvent{});
    QVERIFY(again.waitFor(3));
    // The first initial state carries lives only, and by the third all three types are filled.
    QCOMPARE(again.states[0].lives, bloc.state().lives);
    QVERIFY(again.states[0].movies.isEmpty()); // lives first, then movies, then series
    QCOMPARE(again.states[2].series, bloc.state().series);
}

void TestCatalogueState::failedCategoryDownloadKeepsStored()
{
    CatyBloc bloc(nullptr);
    StateRecorder recorder(&bloc);
    // A first good download gives the store a movie list to keep.
    bloc.add(DownloadMovieEvent{});
    QVERIFY(recorder.waitFor(1));
    const QList<CategoryModel> stored = bloc.state().movies;
    QVERIFY(!stored.isEmpty());

    // The panel answers get_vod_categories with status 500 once.
    m_panel->misbehave(QStringLiteral("get_vod_categories"), QStringLiteral("status"), 500, 1);
    bloc.add(DownloadMovieEvent{});
    // The failed download still publishes a state, and that state carries the old list.
    QVERIFY(recorder.waitFor(2));
    QCOMPARE(bloc.state().movies, stored);
    // The store is compared too, so the old list was neither replaced nor cleared.
    QCOMPARE(QCoro::waitFor(ChannelsLocale::getCategoriesByType(QStringLiteral("movies"))), stored);
}

void TestCatalogueState::markChangesByType()
{
    CatyBloc bloc(nullptr);
    StateRecorder recorder(&bloc);
    bloc.add(DownloadSerieEvent{});
    QVERIFY(recorder.waitFor(1));
    // The second series category; its row id is what the two mark events below target.
    const CategoryModel target = bloc.state().series.at(1);

    // The id is passed as text, together with the category type and the new mark value "1".
    bloc.add(UpdateHideCatyEvent{QString::number(*target.id), QStringLiteral("series"), QStringLiteral("1")});
    QVERIFY(recorder.waitFor(2));
    QCOMPARE(bloc.state().series.at(1).is_hide, QStringLiteral("1"));
    bloc.add(UpdateParentalEvent{QString::number(*target.id), QStringLiteral("series"), QStringLiteral("1")});
    QVERIFY(recorder.waitFor(3));
    QCOMPARE(bloc.state().series.at(1).parental_control, QStringLiteral("1"));

    // A record without row id changes nothing but still gets the stored list published.
    bloc.add(UpdateHideCatyEvent{QStringLiteral("null"), QStringLiteral("series"), QStringLiteral("0")});
    QVERIFY(recorder.waitFor(4));
    QCOMPARE(bloc.state().series.at(1).is_hide, QStringLiteral("1"));

    // An unknown type does nothing at all.
    bloc.add(UpdateParentalEvent{QString::number(*target.id), QStringLiteral("live"), QStringLiteral("0")});
    // settle lets queued work run. The count staying at 4 proves no state was published for the
    // unknown type.
    settle();
    QCOMPARE(recorder.states.size(), size_t(4));

    // A refresh from the panel keeps both marks.
    bloc.add(DownloadSerieEvent{});
    // The refresh downloads the series categories again, and the marks stored earlier must survive
    // it.
    QVERIFY(recorder.waitFor(5));
    QCOMPARE(bloc.state().series.at(1).is_hide, QStringLiteral("1"));
    QCOMPARE(bloc.state().series.at(1).parental_control, QStringLiteral("1"));
}

// Runs without a GUI application, since no page is shown.
QTEST_GUILESS_MAIN(TestCatalogueState)
#include "tst_catalogue_state.moc"
