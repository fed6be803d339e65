/*
 * Checks WatchingModel against the row shape the database hands back. fromJson reads a row map
 * with strict types, and toMap writes the same keys in a fixed order. A wrong or missing value is
 * rejected with its key named through rejectedKey, and rejects starts from the valid row below and
 * spoils one key per table row.
 */
#include "models/record_fixtures.h"
#include "repository/models/watching.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A `watching` row as the database hands it back (REAL columns holding whole numbers come
// back as integers).
QVariantMap watchingRow()
{
    // The id is text even though it holds digits, and "NULL" in image is plain text, not a missing
    // value.
    return {
        {"id", u"4294967297"_s},
        {"account_name", u"home"_s},
        {"url", u"http://panel.example:8080/series/5001.mkv"_s},
        {"title", u"S1E1"_s},
        {"image", u"NULL"_s},
        {"type_vod", qlonglong(1)},
        {"duration", qlonglong(3300)},
        {"slideValue", 1234.5},
    };
}

} // namespace

class TestWatchingModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsRow();
    void roundTrip_data();
    void roundTrip();
    void rejects_data();
    void rejects();
};

void TestWatchingModel::readsRow()
{
    const WatchingModel watching = WatchingModel::fromJson(watchingRow());
    QCOMPARE(watching.id, u"4294967297"_s);
    // type_vod 1 reads as TypeVOD::serie, and the integer duration 3300 reads as the real 3300.0.
    QCOMPARE(watching.type, TypeVOD::serie);
    QCOMPARE(watching.duration, 3300.0);
    QCOMPARE(watching.slideValue, 1234.5);
    QCOMPARE(watching.image, u"NULL"_s);
    QCOMPARE(watching.accountName, u"home"_s);
}

void TestWatchingModel::roundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("slideValue");

    // 0 and 1 are the two accepted types. Fractional durations and positions must survive toMap
    // and fromJson unchanged.
    QTest::newRow("movie") << 0 << 7260.25 << 0.0;
    QTest::newRow("episode") << 1 << 3300.0 << 3299.999;
}

void TestWatchingModel::roundTrip()
{
    QFETCH(int, type);
    QFETCH(double, duration);
    QFETCH(double, slideValue);

    // The fields are given in the order toMap writes its keys: id, url, title, image, type,
    // duration, slideValue, account name.
    const WatchingModel watching{u"881"_s,      u"http://panel.example:8080/movie/881.mkv"_s,
                                 u"Dune"_s,     u"http://img.example/d.png"_s,
                                 TypeVOD(type), duration,
                                 slideValue,    u"home"_s};
    const RowMap row = watching.toMap();
    QCOMPARE(row.keys(),
             (QStringList{"id", "url", "title", "image", "type_vod", "duration", "slideValue", "account_name"}));
    QCOMPARE(row.value("type_vod").toInt(), type);
    QVERIFY(WatchingModel::fromJson(row.toVariantMap()) == watching);
}

void TestWatchingModel::rejects_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value"); // an invalid value removes the key

    // Text fields refuse numbers, a missing value, JSON null and lists. type_vod must be the
    // integer 0 or 1, so 2, "1" and 1.0 are refused. duration refuses a text of digits, and a
    // missing slideValue is refused too.
    QTest::newRow("id as number") << u"id"_s << QVariant(qlonglong(881));
    QTest::newRow("url NULL") << u"url"_s << QVariant();
    QTest::newRow("title JSON null") << u"title"_s << QVariant::fromValue(nullptr);
    QTest::newRow("image as list") << u"image"_s << QVariant(QVariantList{});
    QTest::newRow("account missing") << u"account_name"_s << QVariant();
    QTest::newRow("type out of range") << u"type_vod"_s << QVariant(qlonglong(2));
    QTest::newRow("type as text") << u"type_vod"_s << QVariant(u"1"_s);
    QTest::newRow("type as real") << u"type_vod"_s << QVariant(1.0);
    QTest::newRow("duration as text") << u"duration"_s << QVariant(u"3300"_s);
    QTest::newRow("position missing") << u"slideValue"_s << QVariant();
}

void TestWatchingModel::rejects()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);

    QVariantMap row = watchingRow();
    // An invalid value stands for a missing column, so the key is removed instead of inserted.
    if (value.isValid())
        row.insert(key, value);
    else
        row.remove(key);
    QCOMPARE(rejectedKey([&] { WatchingModel::fromJson(row); }), key);
}

QTEST_GUILESS_MAIN(TestWatchingModel)
#include "tst_watching_model.moc"
