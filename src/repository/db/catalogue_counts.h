#pragma once

#include <QString>

#include <SQLiteCpp/Database.h>

// How many live channels, movies and series each account has stored, kept in a small table
// of their own (`catalogue_counts`, beside the file format's tables): the home screen shows
// these counts, and counting 150,000 movies among the rows of `channels` is a scan of the
// whole table (~90 ms here), where reading a kept count takes well under a millisecond.
//
// The counts change only with the content: the swap of a download records the new count in
// its own transaction, and deleting an account's content deletes its counts. A file made
// before the table existed is counted once, when the table is made at open.
//
// Every call must come from the database thread.
class CatalogueCounts
{
public:
    enum class Kind { Lives, Movies, Series };

    // Makes the table when the file has none yet, counting what the file already holds.
    static void prepare(SQLite::Database &db);

    static void record(SQLite::Database &db, const QString &account, Kind kind, int items);
    // 0 when nothing was ever stored for the account.
    static int read(SQLite::Database &db, const QString &account, Kind kind);
    static void forget(SQLite::Database &db, const QString &account);
};
