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
    clear();
    m_query = query;
    m_atEnd = false;
    // The database answers in order: the first page before the count, so that a search
    // shows its first rows without waiting for every match to be counted.
    fetchMore({});
    fetchTotal(m_generation);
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
    if (m_total != 0) {
        m_total = 0;
        Q_EMIT totalChanged();
    }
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
    if (field < 0 || field >= m_fields.size())
        return {};
    return m_rows.at(index.row()).value(m_fields.at(field));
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
    const qlonglong afterId = m_rows.isEmpty() ? 0 : m_rows.last().value(QStringLiteral("id")).toLongLong();
    setFetching(true);
    fetchPage(m_generation, afterId);
}

QVariantMap CatalogueListModel::get(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QVariantMap{};
}

QCoro::Task<> CatalogueListModel::fetchPage(int generation, qlonglong afterId)
{
    QPointer<CatalogueListModel> self(this);
    const CatalogueQuery query = m_query;
    const QList<QVariantMap> rows = co_await readCataloguePage(query, afterId, kPageSize);
    if (!self || generation != m_generation)
        co_return;
    const bool first = afterId == 0;
    m_atEnd = rows.size() < kPageSize;
    if (!rows.isEmpty()) {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
        m_rows.append(rows);
        endInsertRows();
        Q_EMIT countChanged();
    }
    setFetching(false);
    if (first)
        Q_EMIT firstPageLoaded();
}

QCoro::Task<> CatalogueListModel::fetchTotal(int generation)
{
    QPointer<CatalogueListModel> self(this);
    const CatalogueQuery query = m_query;
    const int total = co_await countCatalogue(query);
    if (!self || generation != m_generation || total == m_total)
        co_return;
    m_total = total;
    Q_EMIT totalChanged();
}

void CatalogueListModel::setFetching(bool fetching)
{
    if (m_fetching == fetching)
        return;
    m_fetching = fetching;
    Q_EMIT loadingChanged();
}
