/*
 * Checks the detail records: MovieDetail (info with a nested video and tags, plus movie_data),
 * SerieDetails (seasons, info, and episodes grouped by season) and the player model that picks an
 * episode. fromJsonBytes parses raw answer bytes and keeps the series episodes keys in the order
 * the text lists them. fromJson takes an object that is already decoded and orders seasons by
 * number. Movie fields of an odd kind fall back to absent or "null". A series field of the wrong
 * kind throws a RecordFormatError instead, and rejectedKey reads the dotted, indexed key path from
 * it. toJson gives a RowMap that must read back equal.
 */
#include "models/record_fixtures.h"
#include "repository/models/movie_detail.h"
#include "repository/models/serie_details.h"
#include "repository/models/video_player.h"

#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

// Declared ahead of the fixtures: moc reads the raw strings below as ordinary ones.
class TestDetailRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void movieAnswer();
    void movieShapes_data();
    void movieShapes();
    void movieRejects_data();
    void movieRejects();
    void movieOddFields();
    void movieMapFormReadsBack();

    void seriesAnswer();
    void seasonOrder();
    void seriesShapes_data();
    void seriesShapes();
    // The row data is a bare episodes value, which the test wraps into a full series answer before
    // reading it.
    void episodesUnderTheirOwnSeason_data();
    void episodesUnderTheirOwnSeason();
    void seriesRejects_data();
    void seriesRejects();
    void seriesMapForm();
    void seriesPlayerFindsItsEpisode();
};

namespace {

// This is a full answer: numeric fields, a null backdrop, an empty cover_big, a backdrop list of
// mixed kinds, a nested video with tags, and a stream_id above 32 bits.
const QByteArray kMovieAnswer = R"({
  "info": {
    "movie_image": "http:\/\/img.example\/dune.jpg", "cover_big": "", "backdrop": null,
    "youtube_trailer": "n9xhJrPXop4", "genre": "Science-fiction", "plot": "Paul Atr\u00e9ides",
    "cast": "T. Chalamet", "rating": 7.8, "director": "D. Villeneuve", "releasedate": "2021-09-15",
    "backdrop_path": ["http:\/\/img.example\/b1.jpg", 42, null],
    "duration_secs": 9360, "duration": "02:36:00", "bitrate": 4194,
    "video": {
      "index": 0, "codec_name": "h264", "profile": "High", "width": 1920, "height": 800,
      "r_frame_rate": "24000\/1001", "is_avc": "true", "nb_frames": "224640",
      "tags": {"language": "eng", "handler_name": "VideoHandler"}
    }
  },
  "movie_data": {
    "stream_id": 4294967297, "name": "Dune", "added": "1700000000", "category_id": "4",
    "container_extension": "mkv", "custom_sid": null, "direct_source": ""
  }
})";

// Seasons out of order on purpose: the answer lists "2", "1" (escaped), "10", and as
// texts "10" would sort before "2". Strings holding braces and quotes, and an "episodes"
// key nested in another object, must not confuse the key-order recovery.
const QByteArray kSeriesAnswer = R"({
  "seasons": [
    {"air_date": "2017-12-01", "episode_count": 10, "id": 1, "name": "Season 1", "season_number": 1},
    {"name": "Season 2", "season_number": 2, "overview": null}
  ],
  "info": {
    "name": "Dark", "plot": "A \"}\" and a {\"episodes\": {\"9\": []}}", "releaseDate": "2017-12-01",
    "rating": 8.7, "rating_5based": 4.35, "backdrop_path": "", "youtube_trailer": null,
    "episode_run_time": "55", "category_id": 12, "nested": {"episodes": {"99": []}}
  },
  "episodes": {
    "2": [
      {"id": "5002", "episode_num": 1, "title": "S2E1", "container_extension": "mkv",
       "info": {"movie_image": "http:\/\/img.example\/s2e1.jpg", "duration_secs": 3300, "name": "Ende"},
       "season": 2, "added": "1700000000"}
    ],
    "\u0031": [
      {"id": "5001", "episode_num": 1, "title": null, "info": {"plot": null}, "season": 1},
      {"id": "5003", "episode_num": 2, "title": "S1E2", "info": "", "season": 1}
    ],
    "10": [
      {"id": 4294967297, "episode_num": "1", "title": "S10E1", "info": [], "season": "10"}
    ]
  }
})";

} // namespace

void TestDetailRecords::movieAnswer()
{
    // fromJsonBytes is given the raw bytes, so parsing the JSON is part of what this test checks.
    const MovieDetail detail = MovieDetail::fromJsonBytes(kMovieAnswer);

    QVERIFY(detail.info);
    const InfoMovie &info = *detail.info;
    QCOMPARE(info.movie_image, u"http://img.example/dune.jpg"_s);
    QCOMPARE(info.cover_big, u""_s);
    // A null backdrop becomes the text "null", while the empty cover_big stays "".
    QCOMPARE(info.backdrop, u"null"_s);
    // tmdb_id is missing from the answer, so it reads as "null", the same as an explicit null.
    QCOMPARE(info.tmdb_id, u"null"_s); // missing key
    QCOMPARE(info.youtube_trailer, u"n9xhJrPXop4"_s);
    QCOMPARE(info.plot, QString::fromUtf8("Paul Atr\xc3\xa9ides"));
    QCOMPARE(info.rating, u"7.8"_s);
    // Each backdrop entry is turned into text, so the number 42 becomes "42" and null becomes
    // "null", and all three entries are kept.
    QCOMPARE(info.backdrop_path, (QStringList{"http://img.example/b1.jpg", "42", "null"}));
    QCOMPARE(info.duration_secs, u"9360"_s);
    QCOMPARE(info.bitrate, u"4194"_s);

    QVERIFY(info.video);
    // An index of 0 is kept as "0", not treated as absent.
    QCOMPARE(info.video->index, u"0"_s);
    QCOMPARE(info.video->width, u"1920"_s);
    // The escaped slash in the frame rate decodes to a plain slash.
    QCOMPARE(info.video->r_frame_rate, u"24000/1001"_s);
    QCOMPARE(info.video->codec_long_name, u"null"_s);
    QVERIFY(info.video->tags);
    QCOMPARE(info.video->tags->language, u"eng"_s);

    QVERIFY(detail.movie_data);
    QCOMPARE(detail.movie_data->stream_id, u"4294967297"_s);
    // A null custom_sid becomes "null", while an empty direct_source stays "".
    QCOMPARE(detail.movie_data->custom_sid, u"null"_s);
    QCOMPARE(detail.movie_data->direct_source, u""_s);
}

void TestDetailRecords::movieShapes_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("hasInfo");
    QTest::addColumn<bool>("hasVideo");
    QTest::addColumn<bool>("hasTags");
    QTest::addColumn<int>("backdrops");

    // A video sent as an empty list means there is no video, while info itself is still read.
    QTest::newRow("video as empty list") << QByteArray(R"({"info": {"video": []}})") << true << false << false << 0;
    QTest::newRow("video missing") << QByteArray(R"({"info": {"backdrop_path": null}})") << true << false << false << 0;
    // A video object whose tags is a list keeps the video but drops the tags.
    QTest::newRow("tags as list") << QByteArray(R"({"info": {"video": {"tags": []}}})") << true << true << false << 0;
    QTest::newRow("tags as text") << QByteArray(R"({"info": {"video": {"tags": "eng"}}})") << true << true << false
                                  << 0;
    // A null info with an object movie_data is accepted; only an answer with neither part is
    // rejected, as movieRejects shows.
    QTest::newRow("info null") << QByteArray(R"({"info": null, "movie_data": {}})") << false << false << false << 0;
    QTest::newRow("empty backdrops") << QByteArray(R"({"info": {"backdrop_path": []}})") << true << false << false << 0;
    // Odd fields fall back to absent; the rest of the details stays.
    QTest::newRow("backdrop_path a single text")
        << QByteArray(R"({"info": {"backdrop_path": "http:\/\/b.jpg"}})") << true << false << false << 1;
    QTest::newRow("backdrop_path empty text")
        << QByteArray(R"({"info": {"backdrop_path": ""}})") << true << false << false << 0;
    QTest::newRow("backdrop_path object")
        << QByteArray(R"({"info": {"backdrop_path": {}}})") << true << false << false << 0;
    QTest::newRow("video text") << QByteArray(R"({"info": {"video": "h264"}})") << true << false << false << 0;
    // An info list is accepted when movie_data is an object; with no movie_data the same info list
    // is rejected.
    QTest::newRow("info list") << QByteArray(R"({"info": [], "movie_data": {}})") << false << false << false << 0;
    // A movie_data text does not cost the answer its info.
    QTest::newRow("movie_data text") << QByteArray(R"({"info": {}, "movie_data": "x"})") << true << false << false << 0;
}

void TestDetailRecords::movieShapes()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, hasInfo);
    QFETCH(bool, hasVideo);
    QFETCH(bool, hasTags);
    QFETCH(int, backdrops);

    // Every answer in this table is well-formed JSON, so object() reflects the real answer and not
    // a failed parse.
    const MovieDetail detail = MovieDetail::fromJson(QJsonDocument::fromJson(answer).object());
    QCOMPARE(detail.info.has_value(), hasInfo);
    if (!hasInfo)
        return;
    QCOMPARE(detail.info->video.has_value(), hasVideo);
    if (hasVideo)
        QCOMPARE(detail.info->video->tags.has_value(), hasTags);
    QCOMPARE(detail.info->backdrop_path.size(), backdrops);
}

void TestDetailRecords::movieRejects_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("key");

    // Only an answer without any details is rejected.
    QTest::newRow("empty answer") << QByteArray("{}") << u"info"_s;
    QTest::newRow("unknown movie") << QByteArray(R"({"info": []})") << u"info"_s;
    // info sent as text and movie_data sent as a list give no usable part, so the answer fails on
    // "info".
    QTest::newRow("malformed") << QByteArray(R"({"info": "broken", "movie_data": []})") << u"info"_s;
    // A top-level list, or text that is not JSON at all, is reported under the key "(answer)".
    QTest::newRow("answer is a list") << QByteArray("[]") << u"(answer)"_s;
    QTest::newRow("answer is not JSON") << QByteArray("<html>") << u"(answer)"_s;
}

void TestDetailRecords::movieRejects()
{
    QFETCH(QByteArray, answer);
    // QTEST compares against the current row's "key" column, and an answer that is read without
    // error shows up as "(accepted)".
    QTEST(rejectedKey([&] { MovieDetail::fromJsonBytes(answer); }), "key");
}

// Fields of unexpected kinds, as some panels send them: each falls back to absent alone.
void TestDetailRecords::movieOddFields()
{
    // Each odd field here is of a different kind, while plot and stream_id are normal and must
    // still be read.
    const QByteArray answer = R"({"info": {"youtube_trailer": 12345, "genre": {"name": "Drama"}, "tmdb_id": false,
                                           "cast": ["A", "B"], "plot": "Kept", "video": {"width": [], "tags": 3}},
                                  "movie_data": {"stream_id": 7, "container_extension": {"ext": "mkv"}}})";
    const MovieDetail detail = MovieDetail::fromJsonBytes(answer);
    QVERIFY(detail.info);
    // A numeric trailer reads as absent, while a genre object and a cast list each read as "null".
    QCOMPARE(detail.info->youtube_trailer, std::nullopt);
    QCOMPARE(detail.info->genre, u"null"_s);
    QCOMPARE(detail.info->cast, u"null"_s);
    // The boolean false is kept as the text "false", not dropped.
    QCOMPARE(detail.info->tmdb_id, u"false"_s);
    QCOMPARE(detail.info->plot, u"Kept"_s);
    QVERIFY(detail.info->video);
    // A width sent as a list becomes "null", and a numeric tags value drops the tags, yet the
    // video itself stays.
    QCOMPARE(detail.info->video->width, u"null"_s);
    QCOMPARE(detail.info->video->tags, std::nullopt);
    QCOMPARE(detail.movie_data->stream_id, u"7"_s);
    // An object container_extension reads as "null", while the numeric stream_id becomes "7".
    QCOMPARE(detail.movie_data->container_extension, u"null"_s);
}

void TestDetailRecords::movieMapFormReadsBack()
{
    const MovieDetail detail = MovieDetail::fromJsonBytes(kMovieAnswer);
    const RowMap map = detail.toJson();
    QCOMPARE(map.keys(), (QStringList{"info", "movie_data"}));

    const QVariantMap info = map.value("info").toMap();
    // These counts fix how many fields the map forms of info and video hold, so adding or removing
    // a field must update them.
    QCOMPARE(info.size(), 16);
    QCOMPARE(info.value("video").toMap().size(), 36);
    // movie_image comes first and tags last, which is not alphabetical order, so the map form
    // keeps the order the fields are written in.
    QCOMPARE(detail.info->toJson().keys().first(), u"movie_image"_s);
    QCOMPARE(detail.info->video->toJson().keys().last(), u"tags"_s);

    // Through JSON text and back, as a route argument would travel.
    const QJsonObject object = QJsonObject::fromVariantMap(map.toVariantMap());
    // An object rebuilt from the map form must read back equal, so the map must carry every field
    // fromJson fills.
    QVERIFY(MovieDetail::fromJson(object) == detail);
}

void TestDetailRecords::seriesAnswer()
{
    const SerieDetails details = SerieDetails::fromJsonBytes(kSeriesAnswer);

    // Both season items are read, including the second one, which has only a few keys.
    QCOMPARE(details.seasons.size(), 2);
    QCOMPARE(details.seasons.at(0).episode_count, u"10"_s);
    // A null overview and a missing cover both read as "null".
    QCOMPARE(details.seasons.at(1).overview, u"null"_s);
    QCOMPARE(details.seasons.at(1).cover, u"null"_s);

    QVERIFY(details.info);
    QCOMPARE(details.info->releaseDate, u"2017-12-01"_s);
    QCOMPARE(details.info->rating_5based, u"4.35"_s);
    QCOMPARE(details.info->category_id, u"12"_s);
    // An empty backdrop_path text gives an empty list instead of being rejected.
    QVERIFY(details.info->backdrop_path.isEmpty());
    // A null trailer reads as absent.
    QCOMPARE(details.info->youtube_trailer, std::nullopt);

    QVERIFY(details.episodes);
    // The season key "1" is written in the answer as an escape, so value("1") only finds it if
    // keys are stored decoded.
    const QList<Episode> first = details.episodes->value("1");
    QCOMPARE(first.size(), 2);
    // A null title reads as absent. An info object with a null plot reads the plot as "" and
    // leaves the missing name absent.
    QCOMPARE(first.at(0).title, std::nullopt);
    QVERIFY(first.at(0).info);
    QCOMPARE(first.at(0).info->plot, u""_s);
    QCOMPARE(first.at(0).info->name, std::nullopt);
    QCOMPARE(first.at(1).info, std::nullopt); // "info": ""
    // The numeric episode_num 2 becomes "2".
    QCOMPARE(first.at(1).episode_num, u"2"_s);

    const Episode second = details.episodes->value("2").at(0);
    QCOMPARE(second.season, u"2"_s);
    QCOMPARE(second.info->duration_secs, u"3300"_s);
    QCOMPARE(second.info->name, u"Ende"_s);
    QCOMPARE(second.info->plot, u""_s);
    // custom_sid is missing from this episode, so it reads as "null".
    QCOMPARE(second.custom_sid, u"null"_s);

    const Episode tenth = details.episodes->value("10").at(0);
    // The numeric id above 32 bits becomes its full decimal text.
    QCOMPARE(tenth.id, u"4294967297"_s);
    QCOMPARE(tenth.info, std::nullopt); // "info": []
    QCOMPARE(tenth.container_extension, u"null"_s);

    // A season the answer lacks gives an empty list and no error.
    QVERIFY(details.episodes->value("3").isEmpty());
}

// Screens list the seasons in the order of the episodes keys.
void TestDetailRecords::seasonOrder()
{
    // The byte reader keeps the text order 2, 1, 10. It must skip the "episodes" text inside plot
    // and the nested "episodes" object under info.
    QCOMPARE(SerieDetails::fromJsonBytes(kSeriesAnswer).episodes->keys(), (QStringList{"2", "1", "10"}));

    // A decoded object has lost the answer's order: seasons come by number, not as texts.
    const QJsonObject decoded = QJsonDocument::fromJson(kSeriesAnswer).object();
    // As texts, "10" would sort before "2", so the expected order 1, 2, 10 shows that the decoded
    // reader sorts seasons by number.
    QCOMPARE(SerieDetails::fromJson(decoded).episodes->keys(), (QStringList{"1", "2", "10"}));
    QCOMPARE(SerieDetails::fromJson(decoded.toVariantMap()).episodes->keys(), (QStringList{"1", "2", "10"}));

    // This answer mixes non-numeric keys with numeric ones. The key "x\"y" holds an escaped quote,
    // and the sibling key "episodes_extra" starts with the name "episodes".
    const QByteArray odd = R"({"episodes": {"extras": [], "3": [], "x\"y": [], "1": []},
                               "episodes_extra": {"0": []}})";
    // The byte reader keeps the text order, decodes the escaped quote in the key, and leaves out
    // the seasons of episodes_extra.
    QCOMPARE(SerieDetails::fromJsonBytes(odd).episodes->keys(), (QStringList{"extras", "3", "x\"y", "1"}));
    // The decoded reader puts numeric keys first by number, then the other keys in text order.
    QCOMPARE(SerieDetails::fromJson(jsonObject(odd)).episodes->keys(), (QStringList{"1", "3", "extras", "x\"y"}));
}

void TestDetailRecords::seriesShapes_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("seasons");
    QTest::addColumn<bool>("hasInfo");
    QTest::addColumn<QStringList>("episodeKeys"); // empty: no episodes map at all

    // With no seasons list, the episodes object still gives seasons 1 and 2.
    QTest::newRow("no seasons, episodes grouped")
        << QByteArray(R"({"info": {}, "episodes": {"1": [{"id": 1}, {"id": 2}], "2": [{"id": 3}]}})") << 0 << true
        << QStringList{"1", "2"};
    // A seasons object gives zero seasons without an error, and a null info gives no info.
    QTest::newRow("seasons as object") << QByteArray(R"({"seasons": {"1": {}}, "info": null})") << 0 << false
                                       << QStringList{};
    // A seasons text gives zero seasons without an error, and a null episodes value gives no
    // episodes map.
    QTest::newRow("seasons as text") << QByteArray(R"({"seasons": "", "episodes": null})") << 0 << false
                                     << QStringList{};
    // A season with an empty episode list is still kept as a key.
    QTest::newRow("empty season") << QByteArray(R"({"seasons": [], "episodes": {"1": []}})") << 0 << false
                                  << QStringList{"1"};
    // An empty object still counts as one season, and a backdrop list holding a number is
    // accepted.
    QTest::newRow("backdrops list") << QByteArray(R"({"seasons": [{}], "info": {"backdrop_path": ["a", 1]}})") << 1
                                    << true << QStringList{};
    // Some panels send one list of episodes per season: each season is keyed by its
    // episodes' own season number, else by its position from 1, in the list's order.
    QTest::newRow("episodes as a list of lists")
        << QByteArray(R"({"episodes": [[{"id": 1}, {"id": 2}], [{"id": 3, "season": 3}], [{"id": 4, "season": "2"}]]})")
        << 0 << false << QStringList{"1", "3", "2"};
    // An empty list of lists gives no season keys.
    QTest::newRow("episodes as an empty list")
        << QByteArray(R"({"seasons": [], "info": {}, "episodes": []})") << 0 << true << QStringList{};
}

void TestDetailRecords::seriesShapes()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, episodeKeys);

    const SerieDetails details = SerieDetails::fromJsonBytes(answer);
    QTEST(int(details.seasons.size()), "seasons");
    QTEST(details.info.has_value(), "hasInfo");
    // An empty expected key list accepts either a missing episodes map or an empty one.
    if (episodeKeys.isEmpty() && !details.episodes)
        return;
    QVERIFY(details.episodes);
    QCOMPARE(details.episodes->keys(), episodeKeys);
}

void TestDetailRecords::episodesUnderTheirOwnSeason_data()
{
    QTest::addColumn<QByteArray>("episodes");
    QTest::addColumn<QString>("filed"); // season: episode ids; seasons in the order offered
    // The key "3" disagrees with the episode's own season 2, so the episode is listed under "2".
    QTest::newRow("object, a key that disagrees") << QByteArray(R"({"3": [{"id": 1, "season": 2}]})") << "2: 1";
    QTest::newRow("object, one key holding two seasons")
        << QByteArray(R"({"1": [{"id": 1, "season": 1}, {"id": 2, "season": "2"}], "2": [{"id": 3}]})")
        << "1: 1; 2: 2 3";
    QTest::newRow("object, no seasons of their own")
        << QByteArray(R"({"1": [{"id": 1}], "2": [{"id": 2}]})") << "1: 1; 2: 2";
    // The padded text " 02" reads as the number 2 and is keyed "2", not " 02".
    QTest::newRow("object, season as padded text") << QByteArray(R"({"5": [{"id": 1, "season": " 02"}]})") << "2: 1";
    // The empty season "4" stays, so its part ends with "4: ".
    QTest::newRow("object, an empty season stays") << QByteArray(R"({"1": [{"id": 1}], "4": []})") << "1: 1; 4: ";
    // Episode 3 has no season of its own and sits in the second list, so it takes position 2 and
    // joins episode 2.
    QTest::newRow("list, one list holding two seasons")
        << QByteArray(R"([[{"id": 1, "season": 1}, {"id": 2, "season": 2}], [{"id": 3}]])") << "1: 1; 2: 2 3";
}

// An episode's own season decides where it is listed, whatever key or list the panel put it in.
void TestDetailRecords::episodesUnderTheirOwnSeason()
{
    QFETCH(QByteArray, episodes);
    // The row's episodes value is wrapped into an answer object, and its raw bytes go through the
    // order-keeping reader.
    const SerieDetails details = SerieDetails::fromJsonBytes(QByteArray(R"({"episodes": )") + episodes + '}');
    QVERIFY(details.episodes);
    QStringList filed;
    for (const QString &season : details.episodes->keys()) {
        QStringList ids;
        for (const Episode &episode : details.episodes->value(season))
            ids.append(episode.id);
        // Each season becomes a "season: ids" part, for example "2: 2 3", and the parts are joined
        // in the order the map lists the seasons.
        filed.append(season + QStringLiteral(": ") + ids.join(u' '));
    }
    QTEST(filed.join(QStringLiteral("; ")), "filed");
}

void TestDetailRecords::seriesRejects_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("key");

    // A list of episodes whose items are not lists fails at the first item, "episodes[0]".
    QTest::newRow("season in a list not a list") << QByteArray(R"({"episodes": [{"id": 1}]})") << u"episodes[0]"_s;
    QTest::newRow("episodes text") << QByteArray(R"({"episodes": "none"})") << u"episodes"_s;
    // A season value that is an object instead of a list fails at the season key "episodes.1".
    QTest::newRow("season of episodes not a list")
        << QByteArray(R"({"episodes": {"1": {"0": {"id": 1}}}})") << u"episodes.1"_s;
    QTest::newRow("episode not an object")
        << QByteArray(R"({"episodes": {"1": [{"id": 1}, 7]}})") << u"episodes.1[1]"_s;
    // Unlike movie fields, a numeric episode title is rejected, and the path names both the list
    // index and the field.
    QTest::newRow("episode title number")
        << QByteArray(R"({"episodes": {"2": [{"id": 1, "title": 12}]}})") << u"episodes.2[0].title"_s;
    QTest::newRow("episode info number") << QByteArray(R"({"episodes": {"1": [{"info": 0}]}})")
                                         << u"episodes.1[0].info"_s;
    QTest::newRow("episode name number") << QByteArray(R"({"episodes": {"1": [{"info": {"name": 1}}]}})")
                                         << u"episodes.1[0].info.name"_s;
    QTest::newRow("season item not an object") << QByteArray(R"({"seasons": [{}, "2"]})") << u"seasons[1]"_s;
    // A series info list is rejected, while a movie accepts one when movie_data is present.
    QTest::newRow("info list") << QByteArray(R"({"info": []})") << u"info"_s;
    // A numeric backdrop_path is rejected, while an empty backdrop text is accepted.
    QTest::newRow("info backdrops number")
        << QByteArray(R"({"info": {"backdrop_path": 3}})") << u"info.backdrop_path"_s;
    QTest::newRow("info trailer list") << QByteArray(R"({"info": {"youtube_trailer": []}})")
                                       << u"info.youtube_trailer"_s;
    QTest::newRow("answer is a list") << QByteArray("[{}]") << u"(answer)"_s;
}

void TestDetailRecords::seriesRejects()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, key);
    QCOMPARE(rejectedKey([&] { SerieDetails::fromJsonBytes(answer); }), key);
    // jsonObject stops the run through qFatal on text that is not a JSON object, so "(answer)"
    // rows do not try the decoded path.
    if (key != u"(answer)"_s)
        QCOMPARE(rejectedKey([&] { SerieDetails::fromJson(jsonObject(answer)); }), key);
}

void TestDetailRecords::seriesMapForm()
{
    const SerieDetails details = SerieDetails::fromJsonBytes(kSeriesAnswer);
    const RowMap map = details.toJson();
    // The map form writes seasons and info only, and the episodes are not part of it.
    QCOMPARE(map.keys(), (QStringList{"seasons", "info"}));
    QCOMPARE(map.value("seasons").toList().size(), 2);
    QCOMPARE(
        details.info->toJson().keys(),
        (QStringList{"name", "cover", "plot", "cast", "director", "genre", "releaseDate", "last_modified", "rating",
                     "rating_5based", "backdrop_path", "youtube_trailer", "episode_run_time", "category_id"}));

    const Episode episode = details.episodes->value("2").at(0);
    const RowMap episodeMap = episode.toJson();
    // The episode map keeps this exact field order, and reading the map back must give an equal
    // episode.
    QCOMPARE(episodeMap.keys(),
             (QStringList{"id", "episode_num", "title", "container_extension", "info", "custom_sid", "added", "season",
                          "direct_source"}));
    QVERIFY(Episode::fromJson(episodeMap.toVariantMap()) == episode);
}

void TestDetailRecords::seriesPlayerFindsItsEpisode()
{
    // Both numbers are 1. With zero-based indexing, the second episode of season "1" is 5003, not
    // 5001.
    const VideoSerieModel model{1, 1, SerieDetails::fromJsonBytes(kSeriesAnswer)};
    // QString::number(1) gives "1", which matches the season key that the answer wrote as an
    // escape.
    const QList<Episode> season = model.details.episodes->value(QString::number(model.season));
    QCOMPARE(season.at(model.episodeIndex).id, u"5003"_s);
}

QTEST_GUILESS_MAIN(TestDetailRecords)
#include "tst_detail_records.moc"
