/*
 * Tests that CatalogueRows, fed the raw text of one JSON item at a time through add(), builds the
 * same row that the record path builds. That record path parses the item with
 * JsonListReader::readObject, turns it into the kind's record and calls the locale's rowOf. Each
 * kind's CatalogueRows gets a blank row, whose keys fix the column order take() must report, and
 * the record-based builder. Every item is added twice, so take() must return two equal rows and
 * then nothing. Malformed items must throw JsonListError and leave no row behind.
 */
#include "repository/api/catalogue_rows.h"
#include "repository/api/json_list_reader.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/movies_locale.h"
#include "repository/locale/serie_locale.h"

#include <QTest>

namespace {
// Both paths build their rows with this account name, so the account column always agrees between
// them.
const QString kAccount = QStringLiteral("main");

// The rows of one kind's items, built the quick way and the way of the records.
struct RowsOfKind
{
    // The row of a default-constructed record: only its keys matter, as the columns take() must
    // report and in that order.
    RowMap blank;
    // Handed to CatalogueRows and also used by the test to compute the expected row for the same
    // item.
    CatalogueRows::RowOf throughRecord;
};

// Binds kAccount to a locale's rowOf; the lambda holds the function pointer by value, so it
// outlives this call.
template<typename Record>
RowsOfKind rowsOf(RowMap (*rowOf)(const Record &, const QString &))
{
    return {rowOf(Record{}, kAccount),
            [rowOf](const QVariantMap &item) { return rowOf(Record::fromJson(item), kAccount); }};
}

// The cells of a row as texts, NULL as a null QString.
QStringList cellsOf(const TextRows &rows, int row)
{
    QStringList cells;
    for (int column = 0; column < rows.columns().size(); ++column) {
        const std::string_view text = rows.text(row, column);
        // NULL cells become null QStrings, the same way an invalid or null QVariant does in the
        // other overload.
        cells << (rows.isNull(row, column) ? QString() : QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    return cells;
}

QStringList cellsOf(const RowMap &row)
{
    QStringList cells;
    // Walks the values in the RowMap's own order, which the test has already tied to the taken
    // columns.
    for (const QVariant &value : row.values())
        cells << (value.isValid() && !value.isNull() ? value.toString() : QString());
    return cells;
}
} // namespace

// A catalogue row built from the reader's events is the row the item's record gives,
// whatever shape the panel sends its fields in.
class TestCatalogueRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameRowsAsTheRecords_data();
    void sameRowsAsTheRecords();
    void badItemFails();
};

void TestCatalogueRows::sameRowsAsTheRecords_data()
{
    QTest::addColumn<QByteArray>("item");
    // The items cover a typical panel item, numbers beyond integer range and in exponent form,
    // null, booleans and empty or blank texts, escapes and surrogate pairs, repeated keys, nested
    // unknown keys, arrays or objects where a text is expected, and an empty object.
    const QList<std::pair<const char *, const char *>> items{
        {"typical",
         R"({"num":1,"name":"Night River 2001","stream_type":"movie","stream_id":100001,"stream_icon":"http://x/a.jpg",)"
         R"("rating":"6.5","rating_5based":3.25,"added":"1500000000","category_id":"42","container_extension":"mkv",)"
         R"("custom_sid":"","direct_source":"","tv_archive":1,"tv_archive_duration":"7","series_id":12})"},
        {"numbers",
         R"({"stream_id":-7,"rating":4.0,"rating_5based":1e2,"added":18446744073709551615,)"
         R"("category_id":9223372036854775807,"year":0.1,"cast":-0.0,"plot":1.5e300,"genre":0e00112})"},
        {"kinds", R"({"name":null,"title":true,"year":false,"plot":"","genre":" ","director":"\u0000x"})"},
        {"text", R"({"name":"\u00c9t\u00e9 \"\u0645\u0633\u0644\u0633\u0644\" \ud83c\udfac","plot":"a\\b\/c\n"})"},
        {"kind and account given by the row", R"({"account_name":"other","stream_type":"vod","name":"x"})"},
        {"same key twice", R"({"name":"first","name":"second","stream_id":1,"stream_id":null})"},
        {"unknown keys", R"({"tags":["a",{"b":[1,2]}],"info":{"name":"inner"},"name":"outer"})"},
        {"a list where a text belongs", R"({"name":"x","cast":["Ann","Bob"],"genre":{"b":2,"a":[1.5,null]}})"},
        {"empty", "{}"},
    };
    for (const auto &[name, item] : items)
        QTest::newRow(name) << QByteArray(item);
    // Invalid UTF-8 bytes: the test only demands that both paths turn them into the same cells.
    QTest::newRow("broken UTF-8") << QByteArray("{\"name\":\"a\xff\xfe b\",\"plot\":\"\xc3\"}");
}

void TestCatalogueRows::sameRowsAsTheRecords()
{
    QFETCH(QByteArray, item);
    const QList<std::pair<const char *, RowsOfKind>> kinds{{"lives", rowsOf(&LiveLocale::rowOf)},
                                                           {"movies", rowsOf(&MoviesLocale::rowOf)},
                                                           {"series", rowsOf(&SerieLocale::rowOf)}};
    for (const auto &[kind, made] : kinds) {
        // A fresh builder for each kind, so the rows of one kind never carry over into the next.
        CatalogueRows rows(made.blank, made.throughRecord);
        rows.add(item.constData(), std::size_t(item.size()));
        // The same item twice proves that nothing read from the first item leaks into the row of
        // the second.
        rows.add(item.constData(), std::size_t(item.size()));
        const TextRows taken = rows.take();
        QCOMPARE(taken.columns(), made.blank.keys());
        QCOMPARE(taken.rows(), 2);
        // The expected row comes from the record path over the same bytes.
        const RowMap expected = made.throughRecord(
            JsonListReader::readObject(item.constData(), std::size_t(item.size())));
        QVERIFY2(cellsOf(taken, 0) == cellsOf(expected), kind);
        QVERIFY2(cellsOf(taken, 1) == cellsOf(expected), kind);
        // take() hands over the staged rows and leaves the builder empty.
        QCOMPARE(rows.take().rows(), 0);
    }
}

void TestCatalogueRows::badItemFails()
{
    const RowsOfKind movies = rowsOf(&MoviesLocale::rowOf);
    CatalogueRows rows(movies.blank, movies.throughRecord);
    // A trailing comma, text after the object, and an unclosed object: each must make add() throw.
    for (const QByteArray &item : {QByteArray(R"({"name":"x",})"), QByteArray(R"({"name":"x"} 1)"), QByteArray("{")}) {
        bool failed = false;
        try {
            rows.add(item.constData(), std::size_t(item.size()));
        } catch (const JsonListError &) {
            failed = true;
        }
        QVERIFY2(failed, item.constData());
    }
    // Items that failed staged nothing.
    QCOMPARE(rows.take().rows(), 0);
}

QTEST_GUILESS_MAIN(TestCatalogueRows)
#include "tst_catalogue_rows.moc"
