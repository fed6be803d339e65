/*
 * Keeps every category given by setCategories together with a filter text, and rebuild derives the
 * listed subset from them. Fixed rows take rows 0 to fixedRows() - 1, and the listed categories
 * follow. rebuild tells views about the change in the smallest form it can find: a data change
 * when the same ids remain, or else a removal followed by an insertion. Row-based lookups subtract
 * the fixed rows to index into the listed categories.
 */
#include "presentation/widgets/catalogue/category_rows.h"

#include <algorithm>

CategoryRows::CategoryRows(QList<Kind> fixedRows, QObject *parent)
    : QAbstractListModel(parent)
    , m_fixed(std::move(fixedRows))
{}

void CategoryRows::setCategories(const QList<CategoryModel> &categories)
{
    m_all = categories;
    rebuild();
}

void CategoryRows::setFilter(const QString &lowerCaseText)
{
    // An unchanged filter returns early, skipping a rebuild and the dataChanged it would emit.
    if (lowerCaseText == m_filter)
        return;
    m_filter = lowerCaseText;
    rebuild();
}

namespace {
bool sameCategories(const QList<CategoryModel> &a, const QList<CategoryModel> &b)
{
    // Only ids are compared, in order, and lists of different lengths are unequal. A renamed
    // category under the same id therefore counts as the same and is updated in place.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const CategoryModel &x, const CategoryModel &y) { return x.category_id == y.category_id; });
}
} // namespace

// The fixed rows stay as they are (the open filter keeps its text and the focus while the
// categories under it change). The same categories read again (a mark changed, the list
// refreshed) are updated in place, so that the row holding the focus keeps it.
void CategoryRows::rebuild()
{
    QList<CategoryModel> listed;
    for (const CategoryModel &category : std::as_const(m_all)) {
        // A category with is_hide "1" is never listed. The name is lower-cased to match the
        // lower-cased filter text.
        if (category.is_hide == QLatin1String("1"))
            continue;
        if (!m_filter.isEmpty() && !category.category_name.toLower().contains(m_filter))
            continue;
        listed.append(category);
    }
    if (sameCategories(listed, m_listed)) {
        m_listed = std::move(listed);
        if (!m_listed.isEmpty())
            Q_EMIT dataChanged(index(fixedRows()), index(fixedRows() + int(m_listed.size()) - 1));
        return;
    }
    // Example: with 3 fixed rows and 10 listed, rows 3..12 are removed, and then the new list is
    // inserted from row 3.
    if (!m_listed.isEmpty()) {
        beginRemoveRows({}, fixedRows(), fixedRows() + int(m_listed.size()) - 1);
        m_listed.clear();
        endRemoveRows();
    }
    if (listed.isEmpty())
        return;
    beginInsertRows({}, fixedRows(), fixedRows() + int(listed.size()) - 1);
    m_listed = std::move(listed);
    endInsertRows();
}

std::optional<CategoryModel> CategoryRows::categoryAt(int row) const
{
    // Example: with 3 fixed rows, row 3 maps to the first listed category and row 2 gives nothing.
    const int at = row - fixedRows();
    if (at < 0 || at >= m_listed.size())
        return std::nullopt;
    return m_listed.at(at);
}

std::optional<CategoryModel> CategoryRows::categoryById(const QString &categoryId) const
{
    // Only listed categories are searched, so a hidden or filtered-out id is not found.
    for (const CategoryModel &category : m_listed) {
        if (category.category_id == categoryId)
            return category;
    }
    return std::nullopt;
}

int CategoryRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : fixedRows() + int(m_listed.size());
}

QVariant CategoryRows::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const std::optional<CategoryModel> category = categoryAt(row);
    switch (role) {
    case KindRole:
        return int(kindOf(row));
    case NameRole:
        return category ? category->category_name : QString();
    case NumberRole:
        // Example: row 5 with 3 fixed rows has number 3.
        return category ? row - fixedRows() + 1 : 0;
    case LockedRole:
        return category && category->parental_control == QLatin1String("1");
    case CategoryIdRole:
        return category ? category->category_id : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoryRows::roleNames() const
{
    return {{KindRole, "kind"},
            {NameRole, "name"},
            {NumberRole, "number"},
            {LockedRole, "locked"},
            {CategoryIdRole, "category_id"}};
}
