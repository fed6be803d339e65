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

    bool ok() const { return error.isEmpty() && status == 200; }
};

// GET requests to panels, on the interface thread. Every request is aborted when no byte
// has moved for `transferTimeout()`, whether it is still connecting or half-way through
// the body, so a panel that never answers cannot hang a login or a download.
class HttpClient
{
public:
    static QNetworkAccessManager &manager();

    // 30 s, or ZENTROVA_HTTP_TIMEOUT_MS when set (tests use short ones).
    static std::chrono::milliseconds transferTimeout();

    static QCoro::Task<HttpReply> get(QUrl url);

    // Hands the body over piece by piece as it arrives instead of keeping it; the reply's
    // body stays empty. The receiver paces it: the next piece (at most about `bufferBytes`) is read
    // only once the task `onData` returned for the previous one has finished. Meanwhile
    // nothing more than `bufferBytes` is buffered and TCP holds the panel back, so a
    // receiver slower than the network never makes the body pile up in memory.
    static QCoro::Task<HttpReply> streamPaced(QUrl url, std::function<QCoro::Task<void>(QByteArray)> onData,
                                              qint64 bufferBytes);
};
