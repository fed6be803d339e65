/*
 * Drives a category column and a poster grid over the "channels" table. The category rows follow
 * one list of the CatyBloc state, chosen through a member pointer. Subclasses supply the queries
 * for fixed rows, categories and names, and every grid query is narrowed to the tile columns.
 * Choosing a row sets the selection and then the grid's query. Opening a tile reads the full
 * record by its id before pushing the details route.
 */
#include "presentation/widgets/catalogue/poster_grid_controller.h"

#include "main/routes.h"

#include <QPointer>

namespace {
// What a tile shows and the keys that name its item: a grid of 150,000 holds no plots.
const QStringList kTileColumns{QStringLiteral("name"), QStringLiteral("stream_id"), QStringLiteral("series_id"),
                               QStringLiteral("stream_icon"), QStringLiteral("cover")};

CatalogueQuery ofTiles(CatalogueQuery query)
{
    // Replaces any column list the subclass query had. With columns set, the model puts "id" in
    // front, and openItem relies on that.
    query.columns = kTileColumns;
    return query;
}
} // namespace

PosterGridController::PosterGridController(QList<CategoryRows::Kind> fixedRows,
                                           QList<CategoryModel> CatyState::*categories, QString detailsRoute,
                                           QObject *parent)
    : QObject(parent)
    , m_categories(std::move(fixedRows))
    , m_items(QStringLiteral("channels"))
    , m_categoriesOfState(categories)
    , m_detailsRoute(std::move(detailsRoute))
{
    CatyBloc *state = CatyBloc::instance();
    // The categories are read once here and again on every state change. Unchanged ids are updated
    // in place by CategoryRows.
    m_categories.setCategories(state->state().*m_categoriesOfState);
    connect(state, &CatyBloc::stateChanged, this,
            [this, state] { m_categories.setCategories(state->state().*m_categoriesOfState); });
    // listShown only goes from false to true. The first page of any query, even an empty one, sets
    // it.
    connect(&m_items, &CatalogueListModel::firstPageLoaded, this, [this] {
        if (m_listShown)
            return;
        m_listShown = true;
        Q_EMIT listShownChanged();
    });
}

void PosterGridController::setCategoriesFocused(bool focused)
{
    if (m_categoriesFocused == focused)
        return;
    m_categoriesFocused = focused;
    Q_EMIT categoriesFocusedChanged();
}

void PosterGridController::start()
{
    // Without categories nothing is chosen, so no query runs and listShown stays false.
    if ((CatyBloc::instance()->state().*m_categoriesOfState).isEmpty())
        return;
    setSelection(1, QString());
    m_items.setQuery(ofTiles(entryQuery(m_categories.kindOf(1))));
}

void PosterGridController::chooseCategoryRow(int row)
{
    if (row < 0 || row >= m_categories.rowCount())
        return;
    const CategoryRows::Kind kind = m_categories.kindOf(row);
    // The filter row only opens the filter; the selection and the grid stay as they were.
    if (kind == CategoryRows::SearchRow) {
        if (!m_filterOpen) {
            m_filterOpen = true;
            Q_EMIT filterOpenChanged();
        }
        return;
    }
    if (kind != CategoryRows::CategoryRow) {
        setSelection(row, QString());
        m_items.setQuery(ofTiles(entryQuery(kind)));
        return;
    }
    // The row is in range and past the fixed rows, so categoryAt holds a category here.
    const std::optional<CategoryModel> category = m_categories.categoryAt(row);
    // Locked categories stop here. openCategory itself does no lock check and is reached
    // afterwards from the dialog.
    if (category->parental_control == QLatin1String("1")) {
        Q_EMIT parentalCodeNeeded(category->category_id);
        return;
    }
    openCategory(category->category_id);
}

void PosterGridController::openCategory(const QString &categoryId)
{
    // An id that is no longer listed, because it is hidden or filtered out, is ignored.
    if (!m_categories.categoryById(categoryId))
        return;
    setCategoriesFocused(true);
    setSelection(-1, categoryId);
    m_items.setQuery(ofTiles(categoryQuery(categoryId)));
}

void PosterGridController::setFilterText(const QString &text)
{
    m_categories.setFilter(text.toLower());
}

void PosterGridController::closeFilter()
{
    m_categories.setFilter(QString());
    if (m_filterOpen) {
        m_filterOpen = false;
        Q_EMIT filterOpenChanged();
    }
}

void PosterGridController::search(const QString &text)
{
    if (text.isEmpty()) {
        m_items.setQuery(ofTiles(entryQuery(CategoryRows::AllRow)));
        return;
    }
    // Entry 0 is the filter's row, which marks a search result rather than a fixed row or a
    // category.
    setSelection(0, QString());
    setCategoriesFocused(false);
    m_items.setQuery(ofTiles(nameQuery(text)));
}

void PosterGridController::openItem(int index)
{
    const QVariantMap item = m_items.get(index);
    // get returns an empty map for an index out of range, and then nothing opens.
    if (!item.isEmpty())
        openDetails(item.value(QStringLiteral("id")).toLongLong());
}

QCoro::Task<> PosterGridController::openDetails(qlonglong id)
{
    // A second press while the record is read would push a second details page.
    if (m_openingItem)
        co_return;
    m_openingItem = true;
    QPointer self(this);
    // The details screen gets the whole record, read when its tile is opened; nothing opens
    // if the grid's screen has closed meanwhile.
    const CatalogueQuery byId{m_items.query().table, QStringLiteral(" AND id = ?"), {id}};
    // The id condition is appended to the table's query with the id bound, and at most one row is
    // read.
    const QList<QVariantMap> rows = co_await readCataloguePage(byId, 0, 1);
    if (!self)
        co_return;
    // The flag is cleared even when no row came back, so a later press can try again.
    m_openingItem = false;
    if (!rows.isEmpty())
        AppRouter::instance()->push(m_detailsRoute, rows.constFirst());
}

void PosterGridController::setSelection(int entry, const QString &categoryId)
{
    // The selection signal is emitted only when the entry or the id actually changes.
    if (entry == m_selectedEntry && categoryId == m_selectedCategoryId)
        return;
    m_selectedEntry = entry;
    m_selectedCategoryId = categoryId;
    Q_EMIT selectionChanged();
}
