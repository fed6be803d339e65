/*
 * Creates the guide's five tables and the name index, and deletes an account's rows from all five.
 * The SQL lives in a fixed list that prepare runs in order.
 */
#include "repository/db/epg_tables.h"

#include <QString>

#include <SQLiteCpp/Statement.h>

namespace {
// The epg_programmes key ends with start_utc, so one channel's programmes within a generation sit
// in start order, and a time window is a range read of that key.
constexpr const char *kCreate[] = {
    // Keyed by generation before channel: an import writes its rows once, under a generation
    // of its own that no reader looks at until the channel's row in epg_versions points to it.
    "CREATE TABLE IF NOT EXISTS epg_programmes ("
    "account_name TEXT NOT NULL, generation INTEGER NOT NULL, channel_key TEXT NOT NULL,"
    " start_utc INTEGER NOT NULL, stop_utc INTEGER, title TEXT, sub_title TEXT, description TEXT,"
    " category TEXT, episode TEXT, icon TEXT,"
    " PRIMARY KEY (account_name, generation, channel_key, start_utc)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS epg_versions ("
    "account_name TEXT NOT NULL, channel_key TEXT NOT NULL, generation INTEGER NOT NULL,"
    " PRIMARY KEY (account_name, channel_key)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS epg_imports ("
    "account_name TEXT NOT NULL, generation INTEGER NOT NULL, PRIMARY KEY (account_name, generation))"
    " WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS epg_channels ("
    "account_name TEXT NOT NULL, channel_key TEXT NOT NULL, display_name TEXT NOT NULL,"
    " name_key TEXT NOT NULL, icon TEXT, PRIMARY KEY (account_name, channel_key, display_name))"
    " WITHOUT ROWID",
    "CREATE INDEX IF NOT EXISTS epg_channels_name ON epg_channels (account_name, name_key)",
    "CREATE TABLE IF NOT EXISTS epg_offsets ("
    "account_name TEXT NOT NULL, channel_key TEXT NOT NULL, minutes INTEGER NOT NULL,"
    " PRIMARY KEY (account_name, channel_key)) WITHOUT ROWID",
};
} // namespace

namespace EpgTables {

// Every statement uses IF NOT EXISTS, so tables already present keep their rows.
void prepare(SQLite::Database &db)
{
    for (const char *statement : kCreate)
        db.exec(statement);
}

void forget(SQLite::Database &db, const QString &account)
{
    const std::string name = account.toStdString();
    // Table names come only from this fixed list, so the joined SQL is fixed text and the account
    // is the only bound value. Each table is deleted by a separate statement.
    for (const char *table : {"epg_programmes", "epg_versions", "epg_imports", "epg_channels", "epg_offsets"}) {
        SQLite::Statement remove(db, std::string("DELETE FROM main.") + table + " WHERE account_name = ?");
        remove.bind(1, name);
        remove.exec();
    }
}

} // namespace EpgTables
