/*
 * Keeps per-account item counts in catalogue_counts. prepare creates and fills the table once from
 * the rows already stored, record overwrites one count, read returns it or 0, and forget drops an
 * account's counts.
 */
#include "repository/db/catalogue_counts.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace {

// The text stored in the kind column; record and read must spell it alike for a row to be found.
const char *kindName(CatalogueCounts::Kind kind)
{
    switch (kind) {
    case CatalogueCounts::Kind::Lives:
        return "lives";
    case CatalogueCounts::Kind::Movies:
        return "movies";
    case CatalogueCounts::Kind::Series:
        return "series";
    }
    return "";
}

constexpr const char *kCreate = "CREATE TABLE catalogue_counts (account_name TEXT NOT NULL, kind TEXT NOT NULL,"
                                " items INTEGER NOT NULL, PRIMARY KEY (account_name, kind)) WITHOUT ROWID";

// The kinds as the stores select them (stream_type spelled either way).
constexpr const char *kCountStored[] = {
    "INSERT INTO catalogue_counts SELECT account_name, 'lives', COUNT(*) FROM lives GROUP BY account_name",
    "INSERT INTO catalogue_counts SELECT account_name, 'movies', COUNT(*) FROM channels"
    " WHERE stream_type IN ('movie', 'movies') GROUP BY account_name",
    "INSERT INTO catalogue_counts SELECT account_name, 'series', COUNT(*) FROM channels"
    " WHERE stream_type IN ('series', 'serie') GROUP BY account_name",
};

} // namespace

void CatalogueCounts::prepare(SQLite::Database &db)
{
    // The table's presence marks that the counting was done, so later opens skip the full scans of
    // lives and channels.
    if (db.tableExists("catalogue_counts"))
        return;
    // Creation and the three counts commit together. If a count throws, the transaction rolls back
    // and no table exists, so the next open counts again.
    SQLite::Transaction transaction(db);
    db.exec(kCreate);
    for (const char *count : kCountStored)
        db.exec(count);
    transaction.commit();
}

void CatalogueCounts::record(SQLite::Database &db, const QString &account, Kind kind, int items)
{
    // INSERT OR REPLACE on the (account_name, kind) key overwrites the previous count instead of
    // adding a second row.
    SQLite::Statement write(db,
                            "INSERT OR REPLACE INTO main.catalogue_counts (account_name, kind, items)"
                            " VALUES (?, ?, ?)");
    write.bind(1, account.toStdString());
    write.bind(2, kindName(kind));
    write.bind(3, items);
    write.exec();
}

int CatalogueCounts::read(SQLite::Database &db, const QString &account, Kind kind)
{
    SQLite::Statement count(db, "SELECT items FROM catalogue_counts WHERE account_name = ? AND kind = ?");
    count.bind(1, account.toStdString());
    count.bind(2, kindName(kind));
    return count.executeStep() ? count.getColumn(0).getInt() : 0;
}

void CatalogueCounts::forget(SQLite::Database &db, const QString &account)
{
    SQLite::Statement remove(db, "DELETE FROM catalogue_counts WHERE account_name = ?");
    remove.bind(1, account.toStdString());
    remove.exec();
}
