#pragma once

#include "repository/models/category.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The rows of the live TV screen's category column: the category filter (or the row that
// opens it), "all", "recent_view", "favourite", then the categories as listed. Hidden
// categories take no row; while a filter text is set, only categories whose name contains
// it (case aside) are listed. A category's number is its place among the listed ones.
class LiveCategoryRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The live TV screen's controller makes it.")

public:
    static constexpr int kFixedRows = 4;
    enum Kind { SearchRow, AllRow, RecentRow, FavouriteRow, CategoryRow };
    Q_ENUM(Kind)
    enum Role {
        KindRole = Qt::UserRole + 1,
        NameRole, // category_name; empty for the fixed rows
        NumberRole, // from 1 for categories; 0 for the fixed rows
        LockedRole,
        CategoryIdRole,
    };

    explicit LiveCategoryRows(QObject *parent = nullptr);

    void setCategories(const QList<CategoryModel> &categories);
    // Lower-cased by the caller; empty lists every category.
    void setFilter(const QString &lowerCaseText);

    static Kind kindOf(int row) { return row < kFixedRows ? Kind(row) : CategoryRow; }
    // The category of a row, nothing for the fixed rows and out of range.
    std::optional<CategoryModel> categoryAt(int row) const;
    std::optional<CategoryModel> categoryById(const QString &categoryId) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void rebuild();

    QList<CategoryModel> m_all;
    QList<CategoryModel> m_listed;
    QString m_filter;
};
