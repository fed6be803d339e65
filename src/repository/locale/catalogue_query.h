#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// One catalogue list as the screens show it: the active account's rows of a table that
// match a condition, in row order. Lists are read a page at a time (keyed on the row id,
// so a page costs the same at row 60,000 as at row 0) instead of being read whole into the
// interface. They are not counted: the count of a name search is a scan of every row
// (~100 ms on 150,000 movies, against a few ms for the first page), and one row read
// beyond a page tells whether another follows.
//
// A ranked list ("the 50 latest") is the exception: rows in `orderBy` order, at most
// `limit` of them, read as one page.
struct CatalogueQuery
{
    CatalogueQuery(QString table_ = {}, QString where_ = {}, QVariantList args_ = {}, QString orderBy_ = {},
                   int limit_ = 0)
        : table(std::move(table_))
        , where(std::move(where_))
        , args(std::move(args_))
        , orderBy(std::move(orderBy_))
        , limit(limit_)
    {}

    QString table; // "lives", "channels" or "categories"
    QString where; // appended to "account_name = ?"; values bound from `args`
    QVariantList args;
    QString orderBy; // empty: row order, paged
    int limit; // of a ranked list
    // The columns a list row holds, when a screen shows only a few of them (a grid of
    // 150,000 tiles holds their names and pictures, not their plots); empty: every column.
    // The row id is always read.
    QStringList columns;

    bool ranked() const { return !orderBy.isEmpty(); }

    bool operator==(const CatalogueQuery &) const = default;

    // The column names of the table, which are also the fields a list row exposes.
    QStringList fields() const;
};

// Up to `limit` rows whose id is above `afterId`, in id order, with the query's columns;
// empty on failure (no active account included).
QCoro::Task<QList<QVariantMap>> readCataloguePage(CatalogueQuery query, qlonglong afterId, int limit);

// One column of every row the query lists, in list order, as text (NULL reads as ""); empty
// on failure. `column` is a column name of the table, never outside input.
QCoro::Task<QStringList> readCatalogueColumn(CatalogueQuery query, QString column);
