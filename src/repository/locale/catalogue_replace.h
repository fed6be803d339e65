#pragma once

#include "repository/db/catalogue_counts.h"
#include "repository/locale/text_rows.h"
#include "repository/models/row_map.h"

#include <QString>
#include <QVariantList>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <utility>

// Replaces one kind of content of one account (its live channels, movies, series, or the
// categories of one type), on the database thread.
//
// The new rows go first to a staging table of their own (a TEMP table of the connection),
// written in short steps that each commit: nothing stays open across pieces of database
// work, so the user's writes made meanwhile commit on their own and reads keep seeing the
// previous content, whole. finish() then swaps the rows in with one short transaction.
//
// A refresh must not cost the user anything: the marks the user set (favourite, recently
// viewed; hidden, locked) are read at the swap, inside its transaction, and put back on the
// new rows that carry the same key (stream id, series id, category id), so a mark set while
// the rows arrived is kept too. A replacement that never finishes changes nothing.
//
// Every call must come from the database thread.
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
        // The account and kind whose item count the swap records; none for a list that is
        // not counted (categories).
        std::optional<std::pair<QString, CatalogueCounts::Kind>> counted = {};
    };

    static constexpr int kChunkRows = 25;

    // Creates the empty staging table; the target is not touched.
    CatalogueReplace(SQLite::Database &db, Target target);
    ~CatalogueReplace(); // drops the staging table

    CatalogueReplace(const CatalogueReplace &) = delete;
    CatalogueReplace &operator=(const CatalogueReplace &) = delete;

    // Stages the rows in one transaction (full chunks; the rest waits for the next call).
    void stage(const QList<RowMap> &rows);
    // Stages one row, within a transaction of the caller's.
    void add(RowMap row);
    // Stages the rows in one transaction, each through one prepared single-row INSERT.
    void stage(const TextRows &rows);
    // Writes what is left, then in one transaction carries the marks over, deletes the old
    // rows, moves the staged ones in, in the order they came, and records their count.
    // Returns the rows written.
    int finish();

private:
    void flush();
    std::unique_ptr<SQLite::Statement> prepareInsert(int rows) const;
    void swapIn();
    // Drops the target table's full indexes; returns their definitions.
    QList<std::string> dropIndexes();

    SQLite::Database &m_db;
    Target m_target;
    QString m_staging; // the TEMP table that holds the new rows
    QStringList m_columns;
    QList<RowMap> m_pending;
    std::unique_ptr<SQLite::Statement> m_chunkInsert;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> m_rowInsert{nullptr, nullptr};
    int m_staged = 0;
};
