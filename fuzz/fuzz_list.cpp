// A full content list: the streaming reader, fed in pieces whose size the input picks, and
// each item read as the record of the list (the first byte picks the kind). The rows that
// a download builds straight from the reader's events must be the records' rows: any
// difference aborts.
#include "repository/api/catalogue_rows.h"
#include "repository/api/json_list_reader.h"
#include "repository/models/category.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"
#include "repository/models/record_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// One kind's rows, built both ways.
struct Rows
{
    CatalogueRows::RowOf rowOf;
    CatalogueRows quick;
};

template<typename Record>
Rows rowsOf()
{
    const CatalogueRows::RowOf rowOf = [](const QVariantMap &item) {
        RowMap row = Record::fromJson(item).toJson();
        row.insert(QStringLiteral("account_name"), QStringLiteral("fuzz"));
        return row;
    };
    return {rowOf, CatalogueRows(rowOf({}), rowOf)};
}

// Aborts when the two rows of the item differ.
void compareRows(Rows &rows, const QVariantMap &item, const char *text, std::size_t size)
{
    const RowMap expected = rows.rowOf(item);
    rows.quick.add(text, size);
    const TextRows built = rows.quick.take();
    for (int column = 0; column < built.columns().size(); ++column) {
        const QVariant value = expected.values().at(column);
        const bool null = !value.isValid() || value.isNull();
        const std::string_view cell = built.text(0, column);
        if (built.columns().at(column) != expected.keys().at(column) || null != built.isNull(0, column)
            || (!null && value.toString().toUtf8() != QByteArray(cell.data(), qsizetype(cell.size()))))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int kind = data[0] % 4;
    const std::size_t piece = 1 + data[1] % 64;
    const char *body = reinterpret_cast<const char *>(data + 2);
    const std::size_t length = size - 2;
    static Rows lives = rowsOf<ChannelLive>();
    static Rows movies = rowsOf<ChannelMovie>();
    static Rows series = rowsOf<ChannelSerie>();
    const JsonListReader::OnItemText onItem = [kind](const char *text, std::size_t textSize) {
        const QVariantMap item = JsonListReader::readObject(text, textSize);
        try {
            switch (kind) {
            case 0:
                compareRows(lives, item, text, textSize);
                break;
            case 1:
                compareRows(movies, item, text, textSize);
                break;
            case 2:
                compareRows(series, item, text, textSize);
                break;
            default:
                CategoryModel::fromJson(item).toJson();
            }
        } catch (const RecordFormatError &) {}
    };
    JsonListReader reader;
    try {
        for (std::size_t at = 0; at < length; at += piece)
            reader.feedTexts(body + at, std::min(piece, length - at), onItem);
        reader.finish();
    } catch (const JsonListError &) {}
    return 0;
}
