/*
 * Checks AuthLocale, the store of saved accounts, against the SQLite database and the credential
 * store: passwords live only in the credential store, rows of the users table hold the rest, and
 * an active flag marks the accounts in use. Each slot starts from cleared data, creates accounts
 * with saveActiveAccount, then reads them back through getUser and getAllPlaylists or reads the
 * raw row to see what is on disk. Slots cover logging out, activating by name, deleting an account
 * or its downloaded channels, moving a password out of an old row, and rows that cannot be read or
 * could never log in.
 */
#include "platform/credentials/credential_store.h"
#include "repository/api/api.h"
#include "repository/db/catalogue_counts.h"
#include "repository/db/shared_pref.h"
#include "repository/db/sql_db.h"
#include "repository/locale/auth_locale.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/movies_locale.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QSettings>
#include <QTest>

// Runs against the real credential store (the keyring of the test session).
class TestAuthLocale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useFreshDataDirectory(); }
    // Data is cleared before every slot, so each slot sees only the accounts it saves.
    void init() { clearStoredData(); }
    void nothingStored();
    void passwordLivesInCredentialStoreOnly();
    void logOutLeavesNoActiveAccount();
    void sameNameTwiceBothActivate();
    void deleteAccountRemovesRowAndCredential();
    void deleteChannelsKeepsResumeRecordsAndAccount();
    void deleteChannelsForgetsTheCounts();
    void passwordInOldRowMovesToCredentialStore();
    void malformedRowFailsTheRead();
    void accountWithoutPasswordIsNotListed();

private:
    // Reads user_info straight from the users table, bypassing AuthLocale, to see the text
    // actually stored.
    static QString storedUserInfo(qint64 id)
    {
        const auto rows = QCoro::waitFor(
            sqlDb().readDataQuery(QStringLiteral("users"), ReadQuery{QStringLiteral("id = ?"), {id}, {}, {}}));
        return rows.value(0).value(QStringLiteral("user_info")).toString();
    }
};

void TestAuthLocale::nothingStored()
{
    AuthLocale store;
    QVERIFY(!QCoro::waitFor(AuthLocale::getUser()));
    QVERIFY(QCoro::waitFor(store.getAllPlaylists()).isEmpty());
}

void TestAuthLocale::passwordLivesInCredentialStoreOnly()
{
    LogCapture log;
    const UserModel user = saveActiveAccount(QStringLiteral("home"), QStringLiteral("p4ss-w0rd"));
    // A saved account comes back with its id, the password, the active flag set and a creation
    // time.
    QVERIFY(user.id);
    QCOMPARE(user.userInfo->password, QStringLiteral("p4ss-w0rd"));
    QCOMPARE(user.active, 1);
    QVERIFY(user.createdAt);

    // The stored JSON holds neither the password nor a password key; the credential store, keyed
    // by the row id, returns it.
    QVERIFY(!storedUserInfo(*user.id).contains(QStringLiteral("p4ss-w0rd")));
    QVERIFY(!storedUserInfo(*user.id).contains(QStringLiteral("password")));
    QCOMPARE(QCoro::waitFor(CredentialStore::instance().readPassword(*user.id)), QStringLiteral("p4ss-w0rd"));
    // No log line written while saving may contain the password.
    for (const QString &line : log.lines())
        QVERIFY2(!line.contains(QStringLiteral("p4ss-w0rd")), qPrintable(line));
}

void TestAuthLocale::logOutLeavesNoActiveAccount()
{
    saveActiveAccount(QStringLiteral("one"));
    SharedPreferService::setFirstTimeDownload(true);
    // Logging out clears the active account and the first-time-download preference but keeps the
    // account row in the list.
    QVERIFY(QCoro::waitFor(AuthLocale::logOut()));
    QVERIFY(!QCoro::waitFor(AuthLocale::getUser()));
    QVERIFY(!QSettings().contains(SharedPreferService::kFirstTimeDownload));
    QCOMPARE(QCoro::waitFor(AuthLocale().getAllPlaylists()).size(), 1);
}

void TestAuthLocale::sameNameTwiceBothActivate()
{
    const UserModel first = saveActiveAccount(QStringLiteral("twice"));
    saveActiveAccount(QStringLiteral("other"));
    const UserModel second = saveActiveAccount(QStringLiteral("twice"));
    QVERIFY(QCoro::waitFor(AuthLocale::logOut()));
    // Activating by name sets active on every row with that name and leaves the other row at 0;
    // getUser then returns the row with the lower id.
    QVERIFY(QCoro::waitFor(AuthLocale::updateStatusUser(QStringLiteral("twice"))));

    const auto all = QCoro::waitFor(AuthLocale().getAllPlaylists());
    QCOMPARE(all.size(), 3);
    QCOMPARE(all[0].active, 1);
    QCOMPARE(all[1].active, 0);
    QCOMPARE(all[2].active, 1);
    QCOMPARE(QCoro::waitFor(AuthLocale::getUser())->id, first.id);
    QVERIFY(*second.id > *first.id);
}

void TestAuthLocale::deleteAccountRemovesRowAndCredential()
{
    const UserModel user = saveActiveAccount(QStringLiteral("gone"));
    // Deleting an account removes both its row and its stored password.
    QVERIFY(QCoro::waitFor(AuthLocale().deleteAccount(user)));
    QVERIFY(!QCoro::waitFor(AuthLocale::getUser()));
    QVERIFY(!QCoro::waitFor(CredentialStore::instance().readPassword(*user.id)));
}

void TestAuthLocale::deleteChannelsKeepsResumeRecordsAndAccount()
{
    const UserModel user = saveActiveAccount(QStringLiteral("acc"));
    // Deleting channels for an account that has no rows still succeeds.
    const UserModel stranger = UserModel::fromJson({}, QStringLiteral("stranger"), QStringLiteral("http://x"), 0);
    QVERIFY(QCoro::waitFor(AuthLocale().deleteChannels(stranger))); // nothing to delete is fine

    // Each account gets one row in lives, channels, categories and watching; only the watching row
    // carries an id.
    for (const QString &account : {QStringLiteral("acc"), QStringLiteral("keep")}) {
        for (const char *table : {"lives", "channels", "watching"}) {
            RowMap row{{QStringLiteral("account_name"), account}, {QStringLiteral("id"), QStringLiteral("7")}};
            if (QLatin1String(table) != QLatin1String("watching"))
                row = RowMap{{QStringLiteral("account_name"), account}};
            QCoro::waitFor(sqlDb().insertMapData(QString::fromLatin1(table), row));
        }
        QCoro::waitFor(sqlDb().insertMapData(
            QStringLiteral("categories"),
            RowMap{{QStringLiteral("account_name"), account}, {QStringLiteral("type"), QStringLiteral("lives")}}));
    }
    QVERIFY(QCoro::waitFor(AuthLocale().deleteChannels(user)));
    auto count = [](const char *table, const char *account) {
        return QCoro::waitFor(sqlDb().getCount(QString::fromLatin1(table), QStringLiteral("account_name = ?"),
                                               {QString::fromLatin1(account)}));
    };
    // Only acc's lives, channels and categories go; keep's rows stay, as do acc's watching row and
    // its users row.
    for (const char *table : {"lives", "channels", "categories"}) {
        QCOMPARE(count(table, "acc"), 0);
        QCOMPARE(count(table, "keep"), 1);
    }
    QCOMPARE(count("watching", "acc"), 1);
    QCOMPARE(count("users", "acc"), 1);
}

void TestAuthLocale::deleteChannelsForgetsTheCounts()
{
    // Two accounts with content saved through the stores, as downloads save it.
    const auto save = [](int lives, int movies) {
        QList<ChannelLive> channels(lives);
        QList<ChannelMovie> films(movies);
        for (int i = 0; i < lives; ++i)
            channels[i].stream_id = QString::number(i);
        for (int i = 0; i < movies; ++i)
            films[i].stream_id = QString::number(i);
        QVERIFY(QCoro::waitFor(LiveLocale().saveLiveByCaty(channels)));
        QVERIFY(QCoro::waitFor(MoviesLocale().saveAllMovies(films)));
    };
    saveActiveAccount(QStringLiteral("keep"));
    save(2, 3);
    const UserModel user = saveActiveAccount(QStringLiteral("acc"));
    save(4, 5);
    // The count is 5, acc's movies only, with keep's 3 not added.
    QCOMPARE(QCoro::waitFor(MoviesLocale().getMovieCount()), 5);

    QVERIFY(QCoro::waitFor(AuthLocale().deleteChannels(user)));
    QCOMPARE(QCoro::waitFor(LiveLocale().getLiveCount()), 0);
    QCOMPARE(QCoro::waitFor(MoviesLocale().getMovieCount()), 0);
    // keep's counts are read with CatalogueCounts::read inside a database job: deleting acc's
    // channels leaves keep's 2 and 3 in place.
    const auto kept = QCoro::waitFor(sqlDb().run([](SQLite::Database &db) {
        return QList<int>{CatalogueCounts::read(db, QStringLiteral("keep"), CatalogueCounts::Kind::Lives),
                          CatalogueCounts::read(db, QStringLiteral("keep"), CatalogueCounts::Kind::Movies)};
    }));
    QCOMPARE(kept, (QList<int>{2, 3}));
}

void TestAuthLocale::passwordInOldRowMovesToCredentialStore()
{
    // A row whose user_info JSON still holds the password.
    const QString oldUserInfo = QStringLiteral(R"({"username":"old","password":"legacy-secret","auth":"1"})");
    const qint64 id = QCoro::waitFor(
        sqlDb().insertMapData(QStringLiteral("users"),
                              RowMap{{QStringLiteral("user_info"), oldUserInfo},
                                     {QStringLiteral("server_info"), QStringLiteral("null")},
                                     {QStringLiteral("account_name"), QStringLiteral("old")},
                                     {QStringLiteral("domain"), QStringLiteral("http://h")},
                                     {QStringLiteral("avatar"), QVariant()},
                                     {QStringLiteral("active"), QStringLiteral("1")}}));

    // The first read moves the password: it is returned, removed from the stored JSON and written
    // to the credential store under the row's id.
    const auto user = QCoro::waitFor(AuthLocale::getUser());
    QVERIFY(user);
    QCOMPARE(user->userInfo->password, QStringLiteral("legacy-secret"));
    QVERIFY(!storedUserInfo(id).contains(QStringLiteral("legacy-secret")));
    QCOMPARE(QCoro::waitFor(CredentialStore::instance().readPassword(id)), QStringLiteral("legacy-secret"));
    // And read again, now from the credential store.
    QCOMPARE(QCoro::waitFor(AuthLocale::getUser())->userInfo->password, QStringLiteral("legacy-secret"));
}

void TestAuthLocale::malformedRowFailsTheRead()
{
    LogCapture log;
    // The row has no domain, so both reads fail, each logging its own error instead of returning
    // an account.
    QCoro::waitFor(sqlDb().insertMapData(
        QStringLiteral("users"),
        RowMap{{QStringLiteral("account_name"), QStringLiteral("bad")}, {QStringLiteral("active"), 1}})); // no domain
    QVERIFY(!QCoro::waitFor(AuthLocale::getUser()));
    QVERIFY(QCoro::waitFor(AuthLocale().getAllPlaylists()).isEmpty());
    QVERIFY(log.contains(QStringLiteral("Error get User: ")));
    QVERIFY(log.contains(QStringLiteral("Error getPlayList: ")));
}

// A login killed between its row and its password (in its first moments) leaves an inactive
// row whose password never reached the credential store: it could never log in, so the
// saved accounts do not offer it.
void TestAuthLocale::accountWithoutPasswordIsNotListed()
{
    const UserModel kept = saveActiveAccount(QStringLiteral("kept"));
    UserModel cut = kept;
    // With its id cleared, the copy is inserted as a separate row; put straight into the table, it
    // never gets a password in the credential store.
    cut.id.reset();
    cut.accountName = QStringLiteral("cut");
    RowMap row = cut.toJson();
    row.insert(QStringLiteral("active"), 0);
    QCoro::waitFor(sqlDb().insertMapData(QStringLiteral("users"), row));

    const QList<UserModel> listed = QCoro::waitFor(AuthLocale().getAllPlaylists());
    // Only kept is listed, and kept is still the active account.
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().accountName, QStringLiteral("kept"));
    QCOMPARE(QCoro::waitFor(AuthLocale::getUser())->id, kept.id);
}

QTEST_GUILESS_MAIN(TestAuthLocale)
#include "tst_auth_locale.moc"
