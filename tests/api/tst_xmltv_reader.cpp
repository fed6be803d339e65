/*
 * Drives XmltvReader the way a download would, feeding text in pieces and then calling finish().
 * It collects what the channel and programme callbacks receive into a Read, together with the
 * skipped count. Data-driven rows pair guide fragments in the forms guides write with the expected
 * programmes, each flattened by describe() into one pipe-separated string. Each row runs whole, in
 * single bytes and in 7-byte pieces, so every token is split somewhere. Other cases check which
 * channels are kept and which programmes are skipped and counted. They also check that malformed,
 * hostile or oversized input throws XmltvError with a telling message.
 */
#include "repository/api/xmltv_error.h"
#include "repository/api/xmltv_reader.h"

#include <QTest>

namespace {

// Everything one reading produced; the callbacks append in the order the reader delivers.
struct Read
{
    QList<XmltvChannel> channels;
    QList<XmltvProgramme> programmes;
    qint64 skipped = 0;
};

// Feeds the text in pieces of `piece` bytes, as a download does.
Read readGuide(const QByteArray &text, const QString &language = QStringLiteral("en"), qsizetype piece = 7)
{
    Read read;
    XmltvReader reader(
        language, [&read](XmltvChannel &&channel) { read.channels.append(std::move(channel)); },
        [&read](XmltvProgramme &&programme) { read.programmes.append(std::move(programme)); });
    // The last piece takes whatever is left, so any piece size covers the text exactly once.
    for (qsizetype at = 0; at < text.size(); at += piece)
        reader.feed(text.constData() + at, std::size_t(qMin(piece, text.size() - at)));
    // A guide cut short can only show itself at the end, so finish must run before skipped() is
    // read.
    reader.finish();
    read.skipped = reader.skipped();
    return read;
}

// 2025-02-03 09:00 UTC and the half hours after it.
constexpr qint64 kNine = 1738573200;

QString describe(const XmltvProgramme &p)
{
    // Times are printed relative to kNine so rows read as small offsets, and a missing stop prints
    // as open. After the three single arg calls fill %1 to %3, the six-string arg fills %4 to %9
    // in order.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
        .arg(p.channel)
        .arg(p.start - kNine)
        .arg(p.stop ? QString::number(*p.stop - kNine) : QStringLiteral("open"))
        .arg(p.title, p.subTitle, p.description, p.category, p.episode, p.icon);
}

} // namespace

class TstXmltvReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What guides in the wild write, each against what the reader must make of it
    // (channel|start|stop|title|sub-title|description|category|episode|icon, times in
    // seconds after 09:00 UTC).
    void toleratesWhatGuidesWrite_data()
    {
        QTest::addColumn<QByteArray>("guide");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        const QString en = QStringLiteral("en");

        // Episode xmltv_ns 1.4. counts from zero, so it reads S2 E5; of the two categories only
        // the first, News, is kept.
        QTest::newRow("plain") << QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE tv SYSTEM "xmltv.dtd">
<tv><channel id="a.uk"><display-name>A</display-name></channel>
<programme start="20250203090000 +0000" stop="20250203093000 +0000" channel="a.uk">
  <title>News</title><sub-title>Morning</sub-title><desc>Headlines.</desc>
  <category>News</category><category>Talk</category>
  <episode-num system="xmltv_ns">1.4.</episode-num><icon src="http://x/p.png"/>
</programme></tv>)") << en
                               << QStringList{
                                      QStringLiteral("a.uk|0|1800|News|Morning|Headlines.|News|S2 E5|http://x/p.png")};
        // Programmes that come before any channel element are still delivered; channels need not
        // come first.
        QTest::newRow("minified on one line, channels last") << QByteArray(
            R"(<tv><programme start="20250203090000" stop="20250203093000" channel="b"><title>X</title></programme><programme start="20250203093000" stop="20250203100000" channel="b"><title>Y</title></programme><channel id="b"><display-name>B</display-name></channel></tv>)")
                                                             << en
                                                             << QStringList{QStringLiteral("b|0|1800|X|||||"),
                                                                            QStringLiteral("b|1800|3600|Y|||||")};
        // Named entities and decimal and hex character references are resolved, CDATA is taken
        // verbatim with its markup, and with no stop the programme stays open.
        QTest::newRow("entities and CDATA") << QByteArray(
            R"(<tv><programme start="20250203090000" channel="c&amp;d"><title>Tom &amp; Jerry &#233;&#x263A;</title><desc><![CDATA[<b>bold</b> & more]]></desc></programme></tv>)")
                                            << en
                                            << QStringList{
                                                   QStringLiteral("c&d|0|open|Tom & Jerry é☺||<b>bold</b> & more|||")};
        // With language fr, the fr title wins over the earlier de one; the description and
        // category still come through although their languages are de and FR-ca.
        QTest::newRow("interface language's title, else the first") << QByteArray(
            R"(<tv><programme start="20250203090000" stop="20250203093000" channel="m"><title lang="de">Nachrichten</title><title lang="fr">Journal</title><desc lang="de">Text</desc><category lang="FR-ca">Info</category></programme></tv>)")
                                                                    << QStringLiteral("fr")
                                                                    << QStringList{QStringLiteral(
                                                                           "m|0|1800|Journal||Text|Info||")};
        QTest::newRow("no title in the language: the first") << QByteArray(
            R"(<tv><programme start="20250203090000" stop="20250203093000" channel="m"><title lang="de">Nachrichten</title><title lang="fr">Journal</title></programme></tv>)")
                                                             << QStringLiteral("ar")
                                                             << QStringList{
                                                                    QStringLiteral("m|0|1800|Nachrichten|||||")};
        // A start of 10:00 at +0100 without seconds is 09:00 UTC, and a stop of 05:30 at -0400 is
        // 09:30 UTC, hence 0 and 1800.
        QTest::newRow("zones and partial times") << QByteArray(
            R"(<tv><programme start="202502031000 +0100" stop="20250203053000 -0400" channel="z"><title>T</title></programme></tv>)")
                                                 << en << QStringList{QStringLiteral("z|0|1800|T|||||")};
        // Programme B's stop comes before its start, so it is dropped and B reads open, like A,
        // which has no stop.
        QTest::newRow("missing or backwards stop: none") << QByteArray(
            R"(<tv><programme start="20250203090000" channel="s"><title>A</title></programme><programme start="20250203093000" stop="20250203090000" channel="s"><title>B</title></programme></tv>)")
                                                         << en
                                                         << QStringList{QStringLiteral("s|0|open|A|||||"),
                                                                        QStringLiteral("s|1800|open|B|||||")};
        // When both are given, the onscreen text is used as it stands, over the xmltv_ns form.
        QTest::newRow("on-screen episode over xmltv_ns") << QByteArray(
            R"(<tv><programme start="20250203090000" channel="e"><title>T</title><episode-num system="xmltv_ns">0.0.0/1</episode-num><episode-num system="onscreen">S01E01</episode-num></programme></tv>)")
                                                         << en << QStringList{QStringLiteral("e|0|open|T||||S01E01|")};
        // The title nested inside credits and actor must not replace the programme's own title,
        // and rating values must not land in any field.
        QTest::newRow("unknown elements and credits are passed over") << QByteArray(
            R"(<tv><programme start="20250203090000" channel="u"><credits><actor>Someone<title>not a title</title></actor></credits><title>Real</title><rating system="x"><value>12</value></rating><star-rating><value>3/5</value></star-rating></programme></tv>)")
                                                                      << en
                                                                      << QStringList{
                                                                             QStringLiteral("u|0|open|Real|||||")};
    }
    void toleratesWhatGuidesWrite()
    {
        QFETCH(QByteArray, guide);
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        // Whole, and in tiny pieces that split every token somewhere.
        for (const qsizetype piece : {guide.size(), qsizetype(1), qsizetype(7)}) {
            const Read read = readGuide(guide, language, piece);
            QStringList got;
            for (const XmltvProgramme &programme : read.programmes)
                got.append(describe(programme));
            QCOMPARE(got, expected);
        }
    }

    void readsChannels()
    {
        // Uses the default language en and 7-byte pieces.
        const Read read = readGuide(R"(<tv>
<programme start="20250203090000" channel="a"><title>X</title></programme>
<channel id="a"><display-name lang="en">Alpha HD</display-name><display-name>alpha.uk</display-name><icon src="http://x/a.png"/><url>http://a</url></channel>
<channel id=""><display-name>No id</display-name></channel>
<channel id="b"></channel></tv>)");
        // Two channels: the one with an empty id is dropped, and the one with no display-name is
        // kept with an empty list.
        QCOMPARE(read.channels.size(), 2);
        QCOMPARE(read.channels[0].id, QStringLiteral("a"));
        // Both display names are kept in document order, whether or not they carry a lang.
        QCOMPARE(read.channels[0].displayNames, (QStringList{QStringLiteral("Alpha HD"), QStringLiteral("alpha.uk")}));
        QCOMPARE(read.channels[0].icon, QStringLiteral("http://x/a.png"));
        QCOMPARE(read.channels[1].id, QStringLiteral("b"));
        QVERIFY(read.channels[1].displayNames.isEmpty());
    }

    void skipsProgrammesWithoutChannelOrStart()
    {
        const Read read = readGuide(R"(<tv>
<programme start="20250203090000"><title>no channel</title></programme>
<programme channel="a"><title>no start</title></programme>
<programme start="tomorrow" channel="a"><title>bad start</title></programme>
<programme start="20250203090000" channel="a"><title>good</title></programme></tv>)");
        // A missing channel, a missing start and a start that is not a time each drop the
        // programme and add one to skipped, making 3.
        QCOMPARE(read.programmes.size(), 1);
        QCOMPARE(read.programmes[0].title, QStringLiteral("good"));
        QCOMPARE(read.skipped, 3);
    }

    // Broken and hostile bodies: a clear error at the piece that shows it.
    void refusesWhatIsNotAGuide_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // Bodies are fed in 64 KiB pieces, so most arrive in one feed call and the error may come
        // from finish().
        QTest::newRow("cut short") << QByteArray("<tv><programme start=\"20250203090000\" channel=\"a\"><tit")
                                   << QStringLiteral("ended early");
        QTest::newRow("not well-formed") << QByteArray("<tv><programme></channel></tv>")
                                         << QStringLiteral("not well-formed");
        // Well-formed XML whose root is not tv is refused by name rather than read as an empty
        // guide.
        QTest::newRow("an HTML page") << QByteArray("<html><body>It works!</body></html>")
                                      << QStringLiteral("not an XMLTV guide");
        // JSON fails as XML before any check of the root element.
        QTest::newRow("JSON") << QByteArray("{\"user_info\":{\"auth\":0}}") << QStringLiteral("not well-formed");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("ended early");
        // Any entity declaration is refused outright, so neither nested expansion nor the external
        // reference below is ever resolved.
        QTest::newRow("billion laughs") << QByteArray(R"(<?xml version="1.0"?>
<!DOCTYPE tv [<!ENTITY a "ha"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
<!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;"><!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">]>
<tv><programme start="20250203090000" channel="a"><title>&e;&e;&e;&e;&e;&e;&e;&e;&e;</title></programme></tv>)")
                                        << QStringLiteral("declares entities");
        QTest::newRow("external entity") << QByteArray(R"(<?xml version="1.0"?>
<!DOCTYPE tv [<!ENTITY x SYSTEM "file:/etc/passwd">]><tv><programme start="20250203090000" channel="a"><title>&x;</title></programme></tv>)")
                                         << QStringLiteral("declares entities");
        // Ten thousand open programme elements must hit the depth limit before any closing tag is
        // read.
        QTest::newRow("10,000-deep nesting") << QByteArray("<tv>") + QByteArray("<programme>").repeated(10000)
                + QByteArray("</programme>").repeated(10000)
                + QByteArray("</tv>") << QStringLiteral("nests deeper");
        // A 3 MiB attribute value with no closing quote must trip the tag-length limit instead of
        // growing a buffer.
        QTest::newRow("attribute that never ends") << QByteArray("<tv><programme channel=\"")
                + QByteArray(3 * 1024 * 1024, 'x') << QStringLiteral("tag of the guide is longer");
    }
    void refusesWhatIsNotAGuide()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        try {
            // With 64 KiB pieces, the 3 MiB attribute passes through many feed calls.
            readGuide(body, QStringLiteral("en"), 64 * 1024);
            QFAIL("no error");
        } catch (const XmltvError &failure) {
            QVERIFY2(QString::fromUtf8(failure.what()).contains(error), failure.what());
        }
    }

    // A 100 MB text node, fed as a download would: refused once past the bound, long before
    // the end, with nothing of it held.
    void refusesAHugeTextNode()
    {
        XmltvReader reader(
            QStringLiteral("en"), [](XmltvChannel &&) {}, [](XmltvProgramme &&) {});
        // Opens a desc element, so everything fed after it belongs to one text node.
        const QByteArray head("<tv><programme start=\"20250203090000\" channel=\"a\"><desc>");
        reader.feed(head.constData(), std::size_t(head.size()));
        const QByteArray megabyte(1024 * 1024, 'w');
        int fed = 0;
        try {
            for (; fed < 100; ++fed)
                reader.feed(megabyte.constData(), std::size_t(megabyte.size()));
            QFAIL("a 100 MB text was taken");
        } catch (const XmltvError &failure) {
            QVERIFY2(QString::fromUtf8(failure.what()).contains(QLatin1String("text of the guide is longer")),
                     failure.what());
        }
        // The limit must trip within the first three megabytes, so fed stops at 0, 1 or 2.
        QVERIFY(fed < 3);
    }
};

QTEST_GUILESS_MAIN(TstXmltvReader)
#include "tst_xmltv_reader.moc"
