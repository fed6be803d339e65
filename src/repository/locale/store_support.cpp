/*
 * Shared store helpers: finding the active account's name on the database thread, writing failures
 * to the store log, and reading stored item counts. Each store calls activeAccountName before its
 * own database work.
 */
#include "repository/locale/store_support.h"

#include <sqlite3.h>

Q_LOGGING_CATEGORY(lcStore, "zentrova.store")

QString activeAccountNameIn(SQLite::Database &db)
{
    // Only the name is needed here: no trip to the credential store for every query.
    SQLite::Statement active(db, "SELECT account_name FROM users WHERE active = 1 ORDER BY id LIMIT 1");
    // Throws when no user is active or the name is not text, for example NULL.
    if (!active.executeStep() || active.getColumn(0).getType() != SQLITE_TEXT)
        throw std::runtime_error("no active account");
    return QString::fromUtf8(active.getColumn(0).getText());
}

QCoro::Task<QString> activeAccountName()
{
    // The lookup runs on the database thread through sqlDb().run.
    auto work = [](SQLite::Database &db) { return activeAccountNameIn(db); };
    co_return co_await sqlDb().run(std::move(work));
}

void logFailure(const QString &prefix, const std::exception &error)
{
    qCDebug(lcStore).noquote() << prefix + QString::fromUtf8(error.what());
}

QCoro::Task<int> storedCount(CatalogueCounts::Kind kind)
{
    try {
        const QString account = co_await activeAccountName();
        // The account is captured by value because the work runs later, on the database thread.
        auto work = [account, kind](SQLite::Database &db) { return CatalogueCounts::read(db, account, kind); };
        co_return co_await sqlDb().run(std::move(work));
    } catch (const std::exception &) {
        // Any failure, including no active account, gives 0 and is not logged.
        co_return 0;
    }
}
