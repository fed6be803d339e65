#include "logic/blocs/auth_bloc.h"
#include "logic/state_recorder.h"
#include "repository/api/api.h"
#include "repository/db/sql_db.h"
#include "repository/locale/auth_locale.h"
#include "repository/locale/live_locale.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QTest>

using Kind = AuthState::Kind;

class TestAuthBloc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        useFreshDataDirectory();
        qputenv("ZENTROVA_HTTP_TIMEOUT_MS", "1500");
        m_panel = std::make_unique<PanelFixture>();
    }
    void init() { clearStoredData(); }
    void cleanupTestCase() { m_panel.reset(); }

    void registerPublishesSuccessAfterAPause();
    void refusedLoginKeepsTheActiveAccount_data();
    void refusedLoginKeepsTheActiveAccount();
    void getUserWithoutAccount();
    void loginUserSwitchesAccount();
    void logOutThenGetUser();
    void clearCache();

private:
    UserModel login(const QString &accountName)
    {
        AuthBloc bloc(nullptr);
        StateRecorder recorder(&bloc);
        bloc.add(AuthRegister{PanelFixture::username(), PanelFixture::password(), m_panel->address(), accountName});
        if (!recorder.waitFor(2) || recorder.states.back().kind != AuthState::AuthSuccess)
            qFatal("the test login failed");
        return *QCoro::waitFor(AuthLocale::getUser());
    }

    std::unique_ptr<PanelFixture> m_panel;
};

void TestAuthBloc::registerPublishesSuccessAfterAPause()
{
    AuthBloc bloc(nullptr);
    StateRecorder recorder(&bloc);
    QCOMPARE(bloc.state().kind, Kind::AuthInitial);
    bloc.add(
        AuthRegister{PanelFixture::username(), PanelFixture::password(), m_panel->address(), QStringLiteral("home")});
    QCOMPARE(recorder.states.size(), size_t(1)); // loading is published at once
    QCOMPARE(recorder.states[0].kind, Kind::AuthLoading);
    QVERIFY(recorder.waitFor(2));
    QCOMPARE(recorder.states[1].kind, Kind::AuthSuccess);
    QCOMPARE(recorder.states[1].accountName(), QStringLiteral("home"));
    QVERIFY(recorder.times[1] - recorder.times[0] >= 300);

    // The login went to the typed port; the account keeps scheme and host, and the port the
    // panel reported.
    const UserModel user = *QCoro::waitFor(AuthLocale::getUser());
    QCOMPARE(user.domain, QStringLiteral("http://127.0.0.1"));
    QCOMPARE(user.serverInfo->port, QString::number(m_panel->reportedPort()));
    QCOMPARE(user.userInfo->password, PanelFixture::password());
    QCOMPARE(user.userInfo->auth, QStringLiteral("1"));
    QCOMPARE(user.active, 1);
}

void TestAuthBloc::refusedLoginKeepsTheActiveAccount_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("mode"); // how the panel misbehaves, if at all
    QTest::addColumn<int>("status");
    const QString right = PanelFixture::password();
    QTest::newRow("wrong password") << QStringLiteral("wr&ng pass=") << QString() << QString() << 0;
    QTest::newRow("status 500") << right << QString() << QStringLiteral("status") << 500;
    QTest::newRow("status 401") << right << QString() << QStringLiteral("status") << 401;
    QTest::newRow("empty body") << right << QString() << QStringLiteral("empty") << 0;
    QTest::newRow("no user_info") << right << QString() << QStringLiteral("malformed") << 0;
    QTest::newRow("cut mid-body") << right << QString() << QStringLiteral("cut") << 0;
    QTest::newRow("never answers") << right << QString() << QStringLiteral("hang") << 0;
    QTest::newRow("nobody listens") << right << QStringLiteral("http://127.0.0.1:9") << QString() << 0;
    QTest::newRow("not an address") << right << QStringLiteral("::not a url") << QString() << 0;
    QTest::newRow("not http") << right << QStringLiteral("file:///etc") << QString() << 0;
}

void TestAuthBloc::refusedLoginKeepsTheActiveAccount()
{
    QFETCH(QString, password);
    QFETCH(QString, server);
    QFETCH(QString, mode);
    QFETCH(int, status);
    const UserModel before = login(QStringLiteral("before"));
    if (!mode.isEmpty())
        m_panel->misbehave(QStringLiteral("login"), mode, status, 1);

    LogCapture log;
    AuthBloc bloc(nullptr);
    StateRecorder recorder(&bloc);
    bloc.add(AuthRegister{PanelFixture::username(), password, server.isEmpty() ? m_panel->address() : server,
                          QStringLiteral("after")});
    QVERIFY(recorder.waitFor(2));
    m_panel->reset();
    QCOMPARE(recorder.states[1].kind, Kind::AuthFailed);
    QCOMPARE(recorder.states[1].message, QStringLiteral("could not login!!"));
    QCOMPARE(QCoro::waitFor(AuthLocale::getUser())->id, before.id);
    QCOMPARE(QCoro::waitFor(AuthLocale().getAllPlaylists()).size(), 1);
    for (const QString &line : log.lines()) {
        QVERIFY2(!line.contains(QStringLiteral("password=")) && !line.contains(QStringLiteral("player_api")),
                 qPrintable(line));
        if (password != PanelFixture::password())
            QVERIFY2(!line.contains(password), qPrintable(line));
    }
}

void TestAuthBloc::getUserWithoutAccount()
{
    AuthBloc bloc(nullptr);
    StateRecorder recorder(&bloc);
    bloc.add(AuthGetUser{});
    QVERIFY(recorder.waitFor(2));
    QCOMPARE(recorder.states[0].kind, Kind::AuthLoading);
    QCOMPARE(recorder.states[1].kind, Kind::AuthFailed);
    QCOMPARE(recorder.states[1].message, QStringLiteral("could not login!!"));
}

void TestAuthBloc::loginUserSwitchesAccount()
{
    const UserModel first = login(QStringLiteral("first"));
    login(QStringLiteral("second"));

    AuthBloc bloc(nullptr);
    StateRecorder recorder(&bloc);
    bloc.add(AuthLoginUser{first});
    QVERIFY(recorder.waitFor(2));
    QCOMPARE(recorder.states[0].kind, Kind::AuthLoading);
    QCOMPARE(recorder.states[1].kind, Kind::AuthSuccess);
    QCOMPARE(recorder.states[1].accountName(), QStringLiteral("first"));

    bloc.add(AuthGetUser{});
    QVERIFY(recorder.waitFor(4));
    QCOMPARE(recorder.states[3].user->id, first.id);
    const auto all = QCoro::waitFor(AuthLocale().getAllPlaylists());
    QCOMPARE(std::count_if(all.begin(), all.end(), [](const UserModel &u) { return u.active == 1; }), 1);
}

void TestAuthBloc::logOutThenGetUser()
{
    login(QStringLiteral("home"));
    AuthBloc bloc(nullptr);
    StateRecorder recorder(&bloc);
    bloc.add(AuthLogOut{});
    QVERIFY(recorder.waitFor(1));
    QCOMPARE(recorder.states[0].kind, Kind::AuthFailed); // no loading first
    QCOMPARE(recorder.states[0].message, QStringLiteral("LogOut"));
    bloc.add(AuthGetUser{});
    QVERIFY(recorder.waitFor(3));
    QCOMPARE(recorder.states[2].kind, Kind::AuthFailed);
}

void TestAuthBloc::clearCache()
{
    AuthBloc bloc(nullptr);
    StateRecorder recorder(&bloc);
    bloc.add(AuthClearCache{}); // nobody logged in: nothing happens
    QTest::qWait(200);
    QVERIFY(recorder.states.empty());

    login(QStringLiteral("home"));
    QVERIFY(QCoro::waitFor(
        LiveLocale().saveLiveByCaty({ChannelLive::fromJson({{QStringLiteral("name"), QStringLiteral("x")}})})));
    bloc.add(AuthClearCache{});
    QVERIFY(QTest::qWaitFor([] { return QCoro::waitFor(LiveLocale().getLiveCount()) == 0; }, 5000));
    QVERIFY(recorder.states.empty());
    QVERIFY(QCoro::waitFor(AuthLocale::getUser()));
}

QTEST_GUILESS_MAIN(TestAuthBloc)
#include "tst_auth_bloc.moc"
