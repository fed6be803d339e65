#pragma once

#include "repository/locale/text_rows.h"
#include "repository/models/row_map.h"

#include <QVariantMap>

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// Turns the items of a panel's content list into the rows a download stores, straight from
// the JSON reader's events into text cells: no map, record and row object per item, which
// cost the download more than the parsing itself.
//
// The rows are the ones the records would give: a column that is NULL in the row of an
// empty record takes the item's field of the same name as the records read it (its text
// form; an empty text, null or a missing field is NULL); every other column (the account,
// the kind spelled one way) holds the empty record's value in every row. An item with a
// list or an object where a field belongs is the rare exception: it goes through its record.
class CatalogueRows
{
public:
    using RowOf = std::function<RowMap(const QVariantMap &item)>;

    // `blank`: the row of an empty record. `rowOf`: an item's row through its record.
    CatalogueRows(const RowMap &blank, RowOf rowOf);

    // Adds the row of one item, the text of one JSON object; throws JsonListError when it
    // is not one.
    void add(const char *item, std::size_t size);
    // The rows added since the last call.
    TextRows take();

    class Handler; // the reader's events of one item

private:
    int columnOf(std::string_view key, int position);
    void addThroughRecord(const char *item, std::size_t size);

    QStringList m_columns;
    std::vector<std::string> m_fixed; // per column: its value in every row, or empty
    std::vector<bool> m_isFixed;
    std::unordered_map<std::string, int> m_fieldColumns; // item key -> column it fills
    std::vector<std::pair<std::string, int>> m_lastOrder; // the keys of the last item, in order
    RowOf m_rowOf;
    TextRows m_rows;
    std::vector<TextRows::Cell> m_cells; // the row being read
};
