#include "helpers/date_format.h"
#include "logic/blocs/auth_bloc.h"
#include "logic/state_recorder.h"
#include "platform/credentials/keychain_credential_store.h"
#include "platform/translations/app_language.h"
#include "presentation/screens/register/register_controller.h"
#include "repository/api/api.h"
#include "repository/api/catalogue_download.h"
#include "repository/api/iptv.h"
#include "repository/api/panel_request.h"
#include "repository/api/stream_address.h"
#include "repository/db/shared_pref.h"
#include "repository/db/sql_db.h"
#include "repository/locale/auth_locale.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/movies_locale.h"
#include "support/panel_fixture.h"
#include "support/settle.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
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
        AppLanguage::instance()->setLanguage(QStringLiteral("en"));
        PanelFixture::Options secure;
        secure.tls = true;
        m_panel = std::make_unique<PanelFixture>(secure);
        m_panel->trustCertificate();
        m_untrusted = std::make_unique<PanelFixture>(secure);
    }
    void init() { clearStoredData(); }
    void cleanupTestCase()
    {
        m_panel.reset();
        m_untrusted.reset();
    }

    void registerPublishesSuccessAfterAPause();
    void refusedLoginKeepsTheActiveAccount_data();
    void refusedLoginKeepsTheActiveAccount();
    void httpsPanels();
    void httpsPortsThatFail();
    void unlimitedAccount();
    void getUserWithoutAccount();
    void loginUserSwitchesAccount();
    void logOutThenGetUser();
    void loginWhosePasswordCannotBeStoredChangesNothing();
    void activeAccountWithoutPasswordIsLoggedOut();
    void clearCache();
    void cancelledLoginStoresNothing();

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
    std::unique_ptr<PanelFixture> m_untrusted; // speaks TLS with a certificate nobody trusts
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
    QTest::addColumn<QString>("failure"); // the translation key of the message the user gets
    const QString right = PanelFixture::password();
    const QString refused = QStringLiteral("fail_refused");
    const QString unreachable = QStringLiteral("fail_unreachable");
    const QString notPanel = QStringLiteral("fail_not_panel");
    QTest::newRow("wrong password") << QStringLiteral("wr&ng pass=") << QString() << QString() << 0 << refused;
    QTest::newRow("status 500") << right << QString() << QStringLiteral("status") << 500
                                << QStringLiteral("fail_server");
    QTest::newRow("status 401") << right << QString() << QStringLiteral("status") << 401 << refused;
    QTest::newRow("empty body") << right << QString() << QStringLiteral("empty") << 0 << notPanel;
    QTest::newRow("no user_info") << right << QString() << QStringLiteral("malformed") << 0 << notPanel;
    QTest::newRow("cut mid-body") << right << QString() << QStringLiteral("cut") << 0 << unreachable;
    QTest::newRow("never answers") << right << QString() << QStringLiteral("hang") << 0
                                   << QStringLiteral("fail_timeout");
    QTest::newRow("nobody listens") << right << QStringLiteral("http://127.0.0.1:9") << QString() << 0 << unreachable;
    QTest::newRow("not an address") << right << QStringLiteral("::not a url") << QString() << 0 << unreachable;
    QTest::newRow("not http") << right << QStringLiteral("file:///etc") << QString() << 0 << unreachable;
    QTest::newRow("untrusted certificate") << right << m_untrusted->httpsAddress() << QString() << 0 << unreachable;
    // Some panels answer a wrong password with "not found", as a server without a panel would.
    QTest::newRow("wrong password, answered 404")
        << QStringLiteral("n0t it") << QString() << QStringLiteral("refuse-404") << 0
        << QStringLiteral("fail_no_account");
    QTest::newRow("an answer past the cap")
        << right << QString() << QStringLiteral("huge") << 0 << QStringLiteral("fail_too_large");
    // Answers of real panels and of servers that are not panels.
    QTest::newRow("an HTML page") << right << QString() << QStringLiteral("html") << 0 << notPanel;
    QTest::newRow("an M3U file") << right << QString() << QStringLiteral("m3u") << 0 << notPanel;
    QTest::newRow("nested 50,000 deep") << right << QString() << QStringLiteral("deep") << 0 << notPanel;
    QTest::newRow("expired") << right << QString() << QStringLiteral("expired") << 0 << QStringLiteral("fail_expired");
    QTest::newRow("active, but the date has passed")
        << right << QString() << QStringLiteral("lapsed") << 0 << QStringLiteral("fail_expired");
    QTest::newRow("banned") << right << QString() << QStringLiteral("banned") << 0 << QStringLiteral("fail_banned");
    QTest::newRow("disabled") << right << QString() << QStringLiteral("disabled") << 0
                              << QStringLiteral("fail_disabled");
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
    QTEST(recorder.states[1].failureKey(), "failure");
    // An expired account names its expiry date; the message never names the address.
    if (mode == QLatin1String("expired") || mode == QLatin1String("lapsed"))
        QVERIFY(recorder.states[1].expiry);
    const QString message = RegisterController::failureMessageOf(recorder.states[1]);
    QVERIFY2(!message.isEmpty() && !message.startsWith(QStringLiteral("fail_")), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("127.0.0.1")) && !message.contains(password), qPrintable(message));
    if (recorder.states[1].failure == PanelFailure::Expired && recorder.states[1].expiry) {
        const QString date = DateFormat::expirationDate(recorder.states[1].expiry, AppLanguage::instance()->locale());
        QVERIFY2(message.contains(date), qPrintable(message));
    }
    QCOMPARE(QCoro::waitFor(AuthLocale::getUser())->id, before.id);
    QCOMPARE(QCoro::waitFor(AuthLocale().getAllPlaylists()).size(), 1);
    for (const QString &line : log.lines()) {
        QVERIFY2(!line.contains(QStringLiteral("password=")) && !line.contains(QStringLiteral("player_api")),
                 qPrintable(line));
        if (password != PanelFixture::password())
            QVERIFY2(!line.contains(password), qPrintable(line));
    }
}

// An https panel is called over TLS on its https port, never with https on its http port;
// one that names no https port is called where the login reached it.
void TestAuthBloc::httpsPanels()
{
    m_panel->misbehave(QStringLiteral("login"), QStringLiteral("https"), 0, 1);
    login(QStringLiteral("secure"));
    UserModel user = *QCoro::waitFor(AuthLocale::getUser());
    QCOMPARE(user.serverBase(), m_panel->httpsAddress());
    ChannelMovie film;
    film.stream_id = QStringLiteral("100001");
    QVERIFY(StreamAddress::movie(user, film)->startsWith(m_panel->httpsAddress() + QStringLiteral("/movie/")));
    // The lists and the catalogue itself come over TLS, on that port.
    m_panel->clearRequests();
    IpTvApi api;
    QVERIFY(!QCoro::waitFor(api.getCategories(QStringLiteral("get_vod_categories"))).isEmpty());
    QVERIFY((QCoro::waitFor(CatalogueDownload::movies()) == PanelFailure::None));
    QCOMPARE(QCoro::waitFor(MoviesLocale().getMovieCount()), 300);
    const QJsonArray secured = m_panel->requests();
    QCOMPARE(secured.size(), 2);
    for (const QJsonValue &request : secured)
        QCOMPARE(request.toObject().value(QStringLiteral("port")).toInt(), m_panel->tlsPort());

    m_panel->misbehave(QStringLiteral("login"), QStringLiteral("https-no-port"), 0, 1);
    login(QStringLiteral("secure, no port"));
    user = *QCoro::waitFor(AuthLocale::getUser());
    const QString reached = QStringLiteral("http://127.0.0.1:%1").arg(m_panel->port());
    QCOMPARE(user.serverBase(), reached);
    // A real request arrives on the port the login reached, not on the reported one.
    m_panel->clearRequests();
    QVERIFY(!QCoro::waitFor(api.getCategories(QStringLiteral("get_live_categories"))).isEmpty());
    const QJsonArray requests = m_panel->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().toObject().value(QStringLiteral("port")).toInt(), m_panel->port());
    QVERIFY(m_panel->port() != m_panel->reportedPort());
}

// An https port where nothing listens is passed over without a word: the account is reached
// where the login reached it. A port that answers with a certificate nobody trusts is not:
// the lists fail as unreachable.
void TestAuthBloc::httpsPortsThatFail()
{
    PanelFixture plain; // no TLS listener: its https login names a port where nothing listens
    plain.misbehave(QStringLiteral("login"), QStringLiteral("https"), 0, 1);
    m_untrusted->misbehave(QStringLiteral("login"), QStringLiteral("https"), 0, 1);
    struct Case
    {
        PanelFixture *panel;
        QString base;
        PanelFailure lists;
    };
    const Case cases[] = {
        {&plain, plain.address(), PanelFailure::None},
        {m_untrusted.get(), m_untrusted->httpsAddress(), PanelFailure::Unreachable},
    };
    for (const Case &c : cases) {
        AuthBloc bloc(nullptr);
        StateRecorder recorder(&bloc);
        bloc.add(AuthRegister{PanelFixture::username(), PanelFixture::password(), c.panel->address(),
                              QStringLiteral("advertised https")});
        QVERIFY(recorder.waitFor(2));
        QCOMPARE(recorder.states[1].kind, Kind::AuthSuccess);
        QCOMPARE(QCoro::waitFor(AuthLocale::getUser())->serverBase(), c.base);
        c.panel->clearRequests();
        QCOMPARE(panelFailureKey(QCoro::waitFor(CatalogueDownload::lives())), panelFailureKey(c.lists));
        if (c.lists == PanelFailure::None) {
            const QJsonArray requests = c.panel->requests();
            QCOMPARE(requests.size(), 1);
            QCOMPARE(requests.first().toObject().value(QStringLiteral("port")).toInt(), c.panel->port());
        }
    }
}

void TestAuthBloc::unlimitedAccount()
{
    m_panel->misbehave(QStringLiteral("login"), QStringLiteral("unlimited"), 0, 1);
    login(QStringLiteral("forever"));
    const UserModel user = *QCoro::waitFor(AuthLocale::getUser());
    QCOMPARE(user.userInfo->exp_date, std::nullopt);
    QVERIFY(user.userInfo->unlimited());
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

// The system keychain, refusing every new password (a locked or broken keychain).
class RefusingCredentialStore : public KeychainCredentialStore
{
public:
    QCoro::Task<void> writePassword(qint64, QString) override
    {
        throw std::runtime_error("the keychain refused the password");
        co_return;
    }
};

void TestAuthBloc::loginWhosePasswordCannotBeStoredChangesNothing()
{
    const UserModel before = login(QStringLiteral("before"));
    SharedPreferService::setFirstTimeDownload(true);
    CredentialStore::setInstance(std::make_unique<RefusingCredentialStore>());
    AuthBloc bloc(nullptr);
    StateRecorder recorder(&bloc);
    bloc.add(
        AuthRegister{PanelFixture::username(), PanelFixture::password(), m_panel->address(), QStringLiteral("after")});
    const bool answered = recorder.waitFor(2);
    CredentialStore::setInstance(std::make_unique<KeychainCredentialStore>());
    QVERIFY(answered);
    QCOMPARE(recorder.states[1].kind, Kind::AuthFailed);
    QCOMPARE(recorder.states[1].failureKey(), QStringLiteral("fail_not_saved"));

    // The earlier account is still the logged-in one, with its catalogue's download mark; the
    // refused row is gone.
    QCOMPARE(QCoro::waitFor(AuthLocale::getUser())->id, before.id);
    const QList<UserModel> all = QCoro::waitFor(AuthLocale().getAllPlaylists());
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.first().active, 1);
    QVERIFY(SharedPreferService::firstTimeDownload());
}

// A login cut between its row and its password (a crash) leaves an active row whose password
// is missing: such an account is not logged in, so the splash shows the login again.
void TestAuthBloc::activeAccountWithoutPasswordIsLoggedOut()
{
    const UserModel user = login(QStringLiteral("cut"));
    QCoro::waitFor(CredentialStore::instance().deletePassword(*user.id));
    AuthBloc bloc(nullptr);
    StateRecorder recorder(&bloc);
    bloc.add(AuthGetUser{});
    QVERIFY(recorder.waitFor(2));
    QCOMPARE(recorder.states[1].kind, Kind::AuthFailed);

    // The next login replaces it as the one active account.
    const UserModel next = login(QStringLiteral("next"));
    const QList<UserModel> all = QCoro::waitFor(AuthLocale().getAllPlaylists());
    QCOMPARE(std::count_if(all.begin(), all.end(), [](const UserModel &u) { return u.active == 1; }), 1);
    QCOMPARE(QCoro::waitFor(AuthLocale::getUser())->id, next.id);
}

void TestAuthBloc::clearCache()
{
    AuthBloc bloc(nullptr);
    StateRecorder recorder(&bloc);
    bloc.add(AuthClearCache{}); // nobody logged in: nothing happens
    settle();
    QVERIFY(recorder.states.empty());

    login(QStringLiteral("home"));
    QVERIFY(QCoro::waitFor(
        LiveLocale().saveLiveByCaty({ChannelLive::fromJson({{QStringLiteral("name"), QStringLiteral("x")}})})));
    bloc.add(AuthClearCache{});
    QVERIFY(QTest::qWaitFor([] { return QCoro::waitFor(LiveLocale().getLiveCount()) == 0; }, 5000));
    QVERIFY(recorder.states.empty());
    QVERIFY(QCoro::waitFor(AuthLocale::getUser()));
}

// Back while the panel has not answered: the form comes back at once, and the panel's answer,
// good as it is, stores nothing and changes no state; the account logged in before stays.
void TestAuthBloc::cancelledLoginStoresNothing()
{
    const UserModel before = login(QStringLiteral("before"));
    // The whole login answer (about 1 KB) takes a second or two.
    m_panel->misbehave(QStringLiteral("login"), QStringLiteral("slow"), 0, 1, 10, 1000);
    AuthBloc bloc(nullptr);
    StateRecorder recorder(&bloc);
    bloc.add(AuthRegister{PanelFixture::username(), PanelFixture::password(), m_panel->address(),
                          QStringLiteral("gave up")});
    bloc.add(AuthCancelLogin{});
    QCOMPARE(recorder.states.size(), size_t(2));
    QCOMPARE(recorder.states[1].kind, Kind::AuthFailed);
    QCOMPARE(recorder.states[1].message, AuthBloc::kLoginCancelled);
    // A cancel with no login under way changes nothing.
    bloc.add(AuthCancelLogin{});
    QCOMPARE(recorder.states.size(), size_t(2));

    QTest::qWait(3500); // the slow answer arrives meanwhile
    m_panel->reset();
    QCOMPARE(recorder.states.size(), size_t(2));
    const QList<UserModel> all = QCoro::waitFor(AuthLocale().getAllPlaylists());
    QCOMPARE(all.size(), 1);
    QCOMPARE(QCoro::waitFor(AuthLocale::getUser())->id, before.id);

    // The next login goes through as usual.
    bloc.add(
        AuthRegister{PanelFixture::username(), PanelFixture::password(), m_panel->address(), QStringLiteral("again")});
    QVERIFY(recorder.waitFor(4));
    QCOMPARE(recorder.states[3].kind, Kind::AuthSuccess);
}

QTEST_GUILESS_MAIN(TestAuthBloc)
#include "tst_auth_bloc.moc"
