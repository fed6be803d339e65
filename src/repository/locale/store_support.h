#pragma once

#include "repository/api/api.h"
#include "repository/db/sql_db.h"
#include "repository/locale/catalogue_replace.h"

#include <QCoroTask>
#include <QLoggingCategory>

#include <SQLiteCpp/Transaction.h>

#include <stdexcept>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

// Movies and series share `channels`; panels spell the two kinds either way.
inline const QString kIsMovie = QStringLiteral(" AND stream_type IN ('movie', 'movies')");
inline const QString kIsSerie = QStringLiteral(" AND stream_type IN ('series', 'serie')");

// The name of the active account, whose rows every store works on. Throws when no
// account is active, so that the calling operation fails like any other failure.
QCoro::Task<QString> activeAccountName();
// The same, read inside work already on the database thread (one trip there instead of two).
QString activeAccountNameIn(SQLite::Database &db);

// Reads rows and builds the records on the database thread: a list of 150,000 movies is
// never turned into records on the interface thread.
template<typename Record>
QCoro::Task<QList<Record>> readRecords(QString table, ReadQuery query)
{
    const QString sql = SqlDb::selectAll(table, query);
    auto work = [sql, args = query.whereArgs](SQLite::Database &db) {
        SQLite::Statement statement(db, sql.toStdString());
        SqlDb::bindAll(statement, args);
        QList<Record> records;
        while (statement.executeStep())
            records.append(Record::fromJson(SqlDb::rowOf(statement)));
        return records;
    };
    co_return co_await sqlDb().run(std::move(work));
}

// Replaces the target's rows with the records, each turned into its row by `rowOf`, in
// one piece of work on the database thread. Returns the number of rows written.
template<typename Record, typename RowOf>
QCoro::Task<int> replaceRecords(CatalogueReplace::Target target, QList<Record> records, RowOf rowOf)
{
    auto work = [target = std::move(target), records = std::move(records), rowOf](SQLite::Database &db) {
        CatalogueReplace replace(db, target);
        SQLite::Transaction staging(db);
        for (const Record &record : records)
            replace.add(rowOf(record));
        staging.commit();
        return replace.finish();
    };
    co_return co_await sqlDb().run(std::move(work));
}

// Writes "<prefix><error>" to the debug log, as every store does on a failure.
void logFailure(const QString &prefix, const std::exception &error);

// The active account's records of a table: "account_name = ?" followed by `where`, whose
// placeholders `args` fill. Without `orderBy` they come in table order (an index would
// otherwise hand them over in its own order). On failure the list is empty and, unless `failure` is empty,
// "<failure><error>" is logged.
template<typename Record>
QCoro::Task<QList<Record>> readAccountRecords(QString table, QString where, QVariantList args, QString failure,
                                              QString orderBy = {}, std::optional<int> limit = {})
{
    try {
        const QString account = co_await activeAccountName();
        args.prepend(account);
        const ReadQuery query{QStringLiteral("account_name = ?") + where, args,
                              orderBy.isEmpty() ? QStringLiteral("id") : orderBy, limit};
        co_return co_await readRecords<Record>(table, query);
    } catch (const std::exception &error) {
        if (!failure.isEmpty())
            logFailure(failure, error);
        co_return QList<Record>{};
    }
}

// How many items of the kind the active account has stored; 0 on failure.
QCoro::Task<int> storedCount(CatalogueCounts::Kind kind);
