/*
 * Checks the catalogue records (categories, live, movie and series channels, guide entries) as
 * fromJson reads them and as toJson writes them. Each reader takes either a decoded server item or
 * a stored row map, so the tests pin how absent, null, empty and numeric values are normalised:
 * some fields become the text "null", others std::nullopt, and numbers become decimal texts.
 * rowFormKeys fixes the exact key order toJson writes, and rowFormReadsBack checks that a written
 * row reads back as an equal record. Inputs come from jsonObject or from literal QVariantMaps.
 */
#include "models/record_fixtures.h"
#include "repository/models/category.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"
#include "repository/models/epg.h"

#include <QTest>

using namespace Qt::StringLiterals;

// QtTest runs each private slot as one test function, and a slot ending in _data supplies the rows
// for the slot of the same name.
class TestCatalogueRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void categoryFromServerItem();
    void categoryFromRow();
    void liveItem();
    void movieRow();
    void serieIgnoresBackdrops();
    void guideEntry();
    void rowFormKeys_data();
    void rowFormKeys();
    void rowFormReadsBack();
};

void TestCatalogueRecords::categoryFromServerItem()
{
    // The JSON escapes in the name must arrive as the same UTF-8 text the comparison builds from
    // raw bytes.
    const CategoryModel category = CategoryModel::fromJson(
        jsonObject(R"({"category_id": "7", "category_name": "Sport \u00e9t\u00e9", "parent_id": 0})"));

    // A server item has no "id" key, so the row id stays absent instead of turning into 0 or the
    // text "null".
    QCOMPARE(category.id, std::nullopt);
    QCOMPARE(category.category_id, u"7"_s);
    QCOMPARE(category.category_name, QString::fromUtf8("Sport \xc3\xa9t\xc3\xa9"));
    // parent_id sent as the number 0 reads as the text "0", not as absent.
    QCOMPARE(category.parent_id, u"0"_s);
    // Server items carry no marks; "null" counts as neither locked nor hidden.
    QCOMPARE(category.parental_control, u"null"_s);
    QCOMPARE(category.is_hide, u"null"_s);
}

void TestCatalogueRecords::categoryFromRow()
{
    // The id is 2^32 + 1, which is above the 32-bit range, so the check fails if the reader
    // truncates it to an int.
    const QVariantMap row{
        {"id", qlonglong(4294967297)}, {"account_name", u"home"_s},  {"type", u"lives"_s},
        {"category_id", u"12"_s},      {"category_name", u"News"_s}, {"parent_id", QVariant()},
        {"parental_control", u"1"_s},  {"is_hide", u"0"_s},
    };
    // Keys with no field here, such as account_name and type, are ignored by the reader without
    // any error.
    const CategoryModel category = CategoryModel::fromJson(row);
    // For categories the row id is compared as a qlonglong, while for the live and movie records
    // it is read as text.
    QCOMPARE(category.id, qlonglong(4294967297));
    // A null QVariant reads as the text "null", the same result a missing key gives in the server
    // form.
    QCOMPARE(category.parent_id, u"null"_s);
    QCOMPARE(category.parental_control, u"1"_s);
    QCOMPARE(category.is_hide, u"0"_s);
}

void TestCatalogueRecords::liveItem()
{
    // Numbers, a null, and empty texts are mixed in the answer so that each kind of normalisation
    // is covered.
    const ChannelLive channel = ChannelLive::fromJson(jsonObject(R"({
        "num": 1, "name": "TF1 HD", "stream_type": "live", "stream_id": 4294967297,
        "stream_icon": "", "epg_channel_id": null, "added": "1700000000",
        "category_id": "3", "custom_sid": "", "tv_archive": 1, "direct_source": "",
        "tv_archive_duration": 7
    })"));

    QCOMPARE(channel.id, std::nullopt);
    QCOMPARE(channel.name, u"TF1 HD"_s);
    // stream_id is sent as a number above 32 bits and must come out as its full decimal text, so
    // it must never pass through an int.
    QCOMPARE(channel.stream_id, u"4294967297"_s);
    // Unlike the category marks, an empty text here (stream_icon, custom_sid) and a null
    // (epg_channel_id) both read as absent.
    QCOMPARE(channel.stream_icon, std::nullopt);
    QCOMPARE(channel.epg_channel_id, std::nullopt);
    QCOMPARE(channel.tv_archive, u"1"_s);
    QCOMPARE(channel.tv_archive_duration, u"7"_s);
    QCOMPARE(channel.custom_sid, std::nullopt);
    // is_favourite is missing from the server item, so it stays absent.
    QCOMPARE(channel.is_favourite, std::nullopt);

    // A live id keeps any value but an absent one, even an empty text.
    QCOMPARE(ChannelLive::fromJson({{"id", qlonglong(9)}}).id, u"9"_s);
    QCOMPARE(ChannelLive::fromJson({{"id", u""_s}}).id, u""_s);
}

void TestCatalogueRecords::movieRow()
{
    const QVariantMap row{
        {"id", qlonglong(4294967297)}, {"account_name", u"home"_s}, {"name", u"Dune"_s}, {"stream_type", u"movie"_s},
        {"stream_id", u"881"_s},       {"rating", u"7.8"_s},        {"plot", u""_s},     {"is_favourite", u"1"_s},
        {"recent_viewed", QVariant()},
    };
    const ChannelMovie movie = ChannelMovie::fromJson(row);
    // A 64-bit row id reads back as its decimal text, because movie ids are held as text.
    QCOMPARE(movie.id, u"4294967297"_s);
    QCOMPARE(movie.rating, u"7.8"_s);
    // The empty plot in the row reads as absent, in the same way as the empty texts of a live
    // item.
    QCOMPARE(movie.plot, std::nullopt);
    QCOMPARE(movie.is_favourite, u"1"_s);
    QCOMPARE(movie.recent_viewed, std::nullopt);

    // Panels send ratings as numbers as well; the empty id of a row-less item stays absent.
    const ChannelMovie item = ChannelMovie::fromJson(
        jsonObject(R"({"id": "", "rating": 7.5, "rating_5based": 3.75, "year": 2021})"));
    // An empty id text leaves the movie id absent, whereas ChannelLive keeps an empty id text as
    // it is.
    QCOMPARE(item.id, std::nullopt);
    // Number formatting: 7.5 gives "7.5", 3.75 gives "3.75", and the year 2021 gives "2021" with
    // no decimal point.
    QCOMPARE(item.rating, u"7.5"_s);
    QCOMPARE(item.rating_5based, u"3.75"_s);
    QCOMPARE(item.year, u"2021"_s);
}

void TestCatalogueRecords::serieIgnoresBackdrops()
{
    const ChannelSerie serie = ChannelSerie::fromJson(jsonObject(R"({
        "name": "Dark", "series_id": 77, "cover": "http:\/\/img.example\/dark.jpg",
        "backdrop_path": ["http:\/\/img.example\/b1.jpg"], "episode_run_time": 0, "rating": ""
    })"));
    // The answer sends one backdrop entry, but this record does not keep backdrops, so the list
    // stays empty.
    QVERIFY(serie.backdrop_path.isEmpty());
    QCOMPARE(serie.series_id, u"77"_s);
    // The escaped slashes in cover decode to plain slashes.
    QCOMPARE(serie.cover, u"http://img.example/dark.jpg"_s);
    // A zero run time is kept as "0", while the empty rating text reads as absent.
    QCOMPARE(serie.episode_run_time, u"0"_s);
    QCOMPARE(serie.rating, std::nullopt);
    // toJson writes the empty backdrop list as the text "[]" rather than as a list value.
    QCOMPARE(serie.toJson().value("backdrop_path"), QVariant(u"[]"_s));
}

void TestCatalogueRecords::guideEntry()
{
    const EpgModel entry = EpgModel::fromJson(jsonObject(R"({
        "id": "5012", "epg_id": 14, "title": "Sm91cm5hbA==", "start": "2024-05-01 20:00:00",
        "end": "2024-05-01 20:30:00", "description": "", "channel_id": "tf1.fr",
        "start_timestamp": 1714593600, "stop_timestamp": "1714595400"
    })"));
    QCOMPARE(entry.epg_id, u"14"_s);
    // The title is kept exactly as sent, and the reader does not decode it.
    QCOMPARE(entry.title, u"Sm91cm5hbA=="_s);
    // lang is missing from the answer, so it reads as the text "null".
    QCOMPARE(entry.lang, u"null"_s);
    // Unlike the channel records, an empty description stays the empty text instead of becoming
    // absent.
    QCOMPARE(entry.description, u""_s);
    // start_timestamp, sent as a number, and stop_timestamp, sent as text, both come out as the
    // same decimal text.
    QCOMPARE(entry.start_timestamp, u"1714593600"_s);
    QCOMPARE(entry.stop_timestamp, u"1714595400"_s);
}

// Bulk inserts take the column list from the first row's keys: order and names must match
// the tables exactly.
void TestCatalogueRecords::rowFormKeys_data()
{
    QTest::addColumn<QStringList>("actual");
    QTest::addColumn<QStringList>("expected");

    // An empty map is enough here, because toJson writes its keys whatever the field values are;
    // the category form leaves out id, account_name and type, which a stored row carries.
    QTest::newRow("category") << CategoryModel::fromJson({}).toJson().keys()
                              << QStringList{"category_id", "category_name", "parent_id", "parental_control",
                                             "is_hide"};
    // The live row form has no id key, so the database assigns row ids on insert.
    QTest::newRow("live") << ChannelLive::fromJson({}).toJson().keys()
                          << QStringList{"name",         "account_name",        "stream_type",
                                         "stream_id",    "stream_icon",         "epg_channel_id",
                                         "added",        "category_id",         "custom_sid",
                                         "tv_archive",   "tv_archive_duration", "direct_source",
                                         "is_favourite", "recent_viewed"};
    QTest::newRow("movie") << ChannelMovie::fromJson({}).toJson().keys()
                           << QStringList{"name",          "account_name",
                                          "title",         "year",
                                          "stream_type",   "stream_id",
                                          "stream_icon",   "rating",
                                          "rating_5based", "added",
                                          "plot",          "cast",
                                          "director",      "genre",
                                          "release_date",  "youtube_trailer",
                                          "category_id",   "container_extension",
                                          "custom_sid",    "direct_source",
                                          "is_favourite",  "recent_viewed"};
    // backdrop_path stays in the serie row form even though the reader ignores it, and toJson
    // fills it with "[]".
    QTest::newRow("serie") << ChannelSerie::fromJson({}).toJson().keys()
                           << QStringList{"name",
                                          "account_name",
                                          "title",
                                          "year",
                                          "stream_type",
                                          "series_id",
                                          "cover",
                                          "plot",
                                          "cast",
                                          "director",
                                          "genre",
                                          "release_date",
                                          "rating",
                                          "rating_5based",
                                          "backdrop_path",
                                          "youtube_trailer",
                                          "episode_run_time",
                                          "category_id",
                                          "is_favourite",
                                          "recent_viewed"};
    // Unlike the channel forms, the guide entry row form keeps id, and it also includes
    // has_archive, which the guide answer above did not send.
    QTest::newRow("guide entry")
        << EpgModel::fromJson({}).toJson().keys()
        << QStringList{"id",          "epg_id",     "title",           "lang",           "start",      "end",
                       "description", "channel_id", "start_timestamp", "stop_timestamp", "has_archive"};
}

void TestCatalogueRecords::rowFormKeys()
{
    QFETCH(QStringList, actual);
    QFETCH(QStringList, expected);
    // Comparing two QStringLists also compares their order, so a reordered toJson breaks this
    // check just as a renamed key does.
    QCOMPARE(actual, expected);
}

// What a store writes must read back as the same record (the row id aside).
void TestCatalogueRecords::rowFormReadsBack()
{
    // One item carries keys for several record types, and each reader takes its own keys; it
    // includes a 64-bit numeric stream_id, a numeric rating and an empty plot.
    const QVariantMap item = jsonObject(R"({
        "name": "Dune", "account_name": "home", "title": "Dune: Part One", "year": 2021,
        "stream_type": "movie", "stream_id": 4294967297, "stream_icon": "http:\/\/i\/d.png",
        "rating": 7.8, "plot": "", "category_id": "4", "tv_archive": 0, "series_id": "12",
        "cover": "c.png", "episode_run_time": "50", "is_favourite": "1", "category_name": "Films",
        "parent_id": 0, "container_extension": "mkv"
    })");

    const ChannelLive live = ChannelLive::fromJson(item);
    // toJson returns an object, which is turned back into a QVariantMap so the same fromJson reads
    // it. The result must equal the first read, so every field the reader fills must be written.
    QVERIFY(ChannelLive::fromJson(live.toJson().toVariantMap()) == live);
    const ChannelMovie movie = ChannelMovie::fromJson(item);
    QVERIFY(ChannelMovie::fromJson(movie.toJson().toVariantMap()) == movie);
    const ChannelSerie serie = ChannelSerie::fromJson(item);
    QVERIFY(ChannelSerie::fromJson(serie.toJson().toVariantMap()) == serie);
    // The category reads the numeric parent_id 0 and category_name from the same item, and the
    // written form must read back the same.
    const CategoryModel category = CategoryModel::fromJson(item);
    QVERIFY(CategoryModel::fromJson(category.toJson().toVariantMap()) == category);
}

// QTEST_GUILESS_MAIN builds a main with a QCoreApplication only, and the .moc include supplies the
// meta-object for the class declared in this file.
QTEST_GUILESS_MAIN(TestCatalogueRecords)
#include "tst_catalogue_records.moc"
