/*
 * Keeps the stored accounts in the `users` table of the shared `SqlDb` and their passwords in
 * `CredentialStore`, keyed by row id. `readAccount` and `readAccounts` turn rows into
 * `UserModel`s, put each password back and move any password still held in a row into the
 * credential store. Single-row changes go through `updateData` or `deleteData`; changes whose
 * statements must all succeed or all fail go through `run` inside one SQLite transaction. Each
 * public method catches `std::exception`, logs it through `logFailure` and returns a neutral value
 * (nothing, false or an empty list), except `deleteChannels`, which still returns true.
 */
#include "repository/locale/auth_locale.h"

#include "platform/credentials/credential_store.h"
#include "repository/db/detail_answers.h"
#include "repository/db/epg_tables.h"
#include "repository/db/shared_pref.h"
#include "repository/locale/store_support.h"

#include <SQLiteCpp/Transaction.h>

namespace {
const QString kTable = QStringLiteral("users");
const QString kSetActive = QStringLiteral("UPDATE users SET active = ? WHERE id = ?");
const QString kDeleteUser = QStringLiteral("DELETE FROM users WHERE id = ?");

// An account from its row, with its password put back from the credential store. A row
// written by an earlier version may still hold the password in `user_info`: it moves to
// the credential store and the row is rewritten without it.
QCoro::Task<UserModel> readAccount(QVariantMap row)
{
    const QVariant name = row.value(QStringLiteral("account_name"));
    const QVariant domain = row.value(QStringLiteral("domain"));
    const QVariant avatar = row.value(QStringLiteral("avatar"));
    const QVariant active = row.value(QStringLiteral("active"));
    // `avatar` may be absent, but when present it must be text; `active` must read as a 64-bit
    // integer. Any other shape throws, which fails the whole read in the caller.
    if (name.typeId() != QMetaType::QString || domain.typeId() != QMetaType::QString
        || (avatar.isValid() && avatar.typeId() != QMetaType::QString) || active.typeId() != QMetaType::LongLong)
        throw std::runtime_error("a users row of an unexpected shape");

    UserModel user = UserModel::fromJson(row, name.toString(), domain.toString(), active.toInt());
    if (!user.id)
        throw std::runtime_error("a users row without id");
    CredentialStore &credentials = CredentialStore::instance();
    if (user.userInfo && user.userInfo->password) {
        // The password is stored before the row is rewritten, so if the credential store refuses,
        // the row still holds it and the move is tried again on the next read.
        co_await credentials.writePassword(*user.id, *user.userInfo->password);
        const QVariantList args{user.toJson().value(QStringLiteral("user_info")), *user.id};
        const QString statement = QStringLiteral("UPDATE users SET user_info = ? WHERE id = ?");
        co_await sqlDb().updateData(statement, args);
    } else if (user.userInfo) {
        user.userInfo->password = co_await credentials.readPassword(*user.id);
    }
    co_return user;
}

QCoro::Task<QList<UserModel>> readAccounts(ReadQuery query)
{
    // Rows are converted one at a time, each awaiting its own credential-store calls, so one bad
    // row throws and the whole list fails.
    const QList<QVariantMap> rows = co_await sqlDb().readDataQuery(kTable, query);
    QList<UserModel> users;
    for (const QVariantMap &row : rows)
        users.append(co_await readAccount(row));
    co_return users;
}
} // namespace

QCoro::Task<std::optional<UserModel>> AuthLocale::getUser()
{
    try {
        // Where `active = 1`, ordered by id, limit 1: with rows 3 and 7 both active, row 3 is
        // returned.
        const ReadQuery firstActive{QStringLiteral("active = ?"), {1}, QStringLiteral("id"), 1};
        const QList<UserModel> active = co_await readAccounts(firstActive);
        if (active.isEmpty())
            co_return std::nullopt;
        co_return active.first();
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error get User: "), error);
        co_return std::nullopt;
    }
}

QCoro::Task<bool> AuthLocale::saveUser(UserModel user)
{
    // Set only once the insert succeeds, so the cleanup below runs only when there is a row to
    // undo.
    std::optional<qint64> id;
    try {
        // The row arrives inactive and becomes the active account only once its password is
        // stored: a refusing keychain, or a crash between the two steps, leaves the accounts
        // as they were.
        RowMap row = user.toJson();
        row.insert(QStringLiteral("active"), 0);
        id = co_await sqlDb().insertMapData(kTable, row);
        const OptText password = user.userInfo ? user.userInfo->password : std::nullopt;
        if (password)
            co_await CredentialStore::instance().writePassword(*id, *password);
        // If either update throws, the transaction is rolled back when it is destroyed without a
        // commit, so the account that was active before stays active.
        auto activate = [accountId = *id](SQLite::Database &db) {
            SQLite::Transaction transaction(db);
            db.exec("UPDATE users SET active = 0 WHERE active = 1");
            SQLite::Statement statement(db, "UPDATE users SET active = 1 WHERE id = ?");
            statement.bind(1, int64_t(accountId));
            statement.exec();
            transaction.commit();
        };
        co_await sqlDb().run(std::move(activate));
        SharedPreferService::removeFirstTimeDownload();
        co_return true;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error save User: "), error);
    }
    // Undoes a partial login by deleting the inserted row and any password stored under its id. A
    // failure here is only logged, and the result is still false.
    if (id) {
        const QVariantList args{*id};
        try {
            co_await sqlDb().deleteData(kDeleteUser, args);
            co_await CredentialStore::instance().deletePassword(*id);
        } catch (const std::exception &error) {
            logFailure(QStringLiteral("Error save User: "), error);
        }
    }
    co_return false;
}

QCoro::Task<bool> AuthLocale::logOut()
{
    try {
        qCDebug(lcStore).noquote() << "LogOut all users";
        // Each active row is switched off by its own update, with no transaction around them, so a
        // failure partway leaves the earlier rows already inactive.
        const ReadQuery allActive{QStringLiteral("active = ?"), {1}, {}, {}};
        const QList<QVariantMap> active = co_await sqlDb().readDataQuery(kTable, allActive);
        for (const QVariantMap &row : active) {
            const QVariantList args{QStringLiteral("0"), row.value(QStringLiteral("id"))};
            co_await sqlDb().updateData(kSetActive, args);
        }
        SharedPreferService::removeFirstTimeDownload();
        co_return true;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error LogOut User: "), error);
        co_return false;
    }
}

QCoro::Task<bool> AuthLocale::updateStatusUser(QString accountName)
{
    try {
        const ReadQuery named{QStringLiteral("account_name = ?"), {accountName}, {}, {}};
        // No matching row leaves the table unchanged and still returns true.
        const QList<QVariantMap> rows = co_await sqlDb().readDataQuery(kTable, named);
        for (const QVariantMap &row : rows) {
            const QVariantList args{QStringLiteral("1"), row.value(QStringLiteral("id"))};
            co_await sqlDb().updateData(kSetActive, args);
        }
        co_return true;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error LogOut User: "), error);
        co_return false;
    }
}

QCoro::Task<bool> AuthLocale::deleteAccount(UserModel user)
{
    try {
        // Without an id, a NULL is bound; `id = NULL` is never true in SQL, so no row is deleted
        // and the credential store is not called.
        const QVariantList args{user.id ? QVariant(*user.id) : QVariant()};
        co_await sqlDb().deleteData(kDeleteUser, args);
        if (user.id)
            co_await CredentialStore::instance().deletePassword(*user.id);
        co_return true;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error Delete User: "), error);
        co_return false;
    }
}

QCoro::Task<bool> AuthLocale::deleteChannels(UserModel user)
{
    try {
        // One transaction: the counts kept beside the content go with it, or nothing goes.
        auto work = [account = user.accountName](SQLite::Database &db) {
            SQLite::Transaction transaction(db);
            // The table names come only from this fixed list, so the string concatenation never
            // sees outside input; the account name is bound.
            for (const char *table : {"lives", "channels", "categories"}) {
                SQLite::Statement remove(db, std::string("DELETE FROM ") + table + " WHERE account_name = ?");
                remove.bind(1, account.toStdString());
                const int deleted = remove.exec();
                qCDebug(lcStore).noquote()
                    << QStringLiteral("Deleted %1 rows of %2").arg(deleted).arg(QLatin1String(table));
            }
            CatalogueCounts::forget(db, account);
            DetailAnswers::forget(db, account);
            EpgTables::forget(db, account);
            transaction.commit();
        };
        co_await sqlDb().run(std::move(work));
    } catch (const std::exception &error) {
        // A failure rolls the whole transaction back and is only logged; the method returns true
        // either way.
        logFailure(QStringLiteral("Error delete all data: "), error);
    }
    co_return true;
}

QCoro::Task<QList<UserModel>> AuthLocale::getAllPlaylists()
{
    try {
        // No condition and no limit: every account, in id order.
        const ReadQuery all{{}, {}, QStringLiteral("id"), {}};
        QList<UserModel> accounts = co_await readAccounts(all);
        // A login ended between its row and its password (the process killed in its first
        // moments) leaves a row that can never log in: it is not offered. It is not deleted
        // either, since a credential store that cannot be read looks the same.
        accounts.removeIf([](const UserModel &user) { return user.userInfo && !user.userInfo->password; });
        co_return accounts;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error getPlayList: "), error);
        co_return QList<UserModel>{};
    }
}
