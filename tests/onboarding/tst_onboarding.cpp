// The logic behind the splash, the two login screens and the home screen, against the
// real state holders, a real database and the local panel.
#include "logic/blocs/auth_bloc.h"
#include "logic/cubits/download_cubit.h"
#include "logic/cubits/settings_cubit.h"
#include "logic/state_recorder.h"
#include "main/routes.h"
#include "presentation/screens/register/register_controller.h"
#include "presentation/screens/splash/splash_controller.h"
#include "presentation/screens/welcome/welcome_controller.h"
#include "repository/db/shared_pref.h"
#include "repository/locale/auth_locale.h"
#include "support/panel_fixture.h"
#include "support/settle.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

class TestOnboarding : public QObject
{
    Q_OBJECT

private:
    // One local panel serves the whole run. It is created in initTestCase after the environment is
    // set, and is reset and emptied of logged requests before each test.
    std::unique_ptr<PanelFixture> m_panel;

    // Panel requests of one action ("get_series", ...) since the last clearRequests.
    int requestsOf(const QString &action)
    {
        int count = 0;
        for (const auto &request : m_panel->requests()) {
            const QString query = request.toObject().value("query").toString();
            // The action must be a whole query parameter, so counting "get_series" does not also
            // count "get_series_categories".
            if (QRegularExpression(QStringLiteral("(^|&)action=") + action + QStringLiteral("(&|$)"))
                    .match(query)
                    .hasMatch())
                ++count;
        }
        return count;
    }
    // A login is a request to player_api.php with no action parameter, while every list request
    // carries one.
    int loginRequests()
    {
        int count = 0;
        for (const auto &request : m_panel->requests()) {
            const QString query = request.toObject().value("query").toString();
            if (request.toObject().value("path").toString().endsWith("player_api.php") && !query.contains("action="))
                ++count;
        }
        return count;
    }

private slots:
    void initTestCase()
    {
        useFreshDataDirectory();
        // This is set before the panel exists and before the first test, so every request made
        // during the run sees it.
        qputenv("ZENTROVA_HTTP_TIMEOUT_MS", "1500");
        m_panel = std::make_unique<PanelFixture>();
    }
    void init()
    {
        // Stored data is cleared and the panel's behaviour and request log are reset. Each test
        // then starts with zero counted requests, and no earlier misbehaviour carries over.
        clearStoredData();
        m_panel->reset();
        m_panel->clearRequests();
    }
    void cleanupTestCase() { m_panel.reset(); }

    void splashRoutes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("isTV");
        QTest::addColumn<bool>("showOffers");
        QTest::addColumn<QString>("route");
        // An account leads to welcome on either screen. Without one, mobile picks a platform
        // first, and a big screen goes to its intro only when offers are shown. While
        // authentication is loading or not started, nextRoute gives an empty route, meaning no
        // move.
        QTest::newRow("account, big screen") << int(AuthState::AuthSuccess) << true << false << "welcome";
        QTest::newRow("account, mobile") << int(AuthState::AuthSuccess) << false << true << "welcome";
        QTest::newRow("none, mobile") << int(AuthState::AuthFailed) << false << true << "platform-pick";
        QTest::newRow("none, big screen, offers") << int(AuthState::AuthFailed) << true << true << "intro-tv";
        QTest::newRow("none, big screen") << int(AuthState::AuthFailed) << true << false << "register-tv";
        QTest::newRow("still loading") << int(AuthState::AuthLoading) << true << false << "";
        QTest::newRow("initial") << int(AuthState::AuthInitial) << true << false << "";
    }
    void splashRoutes()
    {
        QFETCH(int, kind);
        QFETCH(bool, isTV);
        QFETCH(bool, showOffers);
        QFETCH(QString, route);
        QCOMPARE(SplashController::nextRoute(AuthState::Kind(kind), isTV, showOffers), route);
    }

    // First start: no device type stored becomes big screen; no account leads to the
    // big-screen login two seconds later, once.
    void splashOnFirstStart()
    {
        // Starting from "/" makes the single replacement to register-tv observable.
        AppRouter::instance()->go(QStringLiteral("/"));
        QSignalSpy replaced(AppRouter::instance(), &AppRouter::replaceRequested);
        SplashController splash;
        // With a 600 ms delay nothing has moved at 300 ms, and exactly one replacement follows
        // within the three-second wait.
        splash.setDelayMs(600);
        splash.start();
        QVERIFY(SettingsCubit::instance()->state().isTV);
        QTest::qWait(300);
        QCOMPARE(replaced.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(replaced.size(), 1, 3000);
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("register-tv"));
        // The server settings could not be fetched (none configured): no offers.
        QVERIFY(!splash.showOffers());
        // After settle the count is still one, so the splash navigates only once.
        settle();
        QCOMPARE(replaced.size(), 1);
    }

    void m3uLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        using S = M3uLogin::Status;
        // Each row gives the link, the expected status, and the server, user name and password
        // read from it. The server is scheme, host and port only, with a default port left out.
        // Query values are percent-decoded, so "p%26ss%2Fx" becomes "p&ss/x".
        QTest::newRow("full link") << "http://panel.example:8080/get.php?username=a&password=b&type=m3u" << int(S::Ok)
                                   << "http://panel.example:8080"
                                   << "a"
                                   << "b";
        QTest::newRow("default port stays out")
            << "https://panel.example/get.php?username=a&password=b" << int(S::Ok) << "https://panel.example"
            << "a"
            << "b";
        QTest::newRow("encoded password") << "http://p.example:25461/get.php?username=jo%20e&password=p%26ss%2Fx"
                                          << int(S::Ok) << "http://p.example:25461"
                                          << "jo e"
                                          << "p&ss/x";
        // Without a path the link counts as no address at all. With one credential missing, the
        // server is still read.
        QTest::newRow("no path") << "http://panel.example:8080?username=a&password=b" << int(S::NotAddress) << ""
                                 << ""
                                 << "";
        QTest::newRow("not an address") << "just some words" << int(S::NotAddress) << ""
                                        << ""
                                        << "";
        QTest::newRow("no password") << "http://panel.example:8080/get.php?username=a&type=m3u"
                                     << int(S::MissingCredentials) << "http://panel.example:8080"
                                     << ""
                                     << "";
        QTest::newRow("no user name") << "http://panel.example:8080/get.php?password=b" << int(S::MissingCredentials)
                                      << "http://panel.example:8080"
                                      << ""
                                      << "";
    }
    void m3uLinks()
    {
        QFETCH(QString, link);
        QFETCH(int, status);
        QFETCH(QString, server);
        QFETCH(QString, username);
        QFETCH(QString, password);
        const M3uLogin login = M3uLogin::read(link);
        QCOMPARE(int(login.status), status);
        // For NotAddress the other fields are not checked.
        if (login.status == M3uLogin::Status::NotAddress)
            return;
        QCOMPARE(login.serverAddress, server);
        QCOMPARE(login.username, username);
        QCOMPARE(login.password, password);
    }

    void loginRulesSendOnlyWhatTheScreenAllows()
    {
        RegisterController controller;
        // Each refusal below returns false before any request is made. Only the M3U link without a
        // password emits failed.
        QSignalSpy failed(&controller, &RegisterController::failed);
        // Big screen: one empty field of four, nothing is sent.
        QVERIFY(!controller.loginTv("home", "demo", "demo", ""));
        QVERIFY(!controller.loginTv("", "demo", "demo", m_panel->address()));
        // Mobile M3U: a link without a password shows the failure and sends nothing.
        QVERIFY(!controller.loginM3u(m_panel->address() + "/get.php?username=demo&type=m3u", "home"));
        QCOMPARE(failed.size(), 1);
        // A link without a path is ignored silently.
        QVERIFY(!controller.loginM3u(m_panel->address() + "?username=demo&password=demo", "home"));
        QCOMPARE(failed.size(), 1);
        // Mobile, nothing typed at all.
        QVERIFY(!controller.loginXtream("home", "", "", ""));
        // A request would have reached the panel within 200 ms, so zero login requests means none
        // was sent.
        QTest::qWait(200); // a request would be on the wire by now
        QCOMPARE(loginRequests(), 0);

        // Mobile Xtream with only the server address: attempted, and refused by the panel.
        QVERIFY(controller.loginXtream("", "", "", m_panel->address()));
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 2, 10000);
        QCOMPARE(loginRequests(), 1);
    }

    void m3uLoginRegistersTheAccount()
    {
        RegisterController controller;
        QSignalSpy succeeded(&controller, &RegisterController::succeeded);
        // The account name given with the link is stored, and the user name comes from the link's
        // query.
        const QString link = m_panel->address() + "/get.php?username=demo&password=demo&type=m3u_plus";
        QVERIFY(controller.loginM3u(link, "from-link"));
        QTRY_COMPARE_WITH_TIMEOUT(succeeded.size(), 1, 10000);
        const auto user = QCoro::waitFor(AuthLocale::getUser());
        QVERIFY(user);
        QCOMPARE(user->accountName, QStringLiteral("from-link"));
        QCOMPARE(user->userInfo->username, OptText(QStringLiteral("demo")));
    }

    void storedAccountsHideThePassword()
    {
        // The later saved account becomes the active one, and accounts are listed in save order.
        saveActiveAccount("first", "hunter2");
        saveActiveAccount("second", "hunter3");
        RegisterController controller;
        QSignalSpy loaded(&controller, &RegisterController::storedAccountsChanged);
        controller.loadStoredAccounts();
        QTRY_COMPARE(loaded.size(), 1);
        const QVariantList accounts = controller.storedAccounts();
        QCOMPARE(accounts.size(), 2);
        QCOMPARE(accounts[0].toMap().value("name").toString(), QStringLiteral("first"));
        QCOMPARE(accounts[0].toMap().value("active").toBool(), false);
        QCOMPARE(accounts[1].toMap().value("active").toBool(), true);
        // No value of any listed account, whatever its key, may carry either saved password.
        for (const QVariant &account : accounts) {
            for (const QVariant &value : account.toMap())
                QVERIFY(!value.toString().contains("hunter"));
        }
    }

    // The first download runs lives, movies, series and the guide in order, refreshes the
    // counts and sets the mark; a second home screen only refreshes the counts.
    void firstDownloadSequence()
    {
        saveActiveAccountFor(*m_panel);
        // From here on the recorder keeps every state DownloadCubit publishes, in order.
        StateRecorder recorder(DownloadCubit::instance());
        auto controller = std::make_unique<WelcomeController>();
        QCoro::waitFor(controller->firstDownloadCheck());
        QVERIFY(SharedPreferService::firstTimeDownload());

        std::vector<DownloadState::Kind> kinds;
        for (const auto &state : recorder.states)
            kinds.push_back(state.kind);
        using K = DownloadState::Kind;
        // Lives, movies, series and the guide each publish a loading state and then
        // DownloadAllDone, and the ninth state is the final count refresh. The counts 120, 300 and
        // 60 are what the local panel serves.
        const std::vector<K> expected{K::DoLivesLoading,  K::DownloadAllDone, K::DoMoviesLoading,
                                      K::DownloadAllDone, K::DoSeriesLoading, K::DownloadAllDone,
                                      K::DoGuideLoading,  K::DownloadAllDone, K::DownloadAllDone};
        QCOMPARE(kinds, expected);
        const DownloadState last = recorder.states.back();
        QCOMPARE(last.lives, 120);
        QCOMPARE(last.movies, 300);
        QCOMPARE(last.series, 60);
        QCOMPARE(last.guideFailureKey(), QString());
        // The guide is fetched exactly once, from /xmltv.php.
        int guideRequests = 0;
        for (const auto &request : m_panel->requests())
            guideRequests += request.toObject().value("path").toString() == QLatin1String("/xmltv.php") ? 1 : 0;
        QCOMPARE(guideRequests, 1);
        // The category lists of the three kinds were asked for too.
        QTRY_COMPARE(requestsOf("get_series_categories"), 1);

        // The mark is set now, so a second home screen publishes only one DownloadAllDone and asks
        // for none of the stream lists.
        m_panel->clearRequests();
        recorder.states.clear();
        WelcomeController again;
        QCoro::waitFor(again.firstDownloadCheck());
        QCOMPARE(recorder.states.size(), size_t(1));
        QCOMPARE(recorder.states[0].kind, K::DownloadAllDone);
        QCOMPARE(requestsOf("get_live_streams") + requestsOf("get_vod_streams") + requestsOf("get_series"), 0);
    }

    // Going back from the home screen stops the sequence; the mark stays unset so that the
    // next home screen starts again.
    void closingTheHomeScreenStopsTheDownload_data()
    {
        QTest::addColumn<bool>("destroyed");
        // Both destroying the controller and calling close must stop the sequence.
        QTest::newRow("page destroyed") << true;
        QTest::newRow("page removed from the stack, still in its transition") << false;
    }
    void closingTheHomeScreenStopsTheDownload()
    {
        QFETCH(bool, destroyed);
        saveActiveAccountFor(*m_panel);
        auto controller = std::make_unique<WelcomeController>();
        QSignalSpy states(DownloadCubit::instance(), &DownloadCubit::stateChanged);
        LogCapture log;
        QCoro::Task<> sequence = controller->firstDownloadCheck();
        // The test waits until movies are loading, so lives are done and the stop lands
        // mid-sequence.
        QTRY_COMPARE_WITH_TIMEOUT(DownloadCubit::instance()->state().kind, DownloadState::DoMoviesLoading, 10000);
        if (destroyed)
            controller.reset();
        else
            controller->close();
        // The task is still awaited to its end, so stopping must finish it rather than leave it
        // pending. The series list is then never requested.
        QCoro::waitFor(std::move(sequence));
        QVERIFY(!SharedPreferService::firstTimeDownload());
        QCOMPARE(requestsOf("get_series"), 0);
        // Stopping is logged as a download error.
        QVERIFY(log.contains(QStringLiteral("Error downloading channels: ")));
    }

    // An unreachable panel: every list fails; the user hears which and why, and the mark
    // stays unset so that the next home screen tries again.
    void unreachablePanelEndsWithNothing()
    {
        PanelFixture::Options options;
        // This panel exists only to give an address whose port is closed. The account is saved
        // against it, then the panel is destroyed.
        auto gone = std::make_unique<PanelFixture>(options);
        saveActiveAccountFor(*gone);
        gone.reset(); // the port is closed now
        StateRecorder recorder(DownloadCubit::instance());
        WelcomeController controller;
        QSignalSpy failed(&controller, &WelcomeController::downloadFailed);
        QCoro::waitFor(controller.firstDownloadCheck());
        QVERIFY(!SharedPreferService::firstTimeDownload());
        // Every list fails, yet the sequence still ends in DownloadAllDone with all counts at
        // zero.
        const DownloadState last = recorder.states.back();
        QCOMPARE(last.kind, DownloadState::DownloadAllDone);
        QCOMPARE(last.lives + last.movies + last.series, 0);
        // A single downloadFailed gathers the failed lists as "names: key", and the guide is not
        // among the names.
        QCOMPARE(failed.count(), 1);
        const QString message = failed.first().first().toString();
        QCOMPARE(message, QStringLiteral("Live TV, Movies, Series: fail_unreachable"));
        // Each failed download published its counts with the failure.
        QStringList failedLists;
        // Each failing list publishes a state with failedList set and the same failure key.
        // Collected in order, they are lives, movies, series.
        for (const DownloadState &state : recorder.states) {
            if (!state.failedList.isEmpty()) {
                failedLists << state.failedList;
                QCOMPARE(state.failureKey(), QStringLiteral("fail_unreachable"));
            }
        }
        QCOMPARE(failedLists, (QStringList{"lives", "movies", "series"}));
    }

    // One list that fails keeps the mark unset and is named alone; the next visit downloads
    // everything again and then sets the mark.
    void oneFailedListIsNamedAndRetried()
    {
        saveActiveAccountFor(*m_panel);
        // Only the first get_vod_streams request answers with status 500, since the second visit's
        // single request succeeds.
        m_panel->misbehave(QStringLiteral("get_vod_streams"), QStringLiteral("status"), 500, 1);
        {
            // The inner scope destroys the first controller and its spy before the second visit.
            WelcomeController controller;
            QSignalSpy failed(&controller, &WelcomeController::downloadFailed);
            QCoro::waitFor(controller.firstDownloadCheck());
            QVERIFY(!SharedPreferService::firstTimeDownload());
            QCOMPARE(failed.count(), 1);
            // Only the failed list is named, together with the key for a server error.
            QCOMPARE(failed.first().first().toString(), QStringLiteral("Movies: fail_server"));
        }
        m_panel->clearRequests();
        WelcomeController again;
        QSignalSpy failed(&again, &WelcomeController::downloadFailed);
        QCoro::waitFor(again.firstDownloadCheck());
        QVERIFY(SharedPreferService::firstTimeDownload());
        QCOMPARE(failed.count(), 0);
        QCOMPARE(requestsOf("get_vod_streams"), 1);
        QCOMPARE(DownloadCubit::instance()->state().movies, 300);
    }

    // A download bar's refresh that fails says so too.
    void failedRefreshIsReported()
    {
        saveActiveAccountFor(*m_panel);
        // A malformed series answer is reported as fail_not_panel, and the published state names
        // that list.
        m_panel->misbehave(QStringLiteral("get_series"), QStringLiteral("malformed"), 0, 1);
        WelcomeController controller;
        QSignalSpy failed(&controller, &WelcomeController::downloadFailed);
        // This is a single-list refresh from a download bar, outside the first-download sequence.
        controller.downloadSeries();
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 20000);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("Series: fail_not_panel"));
        QCOMPARE(DownloadCubit::instance()->state().failedList, QStringLiteral("series"));
    }

    void downloadBarsIgnorePressesWhileAnyDownloadRuns()
    {
        saveActiveAccountFor(*m_panel);
        WelcomeController controller;
        controller.downloadMovies();
        // downloadMovies publishes its loading state before it returns. The press on lives
        // therefore meets a running download and is dropped, so no live request is made.
        QCOMPARE(DownloadCubit::instance()->state().kind, DownloadState::DoMoviesLoading);
        controller.downloadLives();
        QTRY_COMPARE_WITH_TIMEOUT(DownloadCubit::instance()->state().kind, DownloadState::DownloadAllDone, 20000);
        QCOMPARE(requestsOf("get_live_streams"), 0);
        QCOMPARE(requestsOf("get_vod_streams"), 1);
    }

    void accountDates()
    {
        saveActiveAccountFor(*m_panel);
        // AuthBloc loads the stored account, and the controller reports loggedIn once that state
        // arrives. Both date texts are filled by then.
        AuthBloc::instance()->add(AuthGetUser{});
        WelcomeController controller;
        QTRY_VERIFY(controller.loggedIn());
        QVERIFY(!controller.expiryText().isEmpty());
        QVERIFY(!controller.loginDateText().isEmpty());
    }

    // A stored account's expiry as the strip shows it: a date, "Unlimited" for one that
    // never expires, and the warning for one that expired since it was stored.
    void accountExpiry_data()
    {
        QTest::addColumn<QVariant>("expDate");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("unlimited");
        QTest::addColumn<QString>("standing"); // what the home screen's warning strip says
        // Dates come from the current clock at 86400 seconds a day. nextYear is 365 days ahead and
        // yesterday one day behind.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QString active = QStringLiteral("Active");
        const QVariant nextYear(QString::number(now + 365 * 86400));
        QTest::newRow("in a year") << nextYear << active << false << QStringLiteral("active");
        QTest::newRow("yesterday") << QVariant(QString::number(now - 86400)) << active << false
                                   << QStringLiteral("expired");
        QTest::newRow("null") << QVariant::fromValue(nullptr) << active << true << QStringLiteral("active");
        // An invalid QVariant means no exp_date key. Null, absent and "0" all give an unlimited
        // account that stays active.
        QTest::newRow("absent") << QVariant() << active << true << QStringLiteral("active");
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << active << true << QStringLiteral("active");
        // Stored while usable, refused by the panel since.
        QTest::newRow("banned") << nextYear << QStringLiteral("Banned") << false << QStringLiteral("banned");
        // Status alone decides banned and disabled, even with a date a year ahead. standing is the
        // lowercase word the strip uses.
        QTest::newRow("disabled") << nextYear << QStringLiteral("Disabled") << false << QStringLiteral("disabled");
    }
    void accountExpiry()
    {
        QFETCH(QVariant, expDate);
        QFETCH(QString, status);
        QVariantMap userInfo{{QStringLiteral("username"), QStringLiteral("u")},
                             {QStringLiteral("password"), QStringLiteral("p")},
                             {QStringLiteral("status"), status}};
        if (expDate.isValid())
            userInfo.insert(QStringLiteral("exp_date"), expDate);
        const UserModel user = UserModel::fromJson(
            {{QStringLiteral("user_info"), userInfo},
             {QStringLiteral("server_info"), QVariantMap{{QStringLiteral("port"), QStringLiteral("80")}}}},
            QStringLiteral("dates"), QStringLiteral("http://127.0.0.1"), 1);
        // Any session left from an earlier row is logged out before the new user is saved and
        // AuthGetUser runs.
        QCoro::waitFor(AuthLocale::logOut());
        QVERIFY(QCoro::waitFor(AuthLocale::saveUser(user)));
        AuthBloc::instance()->add(AuthGetUser{});
        WelcomeController controller;
        QTRY_VERIFY(controller.loggedIn());
        QTEST(controller.expiryUnlimited(), "unlimited");
        QTEST(controller.standing(), "standing");
    }
};

QTEST_GUILESS_MAIN(TestOnboarding)
#include "tst_onboarding.moc"
