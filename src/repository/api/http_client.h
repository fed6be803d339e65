#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

class QNetworkAccessManager;

// The answer of a GET. `error` is empty when the whole answer arrived; it never carries the
// request address (which holds the user's password).
struct HttpReply
{
    int status = 0;
    QByteArray body;
    QString error;
    bool timedOut = false; // with `error`: no byte moved for transferTimeout()
    bool tooLarge = false; // with `error`: the body passed its cap
    bool tooSlow = false; // with `error`: a list arrived slower than the floor (streamPaced)

    bool ok() const { return error.isEmpty() && status == 200; }
};

// GET requests to panels, on the interface thread. Every request is aborted when no byte
// has moved for `transferTimeout()`, whether it is still connecting or half-way through
// the body, so a panel that never answers cannot hang a login or a download. What a panel
// may send is capped too: a body past its cap is cut and the request fails.
class HttpClient
{
public:
    // A small answer (login, details, guide): read whole, so capped well above what panels
    // send, and given an overall deadline so that a body trickling in forever ends.
    static constexpr qint64 kMaxAnswerBytes = 32 * 1024 * 1024;
    static constexpr std::chrono::seconds kAnswerDeadline{120};
    // How much of a small answer Qt may hold unread: without a bound its network thread
    // reads on far past the cap while the interface thread copies (a 32 MB cap peaked at
    // 177 to 192 MB).
    static constexpr qint64 kAnswerReadBuffer = 1024 * 1024;
    // A full content list, read piece by piece: 150,000 movies are some 150 MB.
    static constexpr qint64 kMaxListBytes = qint64(1024) * 1024 * 1024;

    static QNetworkAccessManager &manager();

    // 30 s, or ZENTROVA_HTTP_TIMEOUT_MS when set (tests use short ones).
    static std::chrono::milliseconds transferTimeout();

    // A list is abandoned when fewer than kListFloorBytesPerSecond arrived over the last
    // listRateWindow(): a panel dripping a byte now and then never trips the transfer
    // time-out, and would hold a download for ever. A fast start earns no credit.
    static constexpr qint64 kListFloorBytesPerSecond = 10 * 1024;
    // 60 s, or ZENTROVA_LIST_RATE_WINDOW_MS when set (tests use short ones).
    static std::chrono::milliseconds listRateWindow();

    // Fails when the body passes `maxBytes` or the whole answer has not arrived by
    // `deadline` (then `timedOut` is set).
    static QCoro::Task<HttpReply> get(QUrl url, qint64 maxBytes = kMaxAnswerBytes,
                                      std::chrono::milliseconds deadline = kAnswerDeadline);

    // Hands the body over piece by piece as it arrives instead of keeping it; the reply's
    // body stays empty. The receiver paces it: the next piece (at most `bufferBytes`) is read
    // only once the task `onData` returned for the previous one has finished. Meanwhile
    // about `bufferBytes` is buffered and TCP holds the panel back, so a receiver slower than
    // the network never makes the body pile up in memory (Qt may read some megabytes further
    // while the interface thread is held; they wait in the reply). A body past `maxBytes` is
    // cut and fails, and so does one arriving slower than the floor over listRateWindow()
    // (`tooSlow`). The time the receiver takes with a piece does not count against the panel.
    static QCoro::Task<HttpReply> streamPaced(QUrl url, std::function<QCoro::Task<void>(QByteArray)> onData,
                                              qint64 bufferBytes, qint64 maxBytes = kMaxListBytes);
};
