/*
 * Tests the users-settings list model. Each test stores accounts and catalogue rows straight into
 * the database and credential store through the helpers in the anonymous namespace, builds a
 * controller, and waits for its first asynchronous read. It then checks rows, roles, signals and
 * stored data. init empties the stored data and resets the router before every test, so no rows or
 * pushes carry over between tests. cleanup puts the language back to English, because one test
 * switches it.
 */
#include "presentation/screens/settings/users/users_controller.h"

#include "helpers/date_format.h"
#include "logic/blocs/auth_bloc.h"
#include "logic/cubits/settings_cubit.h"
#include "main/routes.h"
#include "platform/credentials/credential_store.h"
#include "platform/translations/app_language.h"
#include "repository/api/api.h"
#include "repository/db/sql_db.h"
#include "repository/locale/auth_locale.h"
#include "support/test_support.h"

#include <QAbstractItemModelTester>
#include <QCoroTask>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {
// Stores an account as it is after a login, active or not, with the given subscription
// fields in its `user_info`.
UserModel storeAccount(const QString &name, const QString &password, bool active, QVariantMap userInfo = {})
{
    // The account name gets a "user-" prefix to become the panel username, so the two can be told
    // apart: "home" gives "user-home", which rowsShowTheStoredAccounts reads back through
    // UsernameRole.
    userInfo.insert(QStringLiteral("username"), QStringLiteral("user-") + name);
    userInfo.insert(QStringLiteral("password"), password);
    // The last argument is 1 for an active account and 0 otherwise; the port is given as a string,
    // as a panel answer may carry it.
    const UserModel user = UserModel::fromJson(
        QVariantMap{{QStringLiteral("user_info"), userInfo},
                    {QStringLiteral("server_info"), QVariantMap{{QStringLiteral("port"), QStringLiteral("8080")}}}},
        name, QStringLiteral("http://127.0.0.1"), active ? 1 : 0);
    // A login leaves the account active and the others not; an account the user switched
    // away from is a row left inactive, its password still stored.
    if (active) {
        // A false answer ends the whole run with qFatal, since every later check would rest on a
        // row that is not there.
        if (!QCoro::waitFor(AuthLocale::saveUser(user)))
            qFatal("could not store a test account");
    } else {
        // The inactive row goes straight into the users table as the model's JSON. Its returned
        // row id then keys the password in the credential store.
        const qint64 id = QCoro::waitFor(sqlDb().insertMapData(QStringLiteral("users"), user.toJson()));
        QCoro::waitFor(CredentialStore::instance().writePassword(id, password));
    }
    return user;
}

// Adds one row for the account to each of lives, channels and categories, three rows in all, which
// catalogueRows counts back as 3. The categories row is typed "lives".
void storeCatalogueRows(const QString &accountName)
{
    for (const char *table : {"lives", "channels"})
        QCoro::waitFor(
            sqlDb().insertMapData(QString::fromLatin1(table), RowMap{{QStringLiteral("account_name"), accountName}}));
    QCoro::waitFor(sqlDb().insertMapData(
        QStringLiteral("categories"),
        RowMap{{QStringLiteral("account_name"), accountName}, {QStringLiteral("type"), QStringLiteral("lives")}}));
}

// Sums rows whose account_name matches across the three catalogue tables: 3 after one
// storeCatalogueRows call, 0 once they are all removed.
int catalogueRows(const QString &accountName)
{
    int rows = 0;
    for (const char *table : {"lives", "channels", "categories"})
        rows += QCoro::waitFor(
            sqlDb().getCount(QString::fromLatin1(table), QStringLiteral("account_name = ?"), {accountName}));
    return rows;
}

// NameRole of every row in row order, so a whole list can be compared in one QCOMPARE.
QStringList names(const UsersController &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.data(model.index(row), UsersController::NameRole).toString();
    return result;
}

// ActiveRole of every row in row order, compared with lists such as {false, true, false}.
QList<bool> activeFlags(const UsersController &model)
{
    QList<bool> result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.data(model.index(row), UsersController::ActiveRole).toBool();
    return result;
}

// A controller whose first read has answered.
std::unique_ptr<UsersController> loadedController()
{
    // Constructing the controller starts the read. qWaitFor runs the event loop for up to 10 s
    // until loading() turns false, and the run ends with qFatal if it never does.
    auto model = std::make_unique<UsersController>();
    if (!QTest::qWaitFor([&] { return !model->loading(); }, 10000))
        qFatal("the account list was never read");
    return model;
}
} // namespace

// QTest runs the private slots in declaration order, calling init before and cleanup after each
// test function.
class TestUsersController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once per process: data and settings are pointed at a temporary directory before
    // anything opens the database.
    void initTestCase() { useFreshDataDirectory(); }
    void init()
    {
        // Empties the tables and QSettings; resetting the router makes pushRequested counts and
        // currentRoute start from a clean state.
        clearStoredData();
        AppRouter::instance()->reset();
    }
    // Restores English after expiryFollowsTheInterfaceLanguage switches to French, whether or not
    // that test passed.
    void cleanup() { AppLanguage::instance()->setLanguage(QStringLiteral("en")); }

    void noAccountGivesNoRow();
    void rowsShowTheStoredAccounts();
    void passwordIsNeverExposed();
    void expiryFollowsTheInterfaceLanguage();
    void deleteRemovesTheAccountAndItsCatalogue();
    void deleteKeepsCatalogueSharedWithAnotherRow();
    void failedDeletionKeepsTheAccountAndItsCatalogue();
    void deletionFinishesAfterThePageClosed();
    // The _data slot supplies the rows, and the test with the same name runs once for each row.
    void loginMakesTheAccountTheOnlyActiveOne_data();
    void loginMakesTheAccountTheOnlyActiveOne();
};

void TestUsersController::noAccountGivesNoRow()
{
    UsersController model;
    // The tester is attached before the read answers, so it also checks the signals sent while
    // rows arrive, here none.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY(!model.loading());
    QCOMPARE(model.rowCount(), 0);
    // count() has to agree with rowCount() on an empty store.
    QCOMPARE(model.count(), 0);
}

void TestUsersController::rowsShowTheStoredAccounts()
{
    const QString expiry = QStringLiteral("1709251200");
    // The first account carries every subscription field, the second only is_trial "0", and the
    // third none.
    storeAccount(QStringLiteral("home"), QStringLiteral("a"), false,
                 {{QStringLiteral("is_trial"), QStringLiteral("1")},
                  {QStringLiteral("max_connections"), 2},
                  {QStringLiteral("exp_date"), expiry}});
    storeAccount(QStringLiteral("work"), QStringLiteral("b"), true,
                 {{QStringLiteral("is_trial"), QStringLiteral("0")}});
    storeAccount(QStringLiteral("bare"), QStringLiteral("c"), false);

    auto model = loadedController();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Rows follow insertion order, whether an account was stored through saveUser or as a raw row.
    QCOMPARE(names(*model), (QStringList{QStringLiteral("home"), QStringLiteral("work"), QStringLiteral("bare")}));
    QCOMPARE(activeFlags(*model), (QList<bool>{false, true, false}));

    auto value = [&](int row, UsersController::Role role) { return model->data(model->index(row), role); };
    QCOMPARE(value(0, UsersController::UsernameRole).toString(), QStringLiteral("user-home"));
    // is_trial stored as the text "1" reads as true; "0" and an absent field both read as false.
    QCOMPARE(value(0, UsersController::IsTrialRole).toBool(), true);
    QCOMPARE(value(1, UsersController::IsTrialRole).toBool(), false);
    QCOMPARE(value(2, UsersController::IsTrialRole).toBool(), false);
    // An integer max_connections of 2 is shown as the text "2"; an absent one gives an empty
    // string.
    QCOMPARE(value(0, UsersController::MaxConnectionsRole).toString(), QStringLiteral("2"));
    QCOMPARE(value(2, UsersController::MaxConnectionsRole).toString(), QString());
    QCOMPARE(value(0, UsersController::ExpiryRole).toString(),
             DateFormat::expirationDate(expiry, QLocale(QStringLiteral("en"))));
    // An absent exp_date shows the literal text "NULL", not an empty string.
    QCOMPARE(value(2, UsersController::ExpiryRole).toString(), QStringLiteral("NULL"));
    // The database wrote the creation time: a date, never the "NO DATE" of an absent one.
    const QRegularExpression created(QStringLiteral("^\\d{2}-\\w+-\\d{4}$"));
    // The pattern wants two digits, a word and four digits joined by dashes; the failure message
    // prints the text actually shown.
    QVERIFY2(created.match(value(0, UsersController::CreatedTextRole).toString()).hasMatch(),
             qPrintable(value(0, UsersController::CreatedTextRole).toString()));
}

// Each stored password must appear neither in a role name nor in any role's text for its row. This
// relies on rows keeping insertion order, so row i belongs to account "acc<i>".
void TestUsersController::passwordIsNeverExposed()
{
    // Short, long, and one that looks like the other fields' texts.
    const QStringList passwords{QStringLiteral("Zq9"), QStringLiteral("a-much-longer-pass-phrase-than-eight"),
                                QStringLiteral("S3cr3t!")};
    for (int i = 0; i < passwords.size(); ++i)
        storeAccount(QStringLiteral("acc%1").arg(i), passwords[i], i == 0);

    auto model = loadedController();
    QCOMPARE(model->rowCount(), passwords.size());
    const QHash<int, QByteArray> roles = model->roleNames();
    // A role name must not contain "password" in any letter case.
    for (const QByteArray &role : roles)
        QVERIFY2(!role.toLower().contains("password"), role.constData());
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int role : roles.keys()) {
            const QString shown = model->data(model->index(row), role).toString();
            // An empty text cannot contain a non-empty password, so it is skipped.
            if (shown.isEmpty())
                continue;
            // The failure message names the role whose text leaked the password.
            QVERIFY2(!shown.contains(passwords[row]), qPrintable(roles.value(role)));
        }
    }
}

void TestUsersController::expiryFollowsTheInterfaceLanguage()
{
    const QString expiry = QStringLiteral("1709251200");
    storeAccount(QStringLiteral("home"), QStringLiteral("a"), true, {{QStringLiteral("exp_date"), expiry}});
    auto model = loadedController();
    // The spy is attached after the first load, so only the language switch's dataChanged is
    // counted.
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);

    // Exactly one dataChanged must follow the switch, and the row must then be formatted for the
    // French locale.
    QVERIFY(AppLanguage::instance()->setLanguage(QStringLiteral("fr")));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model->data(model->index(0), UsersController::ExpiryRole).toString(),
             DateFormat::expirationDate(expiry, QLocale(QStringLiteral("fr"))));
    // French and English texts must differ; otherwise the comparison above could pass with a
    // format that ignores the locale.
    QVERIFY(model->data(model->index(0), UsersController::ExpiryRole).toString()
            != DateFormat::expirationDate(expiry, QLocale(QStringLiteral("en"))));
}

void TestUsersController::deleteRemovesTheAccountAndItsCatalogue()
{
    storeAccount(QStringLiteral("acc"), QStringLiteral("a"), true);
    storeAccount(QStringLiteral("keep"), QStringLiteral("b"), false);
    storeCatalogueRows(QStringLiteral("acc"));
    storeCatalogueRows(QStringLiteral("keep"));
    auto model = loadedController();
    // The spy counts reloads caused by the deletion only.
    QSignalSpy reloaded(model.get(), &UsersController::reloaded);

    // Deleting row 0 ("acc") reloads once. It leaves only "keep", removes acc's 3 catalogue rows
    // and keeps keep's 3.
    QCoro::waitFor(model->deleteAccountAsync(0));
    QCOMPARE(reloaded.size(), 1);
    QCOMPARE(names(*model), QStringList{QStringLiteral("keep")});
    QCOMPARE(catalogueRows(QStringLiteral("acc")), 0);
    QCOMPARE(catalogueRows(QStringLiteral("keep")), 3);
    // The deleted account was the active one: none is active until the user switches.
    QVERIFY(!QCoro::waitFor(AuthLocale::getUser()));

    // A row that is not there changes nothing.
    QCoro::waitFor(model->deleteAccountAsync(5));
    // Index 5 is past the single remaining row, and the count stays at 1.
    QCOMPARE(model->count(), 1);
}

void TestUsersController::deleteKeepsCatalogueSharedWithAnotherRow()
{
    // The same account logged in twice: two rows, one catalogue keyed by the shared name.
    storeAccount(QStringLiteral("twice"), QStringLiteral("a"), true);
    // A second saveUser under the same name adds a second row, which the deletions below rely on.
    storeAccount(QStringLiteral("twice"), QStringLiteral("a"), true);
    storeCatalogueRows(QStringLiteral("twice"));
    auto model = loadedController();

    // Removing one of two rows that share the name keeps the 3 catalogue rows, since the other row
    // still uses them. Removing the last row removes all 3.
    QCoro::waitFor(model->deleteAccountAsync(1));
    QCOMPARE(names(*model), QStringList{QStringLiteral("twice")});
    QCOMPARE(catalogueRows(QStringLiteral("twice")), 3);

    QCoro::waitFor(model->deleteAccountAsync(0));
    QCOMPARE(model->count(), 0);
    QCOMPARE(catalogueRows(QStringLiteral("twice")), 0);
}

void TestUsersController::failedDeletionKeepsTheAccountAndItsCatalogue()
{
    storeAccount(QStringLiteral("acc"), QStringLiteral("a"), true);
    storeCatalogueRows(QStringLiteral("acc"));
    auto model = loadedController();
    QSignalSpy reloaded(model.get(), &UsersController::reloaded);

    // Runs a raw SQL statement on the database thread and blocks until it has run.
    auto refuseDeletes = [](const char *statement) {
        QCoro::waitFor(sqlDb().run([statement](SQLite::Database &db) { db.exec(statement); }));
    };
    // The BEFORE DELETE trigger aborts every delete on users, so the deletion fails in the
    // database.
    refuseDeletes("CREATE TRIGGER refuse_delete BEFORE DELETE ON users BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QCoro::waitFor(model->deleteAccountAsync(0));
    // The trigger must go before the next test, whose init runs DELETE FROM users through
    // clearStoredData and would otherwise abort.
    refuseDeletes("DROP TRIGGER refuse_delete");

    // The grid is drawn again and still shows the account, whose catalogue is still there.
    QCOMPARE(reloaded.size(), 1);
    // After the refused delete the model still lists "acc", and all 3 of its catalogue rows
    // remain.
    QCOMPARE(names(*model), QStringList{QStringLiteral("acc")});
    QCOMPARE(catalogueRows(QStringLiteral("acc")), 3);
}

// deleteAccount starts the work without awaiting it, and the controller is destroyed at once. The
// test then polls for up to 10 s until no account and no catalogue row is left, so the deletion
// has to outlive the controller.
void TestUsersController::deletionFinishesAfterThePageClosed()
{
    storeAccount(QStringLiteral("acc"), QStringLiteral("a"), true);
    storeCatalogueRows(QStringLiteral("acc"));
    auto model = loadedController();
    model->deleteAccount(0);
    model.reset(); // the page closes while the deletion runs

    // A separate AuthLocale reads the stored accounts, since the controller is gone.
    AuthLocale store;
    QTRY_VERIFY_WITH_TIMEOUT(
        QCoro::waitFor(store.getAllPlaylists()).isEmpty() && catalogueRows(QStringLiteral("acc")) == 0, 10000);
}

void TestUsersController::loginMakesTheAccountTheOnlyActiveOne_data()
{
    QTest::addColumn<int>("row");
    // Row 1 is "second", stored inactive; row 0 is "first", already active.
    QTest::newRow("an inactive account") << 1;
    QTest::newRow("the account already active") << 0;
}

void TestUsersController::loginMakesTheAccountTheOnlyActiveOne()
{
    QFETCH(int, row);
    storeAccount(QStringLiteral("first"), QStringLiteral("a"), true);
    storeAccount(QStringLiteral("second"), QStringLiteral("b"), false);
    // Two rows are now active; after the login only the chosen one may be.
    storeAccount(QStringLiteral("third"), QStringLiteral("c"), true); // a stale second active row
    auto model = loadedController();
    const QString chosen = names(*model).at(row);

    QSignalSpy settings(SettingsCubit::instance(), &SettingsCubit::stateChanged);
    QSignalSpy pushed(AppRouter::instance(), &AppRouter::pushRequested);
    // The state is copied before the call so it can be compared for equality afterwards.
    const SettingsState before = SettingsCubit::instance()->state();
    // loginAccount returns before the switch completes; the checks below see what happened
    // synchronously.
    model->loginAccount(row);

    // The splash is pushed at once, without waiting for the switch.
    QCOMPARE(pushed.size(), 1);
    // The first argument of the first pushRequested emission is the splash URL. currentRoute stays
    // at the reset root "/", so only the request was made.
    QVERIFY(pushed.first().first().toUrl().toString().endsWith(QStringLiteral("/SplashScreen.qml")));
    QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("/"));
    // The settings cubit emits stateChanged once, yet its state compares equal to the one before
    // the call.
    QCOMPARE(settings.size(), 1);
    QVERIFY(SettingsCubit::instance()->state() == before);

    // Waits up to 10 s for the switch to finish. Both the auth bloc and the stored active account
    // must then name the chosen account.
    QTRY_VERIFY_WITH_TIMEOUT(AuthBloc::instance()->state().kind == AuthState::AuthSuccess, 10000);
    QCOMPARE(AuthBloc::instance()->state().accountName(), chosen);
    const auto active = QCoro::waitFor(AuthLocale::getUser());
    QVERIFY(active);
    QCOMPARE(active->accountName, chosen);
    // After a fresh read, only the chosen row is flagged active.
    QCoro::waitFor(model->reloadAsync());
    for (int r = 0; r < model->rowCount(); ++r)
        QCOMPARE(activeFlags(*model).at(r), r == row);
}

// QTEST_MAIN builds the application object and runs the slots; the moc include supplies the
// meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(TestUsersController)
#include "tst_users_controller.moc"
