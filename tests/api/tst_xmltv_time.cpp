/*
 * Checks xmltvTime, which turns XMLTV date text into seconds since the epoch in UTC, or gives no
 * value. Rows cover zone offsets written with and without a space or colon, missing seconds and
 * zone names. Others cover text that is too short, out of range or followed by garbage; an
 * expected value of -1 marks a row that must give no value.
 */
#include "repository/api/xmltv_time.h"

#include <QTest>

class TstXmltvTime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTimes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("expected"); // -1: not a time
        // 2025-02-03 09:15:00 UTC
        const qint64 utc = 1738574100;
        QTest::newRow("no zone is UTC") << QByteArray("20250203091500") << utc;
        QTest::newRow("positive zone") << QByteArray("20250203101500 +0100") << utc;
        QTest::newRow("negative zone") << QByteArray("20250203041500 -0500") << utc;
        // 14:45 at +0530, less five and a half hours, is 09:15 UTC.
        QTest::newRow("zone with half hours") << QByteArray("20250203144500 +0530") << utc;
        QTest::newRow("zone without space") << QByteArray("20250203101500+0100") << utc;
        QTest::newRow("zone with colon") << QByteArray("20250203101500 +01:00") << utc;
        QTest::newRow("no seconds") << QByteArray("202502030915") << utc;
        QTest::newRow("no seconds, zone") << QByteArray("202502031015 +0100") << utc;
        // BST is read as one hour ahead, so 10:15 BST is 09:15 UTC.
        QTest::newRow("named zone") << QByteArray("20250203101500 BST") << utc;
        QTest::newRow("UTC by name") << QByteArray("20250203091500 UTC") << utc;
        QTest::newRow("unknown name is UTC") << QByteArray("20250203091500 XYZT") << utc;
        QTest::newRow("trailing spaces") << QByteArray("20250203091500 +0000  ") << utc;
        QTest::newRow("leap day") << QByteArray("20240229000000") << qint64(1709164800);
        QTest::newRow("epoch") << QByteArray("19700101000000") << qint64(0);
        // 00:30 on 1 January at +0100 falls on 31 December at 23:30 UTC, a day and a year back.
        QTest::newRow("day crossing") << QByteArray("20250101003000 +0100") << qint64(1735687800);
        QTest::newRow("too short") << QByteArray("2025020309") << qint64(-1);
        QTest::newRow("month 13") << QByteArray("20251303091500") << qint64(-1);
        QTest::newRow("hour 24") << QByteArray("20250203241500") << qint64(-1);
        QTest::newRow("letters") << QByteArray("2025O203091500") << qint64(-1);
        QTest::newRow("zone out of range") << QByteArray("20250203091500 +1900") << qint64(-1);
        // A two-digit zone is read as whole hours, +0100, so 09:15 there is 08:15 UTC.
        QTest::newRow("zone half written") << QByteArray("20250203091500 +01") << utc - 3600;
        QTest::newRow("garbage after") << QByteArray("20250203091500 +0100x") << qint64(-1);
        QTest::newRow("empty") << QByteArray("") << qint64(-1);
    }
    void readsTimes()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, expected);
        const std::optional<qint64> read = xmltvTime(std::string_view(text.constData(), std::size_t(text.size())));
        // On failure, the message shows the value that was read.
        if (expected < 0)
            QVERIFY2(!read, qPrintable(QString::number(read.value_or(0))));
        else
            QCOMPARE(read.value_or(-1), expected);
    }
};

QTEST_GUILESS_MAIN(TstXmltvTime)
#include "tst_xmltv_time.moc"
