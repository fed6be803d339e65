#pragma once

#include "repository/locale/catalogue_query.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QtQml/qqmlregistration.h>

// The rows of one catalogue list (a channel column, a category column, a grid), read from
// the store a page at a time as the view scrolls. Roles are the record's field names
// ("name", "stream_id", "stream_icon"...), so delegates read `model.name`.
//
// Setting a new query starts over, but the rows shown stay until the new query's first page
// arrives and replaces them in one reset: a list never blinks empty between two typed
// characters. An answer to a query that a newer one has replaced is dropped (each query has
// its generation number). A row keeps the values of the query's columns only, without their
// names: 150,000 rows of a grid cost a few tens of megabytes.
class CatalogueListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    // The first page holds what a screen shows at once, and a little more: a name search
    // scans the table until it has found a page of matches, so a short first page shows
    // the tiles of each typed character soonest. The pages after it are larger.
    static constexpr int kFirstPageSize = 50;
    static constexpr int kPageSize = 200;

    // A list of rows of `table` ("lives", "channels", "categories"), empty until a query is set.
    explicit CatalogueListModel(const QString &table, QObject *parent = nullptr);

    // The newest query, whose rows may still be on their way (see replacing()).
    const CatalogueQuery &query() const { return m_query; }
    // Starts over on this query (of the model's table), even when it is the current one:
    // the rows may have changed.
    void setQuery(const CatalogueQuery &query);
    // The rows shown are the previous query's: the newest one's first page is on its way.
    // A row chosen meanwhile is not a row of the newest list.
    bool replacing() const { return m_replacing; }
    // Empties the list without a query (nothing chosen yet).
    void clear();

    bool loading() const { return m_fetching; }
    int generation() const { return m_generation; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The row at that position with the query's columns (empty when out of range).
    Q_INVOKABLE QVariantMap get(int row) const;

Q_SIGNALS:
    void countChanged();
    void loadingChanged();
    // The first page of the current query has arrived (possibly empty).
    void firstPageLoaded();

private:
    QCoro::Task<> fetchPage(int generation, qlonglong afterId);
    // The first page of the newest query takes the place of every row shown.
    void replaceRows(const QStringList &columns, QList<QVariantList> rows);
    void setFetching(bool fetching);

    const QString m_table;
    const QStringList m_fields;
    CatalogueQuery m_query;
    // The columns the rows shown hold, in their order, and where each field is among them
    // (-1: not held). While a newer query is on its way they are the previous query's.
    QStringList m_columns;
    QList<int> m_columnOfField;
    QList<QVariantList> m_rows;
    int m_generation = 0;
    bool m_fetching = false;
    bool m_atEnd = true;
    bool m_replacing = false;
};
