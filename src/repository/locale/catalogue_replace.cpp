#include "repository/locale/catalogue_replace.h"

#include "repository/db/sql_db.h"

CatalogueReplace::CatalogueReplace(SQLite::Database &db, Target target)
    : m_db(db)
    , m_target(std::move(target))
    , m_transaction(db)
{
    QStringList anyMarkSet;
    for (const QString &mark : m_target.markColumns)
        anyMarkSet.append(mark + QStringLiteral(" = '1'"));
    const QString select = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 AND (%5)")
                               .arg(m_target.keyColumn, m_target.markColumns.join(QStringLiteral(", ")), m_target.table,
                                    m_target.where, anyMarkSet.join(QStringLiteral(" OR ")));
    SQLite::Statement marked(m_db, select.toStdString());
    SqlDb::bindAll(marked, m_target.whereArgs);
    while (marked.executeStep()) {
        const QVariant key = SqlDb::columnValue(marked.getColumn(0));
        if (!key.isValid())
            continue;
        QVariantList marks;
        for (int i = 1; i < marked.getColumnCount(); ++i)
            marks.append(SqlDb::columnValue(marked.getColumn(i)));
        m_kept.insert(key.toString(), marks);
    }

    SQLite::Statement remove(
        m_db, QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_target.table, m_target.where).toStdString());
    SqlDb::bindAll(remove, m_target.whereArgs);
    remove.exec();
}

CatalogueReplace::~CatalogueReplace() = default;

void CatalogueReplace::add(RowMap row)
{
    if (!m_kept.isEmpty()) {
        const auto kept = m_kept.constFind(row.value(m_target.keyColumn).toString());
        if (kept != m_kept.constEnd()) {
            for (qsizetype i = 0; i < m_target.markColumns.size(); ++i)
                row.insert(m_target.markColumns.at(i), kept->at(i));
        }
    }
    if (m_columns.isEmpty())
        m_columns = row.keys();
    m_pending.append(std::move(row));
    if (m_pending.size() == kChunkRows)
        flush();
}

int CatalogueReplace::finish()
{
    flush();
    m_transaction.commit();
    return m_written;
}

std::unique_ptr<SQLite::Statement> CatalogueReplace::prepareInsert(int rows) const
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), m_columns.size());
    const QString group = QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    QStringList groups;
    groups.fill(group, rows);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                            .arg(m_target.table, m_columns.join(QStringLiteral(", ")),
                                 groups.join(QStringLiteral(", ")));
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
    m_written += int(m_pending.size());
    m_pending.clear();
}
