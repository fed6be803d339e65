/*
 * Checks how StreamRecovery spaces reconnection attempts and how it reads the player's log lines
 * into a Refusal, which worthRetrying and messageKey then both read.
 */
#include "platform/media/stream_recovery.h"

#include <QTest>

using namespace StreamRecovery;

class TestStreamRecovery : public QObject
{
    Q_OBJECT

private slots:
    void delays_data()
    {
        QTest::addColumn<int>("attempt");
        QTest::addColumn<int>("milliseconds");
        // The delay starts at 500 ms and doubles with each attempt up to 8000 ms, then stays
        // there.
        QTest::newRow("first") << 0 << 500;
        QTest::newRow("second") << 1 << 1000;
        QTest::newRow("third") << 2 << 2000;
        QTest::newRow("fourth") << 3 << 4000;
        QTest::newRow("fifth") << 4 << 8000;
        QTest::newRow("then every 8 s") << 5 << 8000;
        // Doubling 500 forty times would far exceed an int, so the cap must hold without overflow.
        QTest::newRow("far on, no overflow") << 40 << 8000;
    }
    void delays()
    {
        QFETCH(int, attempt);
        QFETCH(int, milliseconds);
        QCOMPARE(delayBefore(attempt).count(), milliseconds);
    }

    // The lines are the player's own log lines, as mpv gives them for FFmpeg's HTTP reader.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("retried");
        QTest::addColumn<QString>("key");
        // A dropped connection with no HTTP status is worth retrying.
        QTest::newRow("cut, nothing said") << QStringList{QStringLiteral("ffmpeg: tcp: Connection reset by peer")}
                                           << true << QStringLiteral("stream_not_answering");
        QTest::newRow("401") << QStringList{QStringLiteral("ffmpeg: http: HTTP error 401 Unauthorized")} << false
                             << QStringLiteral("stream_refused_login");
        QTest::newRow("403") << QStringList{QStringLiteral("ffmpeg: http: HTTP error 403 Forbidden")} << false
                             << QStringLiteral("stream_refused_forbidden");
        // A later line with no HTTP status does not replace the 404 read before it.
        QTest::newRow("404, then the file error")
            << QStringList{QStringLiteral("ffmpeg: http: HTTP error 404 Not Found"),
                           QStringLiteral("stream: Failed to open <address>.")}
            << false << QStringLiteral("stream_refused_not_found");
        // 458 maps to the connections key even with an empty reason, and so does a 403 whose
        // reason names connections, ahead of the plain 403 key.
        QTest::newRow("458 without a reason") << QStringList{QStringLiteral("ffmpeg: http: HTTP error 458 ")} << false
                                              << QStringLiteral("stream_refused_connections");
        QTest::newRow("403 naming connections")
            << QStringList{QStringLiteral("ffmpeg: http: HTTP error 403 Max Connections Reached")} << false
            << QStringLiteral("stream_refused_connections");
        QTest::newRow("other 4xx") << QStringList{QStringLiteral("ffmpeg: http: HTTP error 410 Gone")} << false
                                   << QStringLiteral("stream_refused");
        // Server errors are retried; client errors are not.
        QTest::newRow("503") << QStringList{QStringLiteral("ffmpeg: http: HTTP error 503 Service Unavailable")} << true
                             << QStringLiteral("stream_server_failing");
        // When several statuses appear, the last decides: 503 then 404 gives a refusal that is not
        // retried.
        QTest::newRow("the latest answer counts")
            << QStringList{QStringLiteral("ffmpeg: http: HTTP error 503 Service Unavailable"),
                           QStringLiteral("ffmpeg: http: HTTP error 404 Not Found")}
            << false << QStringLiteral("stream_refused_not_found");
    }
    void refusals()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, retried);
        QFETCH(QString, key);
        const Refusal refusal = refusalIn(lines);
        QCOMPARE(worthRetrying(refusal), retried);
        QCOMPARE(messageKey(refusal), key);
    }
};

QTEST_GUILESS_MAIN(TestStreamRecovery)
#include "tst_stream_recovery.moc"
