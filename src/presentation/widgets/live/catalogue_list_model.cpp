/*
 * Reads a catalogue query a page at a time through readCataloguePage, each page asking for the
 * rows after the last row's id. Unlike the replacing variant, setQuery empties the list at once
 * and fixes the columns before the first read, and every page is appended. The generation number,
 * raised by clear, drops answers that arrive for a query that has since been replaced.
 */
#include "presentation/widgets/live/catalogue_list_model.h"

#include <QPointer>

CatalogueListModel::CatalogueListModel(const QString &table, QObject *parent)
    : QAbstractListModel(parent)
    , m_table(table)
    , m_fields(CatalogueQuery{table, {}, {}}.fields())
{}

void CatalogueListModel::setQuery(const CatalogueQuery &query)
{
    Q_ASSERT(query.table == m_table);
    // clear raises the generation and resets m_query, so the query is assigned only after it. The
    // list is empty until the first page arrives.
    clear();
    m_query = query;
    // The column layout is fixed here before any read. Because an older page is dropped by its
    // generation, every stored row follows these columns.
    m_columns = query.columns.isEmpty() ? m_fields : QStringList{QStringLiteral("id")} + query.columns;
    m_columnOfField.clear();
    for (const QString &field : m_fields)
        m_columnOfField.append(int(m_columns.indexOf(field)));
    m_atEnd = false;
    // After clear, fetching is false and there are no rows, so this fetch passes canFetchMore and
    // asks from id 0.
    fetchMore({});
}

void CatalogueListModel::clear()
{
    ++m_generation;
    const bool hadRows = !m_rows.isEmpty();
    beginResetModel();
    m_rows.clear();
    m_query = {};
    m_atEnd = true;
    endResetModel();
    setFetching(false);
    if (hadRows)
        Q_EMIT countChanged();
}

int CatalogueListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CatalogueListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int field = role - Qt::UserRole - 1;
    if (field < 0 || field >= m_columnOfField.size() || m_columnOfField.at(field) < 0)
        return {};
    return m_rows.at(index.row()).at(m_columnOfField.at(field));
}

QHash<int, QByteArray> CatalogueListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_fields.size(); ++i)
        names.insert(Qt::UserRole + 1 + i, m_fields.at(i).toUtf8());
    return names;
}

bool CatalogueListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd && !m_fetching;
}

void CatalogueListModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // The row id is the first column.
    const qlonglong afterId = m_rows.isEmpty() ? 0 : m_rows.last().constFirst().toLongLong();
    setFetching(true);
    fetchPage(m_generation, afterId);
}

QVariantMap CatalogueListModel::get(int row) const
{
    QVariantMap values;
    if (row < 0 || row >= m_rows.size())
        return values;
    for (int column = 0; column < m_columns.size(); ++column)
        values.insert(m_columns.at(column), m_rows.at(row).at(column));
    return values;
}

QCoro::Task<> CatalogueListModel::fetchPage(int generation, qlonglong afterId)
{
    QPointer<CatalogueListModel> self(this);
    const CatalogueQuery query = m_query;
    const bool first = afterId == 0;
    const int limit = first ? kFirstPageSize : kPageSize;
    // One row more than the page tells whether another page follows.
    QList<QVariantMap> rows = co_await readCataloguePage(query, afterId, limit + 1);
    if (!self || generation != m_generation)
        co_return;
    // Example: a later page asks for 201 rows. If 201 arrive, the extra one is dropped; if 120
    // arrive, the list is at its end.
    m_atEnd = rows.size() <= limit;
    if (!m_atEnd)
        rows.removeLast();
    // An empty page inserts nothing, but a first page still emits firstPageLoaded below.
    if (!rows.isEmpty()) {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
        m_rows.reserve(m_rows.size() + rows.size());
        for (const QVariantMap &row : std::as_const(rows)) {
            QVariantList values;
            values.reserve(m_columns.size());
            for (const QString &column : std::as_const(m_columns))
                values.append(row.value(column));
            m_rows.append(std::move(values));
        }
        endInsertRows();
        Q_EMIT countChanged();
    }
    setFetching(false);
    if (first)
        Q_EMIT firstPageLoaded();
}

void CatalogueListModel::setFetching(bool fetching)
{
    if (m_fetching == fetching)
        return;
    m_fetching = fetching;
    Q_EMIT loadingChanged();
}
