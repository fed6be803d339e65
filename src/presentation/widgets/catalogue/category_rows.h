#pragma once

#include "repository/models/category.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The rows of a catalogue screen's category column: its fixed rows (the category filter or
// the row that opens it, then "all", "recent_view"... as the screen has them), then the
// categories as listed. Hidden categories take no row; while a filter text is set, only
// categories whose name contains it (case aside) are listed. A category's number is its
// place among the listed ones.
class CategoryRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The catalogue screens' controllers make it.")

public:
    enum Kind { SearchRow, AllRow, RecentRow, RecentlyAddedRow, FavouriteRow, CategoryRow };
    Q_ENUM(Kind)
    enum Role {
        KindRole = Qt::UserRole + 1,
        NameRole, // category_name; empty for the fixed rows
        NumberRole, // from 1 for categories; 0 for the fixed rows
        LockedRole,
        CategoryIdRole,
    };

    // The fixed rows in their order; the first one is the filter's.
    explicit CategoryRows(QList<Kind> fixedRows, QObject *parent = nullptr);

    void setCategories(const QList<CategoryModel> &categories);
    // Lower-cased by the caller; empty lists every category.
    void setFilter(const QString &lowerCaseText);

    int fixedRows() const { return int(m_fixed.size()); }
    Kind kindOf(int row) const { return row < fixedRows() ? m_fixed.at(row) : CategoryRow; }
    // The category of a row, nothing for the fixed rows and out of range.
    std::optional<CategoryModel> categoryAt(int row) const;
    std::optional<CategoryModel> categoryById(const QString &categoryId) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void rebuild();

    const QList<Kind> m_fixed;
    QList<CategoryModel> m_all;
    QList<CategoryModel> m_listed;
    QString m_filter;
};
