/*
 * Keeps one resume record per (account, id) in the `watching` table. A save looks up the record
 * and then updates or inserts it, in one piece of database work. Reads go through
 * readAccountRecords, so they are limited to the active account, come in id order, and give an
 * empty list on failure without logging. getWatchingModel turns "no row" and "failed read" into
 * the same nullopt.
 */
#include "repository/locale/watching_locale.h"

#include "repository/locale/store_support.h"

namespace {
const QString kTable = QStringLiteral("watching");
}

QCoro::Task<bool> WatchingLocale::saveWatching(WatchingModel model)
{
    try {
        const QString account = co_await activeAccountName();
        const RowMap row = model.toMap();
        // The look-up and the write are one piece of database work, so two saves of the
        // same record cannot both insert.
        auto work = [account, row](SQLite::Database &db) {
            // Only whether a row exists matters, so the query selects a constant and stops at the
            // first match.
            SQLite::Statement find(db, "SELECT 1 FROM watching WHERE account_name = ? AND id = ? LIMIT 1");
            SqlDb::bindAll(find, {account, row.value(QStringLiteral("id"))});
            const bool found = find.executeStep();
            QStringList marks;
            // One "?" per column; a row with keys a and b gives "?, ?".
            marks.fill(QStringLiteral("?"), row.size());
            // With keys a and b, the update reads "SET a = ?, b = ? WHERE ..." and the insert
            // reads "INSERT INTO watching (a, b) VALUES (?, ?)".
            const QString sql = found
                ? QStringLiteral("UPDATE watching SET %1 = ? WHERE account_name = ? AND id = ?")
                      .arg(row.keys().join(QStringLiteral(" = ?, ")))
                : QStringLiteral("INSERT INTO watching (%1) VALUES (%2)")
                      .arg(row.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            SQLite::Statement write(db, sql.toStdString());
            // values() follows the same key order as keys(), so each value lines up with its
            // column.
            QVariantList args = row.values();
            if (found)
                args << account << row.value(QStringLiteral("id"));
            SqlDb::bindAll(write, args);
            write.exec();
            // Reports whether an existing row was overwritten; this choice only changes the log
            // line.
            return found;
        };
        const bool updated = co_await sqlDb().run(std::move(work));
        qCDebug(lcStore).noquote() << (updated ? "WATCHING UPDATED." : "WATCHING CREATED.");
        co_return true;
    } catch (const std::exception &) {
        // A failure is not logged here; the caller just gets false.
        co_return false;
    }
}

QCoro::Task<std::optional<WatchingModel>> WatchingLocale::getWatchingModel(QString id)
{
    const QVariantList args{id};
    const QString where = QStringLiteral(" AND id = ?");
    const QString none; // named: gcc 12 destroys a temporary inside a co_await expression twice
    // The empty prefix means a failed read is not logged; the empty order falls back to id, and
    // the limit is one row.
    const QList<WatchingModel> found = co_await readAccountRecords<WatchingModel>(kTable, where, args, none, none, 1);
    if (found.isEmpty())
        co_return std::nullopt;
    co_return found.first();
}

QCoro::Task<QList<WatchingModel>> WatchingLocale::getWatching(TypeVOD type)
{
    // The type is bound as its integer value.
    return readAccountRecords<WatchingModel>(kTable, QStringLiteral(" AND type_vod = ?"), {int(type)}, {});
}

QCoro::Task<QList<WatchingModel>> WatchingLocale::getAllWatching()
{
    // An empty where leaves only the account clause, so every record of the account is read.
    return readAccountRecords<WatchingModel>(kTable, {}, {}, {});
}
