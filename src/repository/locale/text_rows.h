#pragma once

#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Rows of text cells, each a UTF-8 text or NULL, held in one buffer: what a catalogue
// download hands to the database thread for each piece of the body, without a map, a
// record and a row object per item.
class TextRows
{
public:
    explicit TextRows(QStringList columns = {})
        : m_columns(std::move(columns))
    {}

    const QStringList &columns() const { return m_columns; }
    int rows() const { return m_columns.isEmpty() ? 0 : int(m_cells.size() / std::size_t(m_columns.size())); }
    bool isEmpty() const { return m_cells.empty(); }

    // A cell: where its text lies in the buffer, or NULL.
    struct Cell
    {
        std::uint32_t offset = 0;
        std::int32_t length = kNull;
    };
    static constexpr std::int32_t kNull = -1;

    // Puts the text in the buffer; the cell that refers to it goes into a row later.
    Cell store(std::string_view text)
    {
        const Cell cell{std::uint32_t(m_text.size()), std::int32_t(text.size())};
        m_text.append(text);
        return cell;
    }
    // One row: a cell per column, in column order.
    void addRow(const std::vector<Cell> &cells) { m_cells.insert(m_cells.end(), cells.begin(), cells.end()); }

    bool isNull(int row, int column) const { return cell(row, column).length == kNull; }
    std::string_view text(int row, int column) const
    {
        const Cell &at = cell(row, column);
        return at.length == kNull ? std::string_view() : std::string_view(m_text).substr(at.offset, at.length);
    }

private:
    const Cell &cell(int row, int column) const { return m_cells[std::size_t(row) * m_columns.size() + column]; }

    QStringList m_columns;
    std::string m_text;
    std::vector<Cell> m_cells;
};
