/*
 * Reads a catalogue query a page at a time through readCataloguePage, each page asking for the
 * rows after the last shown row's id. setQuery and clear raise the generation number, and
 * fetchPage drops any answer whose generation is stale. A query's first page replaces every row
 * through replaceRows, and later pages are appended. The fetching flag makes canFetchMore refuse a
 * second request while one is on its way. Each stored row is a plain value list, laid out by the
 * columns of the query that produced it.
 */
#include "presentation/widgets/catalogue/catalogue_list_model.h"

#include <QPointer>

namespace {
// The columns a page of the query holds: the row id first, which the next page starts from.
QStringList columnsOf(const CatalogueQuery &query, const QStringList &fields)
{
    // With a column list, "id" is put in front of it, so column 0 of every stored row is the id
    // that fetchMore pages from.
    return query.columns.isEmpty() ? fields : QStringList{QStringLiteral("id")} + query.columns;
}
} // namespace

CatalogueListModel::CatalogueListModel(const QString &table, QObject *parent)
    : QAbstractListModel(parent)
    , m_table(table)
    , m_fields(CatalogueQuery{table, {}, {}}.fields())
{}

void CatalogueListModel::setQuery(const CatalogueQuery &query)
{
    Q_ASSERT(query.table == m_table);
    // Raising the generation makes a page still on its way for the previous query fail the check
    // in fetchPage. The rows shown are left in place here and are swapped only when the new first
    // page arrives.
    ++m_generation;
    m_query = query;
    m_replacing = true;
    m_atEnd = false;
    // Fetching is set before the read, so a scroll-triggered fetchMore cannot start a second page
    // of the new query while its first page is pending.
    setFetching(true);
    fetchPage(m_generation, 0);
}

void CatalogueListModel::clear()
{
    ++m_generation;
    // countChanged is emitted only when the count really changed, that is, only when rows were
    // shown before.
    const bool hadRows = !m_rows.isEmpty();
    beginResetModel();
    m_rows.clear();
    m_query = {};
    m_atEnd = true;
    m_replacing = false;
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
    // Roles start at Qt::UserRole + 1, as roleNames assigns them, so role UserRole + 3 is the
    // third field. A field the query did not select maps to -1 and yields an empty QVariant.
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
    // The query and columns are copied before the suspension, so a setQuery during the read cannot
    // change how this answer is laid out.
    const CatalogueQuery query = m_query;
    const QStringList columns = columnsOf(query, m_fields);
    const bool first = afterId == 0;
    const int limit = first ? kFirstPageSize : kPageSize;
    // One row more than the page tells whether another page follows.
    const QList<QVariantMap> read = co_await readCataloguePage(query, afterId, limit + 1);
    if (!self || generation != m_generation)
        co_return;
    // Example: a first page asks for 51 rows. If 51 arrive, more follow and 50 are kept; if 30
    // arrive, the list is at its end.
    m_atEnd = read.size() <= limit;
    QList<QVariantList> rows;
    rows.reserve(std::min(int(read.size()), limit));
    for (const QVariantMap &row : read.first(std::min(int(read.size()), limit))) {
        QVariantList values;
        values.reserve(columns.size());
        for (const QString &column : columns)
            values.append(row.value(column));
        rows.append(std::move(values));
    }
    // A first page replaces the rows even when it is empty, so a query without matches empties the
    // list. An empty later page changes nothing.
    if (first) {
        replaceRows(columns, std::move(rows));
    } else if (!rows.isEmpty()) {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
        m_rows.append(std::move(rows));
        endInsertRows();
        Q_EMIT countChanged();
    }
    setFetching(false);
    // firstPageLoaded comes after loading has turned false.
    if (first)
        Q_EMIT firstPageLoaded();
}

void CatalogueListModel::replaceRows(const QStringList &columns, QList<QVariantList> rows)
{
    const qsizetype before = m_rows.size();
    // The rows, columns and field-to-column map are swapped together inside the begin/end pair, so
    // a view never reads new rows through the old map.
    const auto adopt = [&] {
        m_rows = std::move(rows);
        m_columns = columns;
        m_columnOfField.clear();
        for (const QString &field : m_fields)
            m_columnOfField.append(int(m_columns.indexOf(field)));
        m_replacing = false;
    };
    // Into an empty list the rows are inserted, which views answer by making the first
    // one current; over shown rows they are swapped in one reset.
    if (before == 0 && !rows.isEmpty()) {
        beginInsertRows({}, 0, int(rows.size() - 1));
        adopt();
        endInsertRows();
    } else {
        beginResetModel();
        adopt();
        endResetModel();
    }
    // Count is signalled only when the number of rows differs, for example from 50 to 12 rows.
    if (m_rows.size() != before)
        Q_EMIT countChanged();
}

void CatalogueListModel::setFetching(bool fetching)
{
    if (m_fetching == fetching)
        return;
    m_fetching = fetching;
    Q_EMIT loadingChanged();
}
