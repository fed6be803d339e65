#pragma once

#include "repository/models/row_map.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <memory>
#include <optional>

// Replaces one kind of content of one account (its live channels, movies, series, or the
// categories of one type) in a single transaction, on the database thread.
//
// A refresh must not cost the user anything: the marks the user set (favourite, recently
// viewed; hidden, locked) are read before the old rows go, and put back on the new rows
// that carry the same key (stream id, series id, category id). If the replacement does not
// finish, the transaction is rolled back and the previous content stays whole.
//
// Rows are written with one multi-row INSERT per chunk, the statement prepared once.
// A replacement may be fed across several pieces of database work (rows arriving from the
// network); every call must come from the database thread.
class CatalogueReplace
{
public:
    struct Target
    {
        QString table;
        // Selects the rows being replaced: "account_name = ?" plus what tells the kind apart.
        QString where;
        QVariantList whereArgs;
        // The column that identifies an item across downloads.
        QString keyColumn;
        // The user's marks, kept across the replacement.
        QStringList markColumns;
    };

    static constexpr int kChunkRows = 25;

    CatalogueReplace(SQLite::Database &db, Target target);
    ~CatalogueReplace(); // rolls back unless finish() committed

    void add(RowMap row);
    // Writes what is left and commits; returns the number of rows written.
    int finish();

private:
    void flush();
    std::unique_ptr<SQLite::Statement> prepareInsert(int rows) const;

    SQLite::Database &m_db;
    Target m_target;
    SQLite::Transaction m_transaction;
    QHash<QString, QVariantList> m_kept; // key → its mark values
    QStringList m_columns;
    QList<RowMap> m_pending;
    std::unique_ptr<SQLite::Statement> m_chunkInsert;
    int m_written = 0;
};
