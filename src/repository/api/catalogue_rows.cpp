/*
 * Builds the stored rows of a content list item by item: `add` hands one object's text to a
 * rapidjson event reader whose Handler writes each top-level field into the cell of the column
 * with the same name, then appends the row to the rows that `take` later hands over. Which columns
 * exist comes from the empty record's row: a column whose value there is not null is fixed and
 * copied into every row, and the others are filled from fields. When a wanted field holds a list
 * or an object, the cells gathered so far are dropped and the row is rebuilt through `rowOf`
 * instead.
 */
#include "repository/api/catalogue_rows.h"

#include "repository/api/json_list_reader.h"

#include <QLocale>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// True when no byte has its top bit set, so the text can be stored as it is without the QString
// round trip; an empty text counts as ASCII.
bool isAscii(const char *text, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

// Fills the cells of the item's fields from the reader's events. Only the item's own
// fields count (depth 1); a list or an object under a field that fills a column sends the
// item through its record instead.
class CatalogueRows::Handler
{
public:
    Handler(CatalogueRows &rows, std::vector<TextRows::Cell> &cells)
        : m_rows(rows)
        , m_cells(cells)
    {}

    bool throughRecord() const { return m_throughRecord; }

    bool Null() { return put(TextRows::Cell()); }
    bool Bool(bool value) { return putText(value ? "true" : "false"); }
    bool Int(int value) { return putInteger(value); }
    bool Uint(unsigned value) { return putInteger(value); }
    bool Int64(int64_t value) { return putInteger(value); }
    bool Uint64(uint64_t value)
    {
        // Beyond qint64 the records keep the number as a double, as Qt does.
        if (value > uint64_t(std::numeric_limits<qint64>::max()))
            return putDouble(double(value));
        return putInteger(value);
    }
    // For example 3.0 is stored as "3" and 2.5 as "2.5". The upper bound is exclusive because 2^63
    // itself exceeds qint64's maximum of 2^63-1, so it falls through to putDouble.
    bool Double(double value)
    {
        // A whole number that fits qint64 reads as an integer however it was written.
        constexpr double kBound = 9223372036854775808.0; // 2^63
        if (value >= -kBound && value < kBound && std::trunc(value) == value)
            return putInteger(qint64(value));
        return putDouble(value);
    }
    bool RawNumber(const char *text, rapidjson::SizeType length, bool) { return handOnJsonNumber(*this, text, length); }
    bool String(const char *text, rapidjson::SizeType length, bool)
    {
        if (!wanted())
            return true;
        if (length == 0)
            return put(TextRows::Cell()); // an empty text counts as missing
        if (isAscii(text, length))
            return putText(std::string_view(text, length));
        // What the records store: the text through QString, so that a broken UTF-8
        // sequence is replaced the same way.
        const QByteArray utf8 = QString::fromUtf8(text, qsizetype(length)).toUtf8();
        return putText(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    }
    // Keys inside nested values are ignored. m_keys counts only the item's own keys, so their
    // position is what columnOf compares against the previous item.
    bool Key(const char *text, rapidjson::SizeType length, bool)
    {
        if (m_depth == 1)
            m_column = m_rows.columnOf(std::string_view(text, length), m_keys++);
        return true;
    }
    bool StartObject() { return open(); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    bool wanted() const { return m_depth == 1 && m_column >= 0; }
    // The item's own opening brace arrives at depth 0, where wanted() is false. Only a container
    // opened after a depth-1 key that maps to a column marks the item.
    bool open()
    {
        if (wanted())
            m_throughRecord = true;
        ++m_depth;
        return true;
    }
    bool close()
    {
        --m_depth;
        return true;
    }
    // A value whose key maps to no column is dropped. If a key appears twice, the later value
    // overwrites the earlier one.
    bool put(TextRows::Cell cell)
    {
        if (wanted())
            m_cells[std::size_t(m_column)] = cell;
        return true;
    }
    bool putText(std::string_view text) { return wanted() ? put(m_rows.m_rows.store(text)) : true; }
    template<typename Integer>
    bool putInteger(Integer value)
    {
        if (!wanted())
            return true;
        // 24 bytes hold any 64-bit integer: the longest is the minimum, at 20 characters with its
        // sign.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        return putText(std::string_view(digits, std::size_t(end - digits)));
    }
    bool putDouble(double value)
    {
        if (!wanted())
            return true;
        // The records' text form of a number (textForm).
        const QByteArray text = QString::number(value, 'g', QLocale::FloatingPointShortest).toUtf8();
        return putText(std::string_view(text.constData(), std::size_t(text.size())));
    }

    CatalogueRows &m_rows;
    std::vector<TextRows::Cell> &m_cells;
    int m_depth = 0;
    int m_column = -1;
    int m_keys = 0;
    bool m_throughRecord = false;
};

// m_rows is built from m_columns, which is declared before it and so is already filled. Only
// non-fixed columns go into m_fieldColumns, so no field of an item can reach a fixed column.
CatalogueRows::CatalogueRows(const RowMap &blank, RowOf rowOf)
    : m_columns(blank.keys())
    , m_rowOf(std::move(rowOf))
    , m_rows(m_columns)
{
    for (int column = 0; column < m_columns.size(); ++column) {
        const QVariant value = blank.values().at(column);
        const bool fixed = value.isValid() && !value.isNull();
        m_isFixed.push_back(fixed);
        m_fixed.push_back(fixed ? value.toString().toStdString() : std::string());
        if (!fixed)
            m_fieldColumns.emplace(m_columns.at(column).toStdString(), column);
    }
}

// For example, if "name" was the first key of the last item and mapped to column 2, a first key
// "name" returns 2 without a hash lookup. Any other key is looked up and replaces that cached
// entry. Unknown keys are cached as -1.
int CatalogueRows::columnOf(std::string_view key, int position)
{
    // Panels send the fields of every item in the same order: one comparison per key.
    const std::size_t at = std::size_t(position);
    if (at < m_lastOrder.size() && m_lastOrder[at].first == key)
        return m_lastOrder[at].second;
    const auto found = m_fieldColumns.find(std::string(key));
    const int column = found == m_fieldColumns.end() ? -1 : found->second;
    if (at >= m_lastOrder.size())
        m_lastOrder.resize(at + 1);
    m_lastOrder[at] = {std::string(key), column};
    return column;
}

void CatalogueRows::add(const char *item, std::size_t size)
{
    // Every cell starts as NULL, so a field the item lacks leaves its column NULL.
    m_cells.assign(std::size_t(m_columns.size()), TextRows::Cell());
    Handler handler(*this, m_cells);
    rapidjson::MemoryStream input(item, size);
    rapidjson::Reader reader;
    // Numbers as their text, converted by handOnJsonNumber().
    const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(input, handler);
    if (result.IsError()) {
        throw JsonListError(QStringLiteral("bad JSON at offset %1 of an item: %2")
                                .arg(result.Offset())
                                .arg(QString::fromUtf8(rapidjson::GetParseError_En(result.Code())))
                                .toStdString());
    }
    if (handler.throughRecord()) {
        addThroughRecord(item, size);
        return;
    }
    // Fixed values are stored again for every row, so each row owns its own text.
    for (std::size_t column = 0; column < m_cells.size(); ++column) {
        if (m_isFixed[column])
            m_cells[column] = m_rows.store(m_fixed[column]);
    }
    m_rows.addRow(m_cells);
}

void CatalogueRows::addThroughRecord(const char *item, std::size_t size)
{
    // Here the fixed columns take whatever the record's row holds. Invalid or null values become
    // NULL cells, and every other value is stored as its text in UTF-8.
    const RowMap row = m_rowOf(JsonListReader::readObject(item, size));
    for (int column = 0; column < m_columns.size(); ++column) {
        const QVariant value = row.value(m_columns.at(column));
        if (!value.isValid() || value.isNull()) {
            m_cells[std::size_t(column)] = TextRows::Cell();
        } else {
            const QByteArray utf8 = value.toString().toUtf8();
            m_cells[std::size_t(column)] = m_rows.store(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        }
    }
    m_rows.addRow(m_cells);
}

TextRows CatalogueRows::take()
{
    // The columns are kept while the rows are emptied, so later adds start a fresh batch.
    // m_lastOrder is not cleared and keeps serving the next pieces.
    TextRows rows(m_columns);
    std::swap(rows, m_rows);
    return rows;
}
