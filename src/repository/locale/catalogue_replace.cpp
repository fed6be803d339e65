#include "repository/locale/catalogue_replace.h"

#include "repository/db/sql_db.h"

#include <SQLiteCpp/Transaction.h>

namespace {
// From this many rows on, a swap drops the target's indexes before it deletes the old rows
// and makes them again after it moved the new ones in: quicker than keeping them up row by
// row (bench_download: 150,000 movies and 60,000 channels; 30,000 series in a table of
// 180,000 rows are not worth indexing afresh).
constexpr int kRebuildIndexesFrom = 50000;

// Two replacements may be under way at once (live channels and movies, say): each has its
// own staging table.
int s_lastStaging = 0;

QString joined(const QStringList &parts)
{
    return parts.join(QStringLiteral(", "));
}
} // namespace

CatalogueReplace::CatalogueReplace(SQLite::Database &db, Target target)
    : m_db(db)
    , m_target(std::move(target))
    , m_staging(QStringLiteral("staging_%1").arg(++s_lastStaging))
{
    // The target's columns and their affinities, no rows, no constraints.
    const QString create
        = QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM main.%2 WHERE 0").arg(m_staging, m_target.table);
    m_db.exec(create.toStdString());
}

CatalogueReplace::~CatalogueReplace()
{
    m_chunkInsert.reset();
    m_rowInsert.reset();
    m_db.tryExec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(m_staging).toStdString());
}

void CatalogueReplace::stage(const QList<RowMap> &rows)
{
    SQLite::Transaction transaction(m_db);
    for (const RowMap &row : rows)
        add(row);
    transaction.commit();
}

void CatalogueReplace::add(RowMap row)
{
    if (m_columns.isEmpty())
        m_columns = row.keys();
    m_pending.append(std::move(row));
    if (m_pending.size() == kChunkRows)
        flush();
}

void CatalogueReplace::stage(const TextRows &rows)
{
    if (rows.isEmpty())
        return;
    if (m_columns.isEmpty())
        m_columns = rows.columns();
    if (rows.columns() != m_columns)
        throw std::runtime_error("rows of one save must have the same columns");
    sqlite3 *const handle = m_db.getHandle();
    if (!m_rowInsert) {
        QStringList marks;
        marks.fill(QStringLiteral("?"), m_columns.size());
        const QByteArray sql = QStringLiteral("INSERT INTO temp.%1 (%2) VALUES (%3)")
                                   .arg(m_staging, joined(m_columns), joined(marks))
                                   .toUtf8();
        sqlite3_stmt *statement = nullptr;
        const int prepared = sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr);
        if (prepared != SQLITE_OK)
            throw SQLite::Exception(handle, prepared);
        m_rowInsert = {statement, &sqlite3_finalize};
    }

    sqlite3_stmt *const insert = m_rowInsert.get();
    SQLite::Transaction transaction(m_db);
    for (int row = 0; row < rows.rows(); ++row) {
        for (int column = 0; column < m_columns.size(); ++column) {
            // The rows outlive the statement's step: no copy of the texts.
            const std::string_view text = rows.text(row, column);
            if (rows.isNull(row, column))
                sqlite3_bind_null(insert, column + 1);
            else
                sqlite3_bind_text(insert, column + 1, text.data(), int(text.size()), SQLITE_STATIC);
        }
        const int stepped = sqlite3_step(insert);
        sqlite3_reset(insert);
        if (stepped != SQLITE_DONE)
            throw SQLite::Exception(handle, stepped);
    }
    sqlite3_clear_bindings(insert);
    transaction.commit();
    m_staged += rows.rows();
}

int CatalogueReplace::finish()
{
    SQLite::Transaction transaction(m_db);
    flush();
    swapIn();
    if (m_target.counted)
        CatalogueCounts::record(m_db, m_target.counted->first, m_target.counted->second, m_staged);
    transaction.commit();
    return m_staged;
}

std::unique_ptr<SQLite::Statement> CatalogueReplace::prepareInsert(int rows) const
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), m_columns.size());
    const QString group = QStringLiteral("(") + joined(marks) + QStringLiteral(")");
    QStringList groups;
    groups.fill(group, rows);
    const QString sql
        = QStringLiteral("INSERT INTO temp.%1 (%2) VALUES %3").arg(m_staging, joined(m_columns), joined(groups));
    return std::make_unique<SQLite::Statement>(m_db, sql.toStdString());
}

void CatalogueReplace::flush()
{
    if (m_pending.isEmpty())
        return;
    std::unique_ptr<SQLite::Statement> partial;
    SQLite::Statement *insert = nullptr;
    if (m_pending.size() == kChunkRows) {
        if (!m_chunkInsert)
            m_chunkInsert = prepareInsert(kChunkRows);
        insert = m_chunkInsert.get();
    } else {
        partial = prepareInsert(int(m_pending.size()));
        insert = partial.get();
    }

    int index = 1;
    for (const RowMap &row : std::as_const(m_pending)) {
        if (row.keys() != m_columns)
            throw std::runtime_error("rows of one save must have the same columns");
        SqlDb::bindAll(*insert, row.values(), index);
        index += int(m_columns.size());
    }
    insert->exec();
    insert->reset();
    m_staged += int(m_pending.size());
    m_pending.clear();
}

void CatalogueReplace::swapIn()
{
    const QString kept = m_staging + QStringLiteral("_kept");
    const QString &key = m_target.keyColumn;
    QStringList carried; // the marks the new rows have a column for
    for (const QString &mark : m_target.markColumns) {
        if (m_columns.contains(mark))
            carried.append(mark);
    }

    if (!carried.isEmpty()) {
        // The marks set now, one row per key (a key marked twice keeps every mark set).
        QStringList keptColumns{QStringLiteral("k TEXT PRIMARY KEY")};
        QStringList strongest;
        QStringList anySet;
        for (const QString &mark : std::as_const(carried)) {
            keptColumns.append(mark + QStringLiteral(" TEXT"));
            strongest.append(QStringLiteral("max(%1)").arg(mark));
            anySet.append(mark + QStringLiteral(" = '1'"));
        }
        m_db.exec(
            QStringLiteral("CREATE TEMP TABLE %1 (%2) WITHOUT ROWID").arg(kept, joined(keptColumns)).toStdString());
        SQLite::Statement keep(
            m_db,
            QStringLiteral("INSERT INTO temp.%1 SELECT %2, %3 FROM main.%4 WHERE %5 AND %2 "
                           "IS NOT NULL AND (%6) GROUP BY %2")
                .arg(kept, key, joined(strongest), m_target.table, m_target.where, anySet.join(QStringLiteral(" OR ")))
                .toStdString());
        SqlDb::bindAll(keep, m_target.whereArgs);
        keep.exec();
    }

    // Many rows are quicker to index afresh than one by one as they are deleted and added.
    const QList<std::string> rebuilt = m_staged >= kRebuildIndexesFrom ? dropIndexes() : QList<std::string>();
    SQLite::Statement remove(
        m_db, QStringLiteral("DELETE FROM main.%1 WHERE %2").arg(m_target.table, m_target.where).toStdString());
    SqlDb::bindAll(remove, m_target.whereArgs);
    remove.exec();

    if (m_columns.isEmpty())
        return; // the panel's list was empty: so is the content now

    QStringList values;
    for (const QString &column : std::as_const(m_columns)) {
        if (carried.contains(column))
            values.append(QStringLiteral("CASE WHEN k.k IS NULL THEN s.%1 ELSE k.%1 END").arg(column));
        else
            values.append(QStringLiteral("s.") + column);
    }
    const QString join = carried.isEmpty() ? QString()
                                           : QStringLiteral(" LEFT JOIN temp.%1 AS k ON k.k = s.%2").arg(kept, key);
    const QString move = QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM temp.%4 AS s%5 ORDER BY s.rowid")
                             .arg(m_target.table, joined(m_columns), joined(values), m_staging, join);
    m_db.exec(move.toStdString());
    for (const std::string &index : rebuilt)
        m_db.exec(index);
    if (!carried.isEmpty())
        m_db.exec(QStringLiteral("DROP TABLE temp.%1").arg(kept).toStdString());
}

QList<std::string> CatalogueReplace::dropIndexes()
{
    // Partial indexes stay: only the few marked rows go into them, and making one again
    // would scan the whole table.
    SQLite::Statement indexes(m_db,
                              "SELECT i.name, m.sql FROM pragma_index_list(?) AS i JOIN main.sqlite_master AS m"
                              " ON m.name = i.name WHERE i.origin = 'c' AND i.partial = 0");
    indexes.bind(1, m_target.table.toStdString());
    QList<std::pair<std::string, std::string>> found;
    while (indexes.executeStep())
        found.append({indexes.getColumn(0).getString(), indexes.getColumn(1).getString()});
    QList<std::string> definitions;
    for (const auto &[name, definition] : found) {
        m_db.exec("DROP INDEX main." + name);
        definitions.append(definition);
    }
    return definitions;
}
