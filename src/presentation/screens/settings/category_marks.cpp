/*
 * A settings list model of one kind of categories (0 lives, 1 movies, 2 series), narrowed by a
 * lowercase name search, each row marked either hidden (mark "hide") or under parental control
 * (any other mark). Each setter and every CatyBloc state change call refresh, which resets the
 * model only when the row ids differ. toggle sends the flipped value to CatyBloc and the row
 * changes when the bloc's new state arrives.
 */
#include "category_marks.h"

#include "logic/blocs/caty_bloc.h"

namespace {

// Indexed by m_kind, so its order must match the 0, 1, 2 choice in categoriesOfKind.
const QString kTypes[] = {QStringLiteral("lives"), QStringLiteral("movies"), QStringLiteral("series")};

} // namespace

CategoryMarks::CategoryMarks(QObject *parent)
    : QAbstractListModel(parent)
{
    connect(CatyBloc::instance(), &CatyBloc::stateChanged, this, &CategoryMarks::refresh);
    refresh();
}

void CategoryMarks::setMark(const QString &mark)
{
    if (mark == m_mark)
        return;
    m_mark = mark;
    Q_EMIT markChanged();
    refresh();
}

void CategoryMarks::setKind(int kind)
{
    // Kinds outside 0 to 2 are ignored, which keeps the kTypes index in range.
    if (kind == m_kind || kind < 0 || kind > 2)
        return;
    m_kind = kind;
    Q_EMIT kindChanged();
    refresh();
}

void CategoryMarks::setQuery(const QString &query)
{
    // The query is stored lowercased, so "News" after "news" changes nothing and does not refresh.
    const QString lower = query.toLower();
    if (lower == m_query)
        return;
    m_query = lower;
    Q_EMIT queryChanged();
    refresh();
}

bool CategoryMarks::isMarked(const CategoryModel &category) const
{
    const QString &value = m_mark == QLatin1String("hide") ? category.is_hide : category.parental_control;
    // Only the text "1" counts as marked; any other value reads as unmarked.
    return value == QLatin1String("1");
}

QList<CategoryModel> CategoryMarks::categoriesOfKind() const
{
    const CatyState &state = CatyBloc::instance()->state();
    const QList<CategoryModel> &all = m_kind == 0 ? state.lives : m_kind == 1 ? state.movies : state.series;
    if (m_query.isEmpty())
        return all;
    QList<CategoryModel> found;
    for (const CategoryModel &category : all) {
        if (category.category_name.toLower().contains(m_query))
            found.append(category);
    }
    return found;
}

void CategoryMarks::refresh()
{
    QList<CategoryModel> next = categoriesOfKind();
    // Compares ids only, and lengths must match: when the same three categories come back with one
    // mark flipped, the rows are updated in place instead of reset.
    const bool sameRows = std::equal(next.begin(), next.end(), m_shown.begin(), m_shown.end(),
                                     [](const CategoryModel &a, const CategoryModel &b) { return a.id == b.id; });
    if (sameRows) {
        m_shown = std::move(next);
        if (!m_shown.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_shown.size()) - 1), {MarkedRole, NameRole});
        return;
    }
    beginResetModel();
    m_shown = std::move(next);
    endResetModel();
    // The count can change only on a reset, so only this path announces it.
    Q_EMIT countChanged();
}

void CategoryMarks::toggle(int row)
{
    // A category without an id cannot be named in the event, so its row does nothing.
    if (row < 0 || row >= m_shown.size() || !m_shown[row].id)
        return;
    const CategoryModel &category = m_shown[row];
    const QString id = QString::number(*category.id);
    // Sends the opposite of the current mark; the shown value stays until the bloc's state comes
    // back.
    const QString value = isMarked(category) ? QStringLiteral("0") : QStringLiteral("1");
    if (m_mark == QLatin1String("hide"))
        CatyBloc::instance()->add(UpdateHideCatyEvent{id, kTypes[m_kind], value});
    else
        CatyBloc::instance()->add(UpdateParentalEvent{id, kTypes[m_kind], value});
}

int CategoryMarks::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant CategoryMarks::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const CategoryModel &category = m_shown[index.row()];
    switch (role) {
    case NameRole:
        return category.category_name;
    case NumberRole:
        // Numbered by position in the filtered list, so numbers shift as the search changes.
        return index.row() + 1;
    case MarkedRole:
        return isMarked(category);
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoryMarks::roleNames() const
{
    return {{NameRole, "name"}, {NumberRole, "number"}, {MarkedRole, "marked"}};
}
