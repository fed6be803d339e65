#pragma once

#include "logic/blocs/caty_bloc.h"
#include "presentation/widgets/catalogue/catalogue_list_model.h"
#include "presentation/widgets/catalogue/category_rows.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The movies and series screens without their pixels: a category column over a grid of
// posters. Which row is marked, which list the grid shows (a page at a time), the category
// filter, locked categories, the title bar's search, and the way to a poster's details.
//
// A screen gives its fixed rows, its categories of the category state and its lists.
class PosterGridController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The movies and series screens make theirs.")
    Q_PROPERTY(QAbstractListModel *categories READ categories CONSTANT)
    Q_PROPERTY(QAbstractListModel *items READ items CONSTANT)
    Q_PROPERTY(bool categoriesFocused READ categoriesFocused WRITE setCategoriesFocused NOTIFY categoriesFocusedChanged)
    // The marked fixed row, by its row number ("all" is 1); 0 after a search; -1 while a
    // category is marked.
    Q_PROPERTY(int selectedEntry READ selectedEntry NOTIFY selectionChanged)
    // The marked category, by its category_id (empty: none).
    Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId NOTIFY selectionChanged)
    Q_PROPERTY(bool filterOpen READ filterOpen NOTIFY filterOpenChanged)
    // A request has produced a list: the grid is shown from then on.
    Q_PROPERTY(bool listShown READ listShown NOTIFY listShownChanged)

public:
    CategoryRows *categories() { return &m_categories; }
    CatalogueListModel *items() { return &m_items; }
    bool categoriesFocused() const { return m_categoriesFocused; }
    void setCategoriesFocused(bool focused);
    int selectedEntry() const { return m_selectedEntry; }
    QString selectedCategoryId() const { return m_selectedCategoryId; }
    bool filterOpen() const { return m_filterOpen; }
    bool listShown() const { return m_listShown; }

    // After the screen's first frame: with categories, "all" is chosen.
    Q_INVOKABLE void start();
    // A row of the category column activated. A locked category asks for the parental code
    // first (`parentalCodeNeeded`) and opens only through openCategory.
    Q_INVOKABLE void chooseCategoryRow(int row);
    // Opens a category that the parental code dialog let through.
    Q_INVOKABLE void openCategory(const QString &categoryId);
    Q_INVOKABLE void setFilterText(const QString &text);
    // The filter's clear action: no filter text, and the "search_1" row back.
    Q_INVOKABLE void closeFilter();
    // The title bar's search: a name lists the matching items and marks no row; "" lists
    // all of them and leaves the marks as they are.
    Q_INVOKABLE void search(const QString &text);
    // A poster activated: its details screen over this one, with the whole record read.
    Q_INVOKABLE void openItem(int index);

Q_SIGNALS:
    void categoriesFocusedChanged();
    void selectionChanged();
    void filterOpenChanged();
    void listShownChanged();
    void parentalCodeNeeded(const QString &categoryId);

protected:
    PosterGridController(QList<CategoryRows::Kind> fixedRows, QList<CategoryModel> CatyState::*categories,
                         QString detailsRoute, QObject *parent);

    // The list of a fixed row (not the filter's).
    virtual CatalogueQuery entryQuery(CategoryRows::Kind kind) const = 0;
    virtual CatalogueQuery categoryQuery(const QString &categoryId) const = 0;
    virtual CatalogueQuery nameQuery(const QString &text) const = 0;

private:
    void setSelection(int entry, const QString &categoryId);
    QCoro::Task<> openDetails(qlonglong id);

    CategoryRows m_categories;
    CatalogueListModel m_items;
    QList<CategoryModel> CatyState::*const m_categoriesOfState;
    const QString m_detailsRoute;
    bool m_categoriesFocused = true;
    int m_selectedEntry = -1;
    QString m_selectedCategoryId;
    bool m_filterOpen = false;
    bool m_listShown = false;
    bool m_openingItem = false;
};
