/*
 * Checks the streaming JsonListReader against Qt's own JSON reader, which serves as the reference
 * for what every list must become. qtItems builds the reference maps, readInPieces feeds a body to
 * one reader in chunks of a chosen size and then calls finish, and compareExactly walks both
 * results recursively. The tests cover single values, bodies that must be rejected, an item that
 * never closes, and the panel's real lists cut into pieces of several sizes. Errors from the
 * reader are not caught here, so a JsonListError reaches the test's exception check.
 */
#include "repository/api/http_client.h"
#include "repository/api/json_list_reader.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"
#include "repository/models/json_depth.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// What Qt's own reader makes of a list: the reference the streaming reader must match.
QList<QVariantMap> qtItems(const QByteArray &body)
{
    // An unparsable body gives a null document whose array() is empty, and a non-object item
    // becomes an empty map, so the reference never fails; only the streaming reader is expected to
    // throw.
    QList<QVariantMap> items;
    for (const QJsonValue &item : QJsonDocument::fromJson(body).array())
        items.append(item.toObject().toVariantMap());
    return items;
}

// Reads the body handed over in pieces of `pieceSize` bytes.
QList<QVariantMap> readInPieces(const QByteArray &body, qsizetype pieceSize)
{
    QList<QVariantMap> items;
    JsonListReader reader;
    // Cuts the body at fixed offsets: a 130-byte body with pieceSize 61 goes as pieces at 0, 61
    // and 122, the last of 8 bytes because mid clamps to the end.
    for (qsizetype at = 0; at < body.size(); at += pieceSize)
        reader.feed(body.mid(at, pieceSize), [&items](QVariantMap &&item) { items.append(std::move(item)); });
    // finish comes only after the last piece, so a body that stops early can only be judged once
    // everything has been fed.
    reader.finish();
    return items;
}

// QVariant's == converts between kinds (1 == 1.0, 1 == "1"): compare the kinds too.
// A list of one item holding `levels` nested lists.
QByteArray nestedItem(int levels)
{
    // nestedItem(2) gives [{"a":[[]]}], an object holding two lists, one inside the other.
    return "[{\"a\":" + QByteArray(levels, '[') + QByteArray(levels, ']') + "}]";
}

void compareExactly(const QVariant &ours, const QVariant &theirs, const QString &path)
{
    // The kinds are checked before the values, so 1 against 1.0 fails here even though QVariant's
    // own == would accept it; the message names the path and both kind names.
    QVERIFY2(ours.typeId() == theirs.typeId(),
             qPrintable(QStringLiteral("%1: %2 vs %3").arg(path, ours.typeName(), theirs.typeName())));
    if (ours.typeId() == QMetaType::QVariantMap) {
        const QVariantMap a = ours.toMap();
        const QVariantMap b = theirs.toMap();
        // Both key lists come from QVariantMap and so are sorted, which makes the result
        // independent of the order in which the keys appear in the text.
        QCOMPARE(a.keys(), b.keys());
        for (auto it = a.begin(); it != a.end(); ++it)
            compareExactly(it.value(), b.value(it.key()), path + QLatin1Char('.') + it.key());
    } else if (ours.typeId() == QMetaType::QVariantList) {
        const QVariantList a = ours.toList();
        const QVariantList b = theirs.toList();
        QCOMPARE(a.size(), b.size());
        for (qsizetype i = 0; i < a.size(); ++i)
            compareExactly(a.at(i), b.at(i), path + QStringLiteral("[%1]").arg(i));
    } else if (ours.typeId() == QMetaType::Double) {
        QCOMPARE(ours.toDouble(), theirs.toDouble());
    } else if (ours.typeId() != QMetaType::Nullptr) {
        QCOMPARE(ours, theirs);
    }
}
} // namespace

class TestJsonListReader : public QObject
{
    Q_OBJECT

private slots:
    // Every kind of value, read the same as QJsonDocument + toVariantMap reads it.
    void valuesAsQtReadsThem_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("small integer") << QByteArray("[{\"v\":7}]");
        QTest::newRow("negative integer") << QByteArray("[{\"v\":-42}]");
        // These rows straddle the 32-bit, qint64 and 64-bit limits, where an integer may instead
        // be read as a double; the kind that Qt's reader picks is the expected one.
        QTest::newRow("id above 32 bits") << QByteArray("[{\"v\":4294967297}]");
        QTest::newRow("largest qint64") << QByteArray("[{\"v\":9223372036854775807}]");
        QTest::newRow("beyond qint64") << QByteArray("[{\"v\":9223372036854775808}]");
        QTest::newRow("beyond 64 bits") << QByteArray("[{\"v\":18446744073709551616}]");
        QTest::newRow("fraction") << QByteArray("[{\"v\":0.1}]");
        QTest::newRow("integral fraction") << QByteArray("[{\"v\":1.0}]");
        QTest::newRow("minus zero") << QByteArray("[{\"v\":-0,\"w\":-0.0}]");
        QTest::newRow("whole exponents") << QByteArray("[{\"v\":2.5e1,\"w\":9.2e18,\"x\":1e300,\"y\":-9.3e18}]");
        QTest::newRow("exponent") << QByteArray("[{\"v\":1e2}]");
        QTest::newRow("rating") << QByteArray("[{\"v\":7.3,\"w\":3.65}]");
        // rapidjson's own full-precision conversion gave these arbitrary values.
        QTest::newRow("zero with a large exponent") << QByteArray("[{\"v\":0e00112,\"w\":0.000e200,\"x\":-0e30}]");
        QTest::newRow("many digits") << QByteArray("[{\"v\":0.30000000000000004,\"w\":123456789.123456789012345}]");
        QTest::newRow("null true false") << QByteArray("[{\"a\":null,\"b\":true,\"c\":false}]");
        QTest::newRow("escapes") << QByteArray("[{\"v\":\"a\\/b \\\"q\\\" \\\\ \\n \\u00e9 \\ud83d\\ude00 \\u0000\"}]");
        QTest::newRow("raw UTF-8") << QByteArray("[{\"v\":\"\xc3\xa9 \xe2\x98\x85 \xd8\xb9\"}]");
        QTest::newRow("nested") << QByteArray("[{\"l\":[1,\"a\",[],{}],\"o\":{\"k\":[null,{\"x\":2.5}]}}]");
        QTest::newRow("brackets in texts") << QByteArray("[{\"v\":\"}]{[,\"},{\"w\":\"\\\"}\"}]");
        QTest::newRow("white space") << QByteArray(" \n[ {\"a\" : 1 } ,\r\n\t{ } ] \n");
        QTest::newRow("empty list") << QByteArray("[]");
        // The item is one level; 127 lists inside it reach the limit.
        QTest::newRow("nested to the limit") << nestedItem(kMaxJsonDepth - 1);
    }
    void valuesAsQtReadsThem()
    {
        QFETCH(QByteArray, body);
        // The whole body is read in one call here; the readings in pieces are covered by the
        // panel-list test.
        const QList<QVariantMap> ours = JsonListReader::readAll(body);
        const QList<QVariantMap> theirs = qtItems(body);
        // Sizes are compared first, so the index loop stays within both lists.
        QCOMPARE(ours.size(), theirs.size());
        for (qsizetype i = 0; i < ours.size(); ++i)
            compareExactly(ours.at(i), theirs.at(i), QStringLiteral("[%1]").arg(i));
    }

    void rejectsWhatIsNotAListOfObjects_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty body") << QByteArray();
        QTest::newRow("only spaces") << QByteArray("  ");
        QTest::newRow("an object") << QByteArray("{\"a\":1}");
        QTest::newRow("html") << QByteArray("<html>Not found</html>");
        QTest::newRow("a number item") << QByteArray("[{\"a\":1},42,{\"b\":2}]");
        QTest::newRow("a text item") << QByteArray("[\"a\"]");
        QTest::newRow("a list item") << QByteArray("[[]]");
        QTest::newRow("null item") << QByteArray("[null]");
        QTest::newRow("trailing comma") << QByteArray("[{},]");
        QTest::newRow("missing comma") << QByteArray("[{} {}]");
        QTest::newRow("text after the list") << QByteArray("[{}] x");
        QTest::newRow("second list") << QByteArray("[][]");
        QTest::newRow("cut in an item") << QByteArray("[{\"a\":1},{\"b\":");
        QTest::newRow("cut in a text") << QByteArray("[{\"a\":\"}]\"");
        QTest::newRow("cut before the end") << QByteArray("[{\"a\":1}");
        QTest::newRow("broken item") << QByteArray("[{\"a\":}]");
        QTest::newRow("mismatched brackets") << QByteArray("[{\"a\":[1}]");
        QTest::newRow("bare word") << QByteArray("[{\"a\":nope}]");
        QTest::newRow("nested past the limit") << nestedItem(kMaxJsonDepth);
        QTest::newRow("nested 50,000 deep") << nestedItem(50000);
    }
    void rejectsWhatIsNotAListOfObjects()
    {
        QFETCH(QByteArray, body);
        // Whole, and one byte at a time: a piece boundary must not hide a fault.
        QVERIFY_THROWS_EXCEPTION(JsonListError, JsonListReader::readAll(body));
        QVERIFY_THROWS_EXCEPTION(JsonListError, readInPieces(body, 1));
    }

    // An item that never closes is refused once it passes its cap, before the body ends.
    void itemThatNeverClosesIsCut()
    {
        JsonListReader reader;
        const QByteArray megabyte(1024 * 1024, 'x');
        // This opens the list, an object, a key and a string that is never closed, so every byte
        // fed afterwards belongs to the same unfinished item.
        reader.feed(QByteArray("[{\"a\":\""), [](QVariantMap &&) {});
        int fed = 0;
        bool refused = false;
        try {
            // fed counts only feeds that returned; the one that throws is not counted.
            for (; fed < 64; ++fed)
                reader.feed(megabyte, [](QVariantMap &&) {});
        } catch (const JsonListError &) {
            refused = true;
        }
        QVERIFY(refused);
        // With a cap of N mebibytes, at most N whole mebibytes may be accepted before the refusal,
        // which shows the cut comes from the cap and not from the end of the input.
        QVERIFY(fed <= JsonListReader::kMaxItemBytes / megabyte.size());
    }

    // The panel's real lists (escaped slashes, \u escapes every 13th item, numbers and texts
    // mixed, nulls, nested lists): the same maps and the same records through both readers,
    // however the body is cut into pieces.
    void panelListsAsQtReadsThem_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("live") << QStringLiteral("get_live_streams");
        QTest::newRow("movies") << QStringLiteral("get_vod_streams");
        QTest::newRow("series") << QStringLiteral("get_series");
    }
    void panelListsAsQtReadsThem()
    {
        QFETCH(QString, action);
        // Being static, the fixture is created on the first row and then shared by all three rows.
        static PanelFixture panel;
        const QUrl address(panel.address() + QStringLiteral("/player_api.php?username=demo&password=demo&action=")
                           + action);
        const HttpReply reply = QCoro::waitFor(HttpClient::get(address));
        QVERIFY(reply.ok());

        const QList<QVariantMap> theirs = qtItems(reply.body);
        // A floor on the count, so that an empty reference cannot let the comparison pass without
        // checking anything.
        QVERIFY(theirs.size() >= 60);
        // Sizes of 1 and 61 bytes cut tokens, escapes and UTF-8 sequences at shifting points, 4096
        // resembles network chunks, and the full size feeds everything in one call.
        for (const qsizetype pieceSize : {qsizetype(1), qsizetype(61), qsizetype(4096), reply.body.size()}) {
            const QList<QVariantMap> ours = readInPieces(reply.body, pieceSize);
            QCOMPARE(ours.size(), theirs.size());
            for (qsizetype i = 0; i < ours.size(); ++i) {
                compareExactly(ours.at(i), theirs.at(i), QStringLiteral("[%1]").arg(i));
                // A failing check inside compareExactly returns only from that helper, so this
                // check stops the loops at the first mismatch.
                if (QTest::currentTestFailed())
                    return;
                // The maps are also turned into records, so any difference that changes a model
                // field shows up in the record type's own comparison.
                if (action == QLatin1String("get_live_streams"))
                    QCOMPARE(ChannelLive::fromJson(ours.at(i)), ChannelLive::fromJson(theirs.at(i)));
                else if (action == QLatin1String("get_vod_streams"))
                    QCOMPARE(ChannelMovie::fromJson(ours.at(i)), ChannelMovie::fromJson(theirs.at(i)));
                else
                    QCOMPARE(ChannelSerie::fromJson(ours.at(i)), ChannelSerie::fromJson(theirs.at(i)));
            }
        }
    }
};

// This main creates a QCoreApplication without a GUI, which provides the event loop the waitFor
// calls run on.
QTEST_GUILESS_MAIN(TestJsonListReader)
#include "tst_json_list_reader.moc"
