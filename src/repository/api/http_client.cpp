#include "repository/api/http_client.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <memory>

namespace {

QNetworkRequest requestFor(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(int(HttpClient::transferTimeout().count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Some guide and panel servers refuse a request that does not say what it comes from.
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Zentrova/%1").arg(QStringLiteral(ZENTROVA_VERSION)));
    return request;
}

// Qt's own error texts repeat the address; the error's name says enough.
QString describe(QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::OperationCanceledError)
        return QStringLiteral("no answer within the time-out");
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

using ReplyPtr = std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)>;

ReplyPtr send(const QUrl &url, qint64 bufferBytes = 0)
{
    ReplyPtr reply(HttpClient::manager().get(requestFor(url)),
                   [](QNetworkReply *finished) { finished->deleteLater(); });
    // Set before the event loop runs again, so before the first byte is read.
    if (bufferBytes > 0)
        reply->setReadBufferSize(bufferBytes);
    return reply;
}

// Resumes the awaiting coroutine when the reply has bytes to read or has finished.
class ReadableOrFinished
{
public:
    explicit ReadableOrFinished(QNetworkReply *reply)
        : m_reply(reply)
    {}

    bool await_ready() const { return m_reply->bytesAvailable() > 0 || m_reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        const auto wake = [this, waiting] {
            QObject::disconnect(m_readyRead);
            QObject::disconnect(m_finished);
            waiting.resume();
        };
        m_readyRead = QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, wake);
        m_finished = QObject::connect(m_reply, &QNetworkReply::finished, m_reply, wake);
    }
    void await_resume() const {}

private:
    QNetworkReply *m_reply;
    QMetaObject::Connection m_readyRead;
    QMetaObject::Connection m_finished;
};

HttpReply outcomeOf(QNetworkReply *reply, qint64 received)
{
    HttpReply result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A failure below HTTP (no connection, time-out, a connection cut in the middle of the
    // body) loses the answer. An HTTP error status is an answer: the caller judges it.
    QNetworkReply::NetworkError code = reply->error();
    // Qt does not always report a connection closed before the announced length of a good
    // answer arrived (it depends on whether the close is seen before the last bytes are
    // read): the count of bytes decides. The body of an error status is not read whole, and
    // a decompressed answer has no length header left to compare with.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (code == QNetworkReply::NoError && result.status == 200 && announced.isValid()
        && received < announced.toLongLong())
        code = QNetworkReply::RemoteHostClosedError;
    if (code != QNetworkReply::NoError && (code < QNetworkReply::ProxyConnectionRefusedError || result.status == 0)) {
        result.error = describe(code);
        result.timedOut = code == QNetworkReply::OperationCanceledError || code == QNetworkReply::TimeoutError;
    }
    return result;
}

QString tooLarge(qint64 maxBytes)
{
    return QStringLiteral("the answer is larger than %1 MB").arg(maxBytes / (1024 * 1024));
}

bool answeredOk(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

// The bytes of a list against the time the panel had to send them: the time the receiver
// held a piece is left out, since the panel could send nothing meanwhile.
class RateFloor
{
public:
    RateFloor(std::chrono::milliseconds window, qint64 bytesPerSecond)
        : m_window(window.count())
        , m_floor(bytesPerSecond * window.count() / 1000)
    {
        m_clock.start();
        m_samples.emplace_back(0, 0);
    }

    void receiverStarts() { m_receiverSince = m_clock.elapsed(); }
    void receiverEnds()
    {
        m_receiverMs += m_clock.elapsed() - m_receiverSince;
        m_receiverSince = -1;
    }

    // Whether fewer bytes than the floor arrived over the last whole window, with
    // `received` so far. Not while the receiver holds a piece.
    bool tooSlow(qint64 received)
    {
        if (m_receiverSince >= 0)
            return false;
        const qint64 now = m_clock.elapsed() - m_receiverMs;
        m_samples.emplace_back(now, received);
        while (m_samples.size() > 2 && m_samples[1].first <= now - m_window)
            m_samples.pop_front();
        const auto &[since, then] = m_samples.front();
        return since <= now - m_window && received - then < m_floor;
    }

private:
    qint64 m_window;
    qint64 m_floor;
    QElapsedTimer m_clock;
    qint64 m_receiverMs = 0;
    qint64 m_receiverSince = -1;
    std::deque<std::pair<qint64, qint64>> m_samples; // (panel's time, bytes by then)
};

} // namespace

QNetworkAccessManager &HttpClient::manager()
{
    static thread_local QNetworkAccessManager *manager = new QNetworkAccessManager;
    return *manager;
}

std::chrono::milliseconds HttpClient::transferTimeout()
{
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("ZENTROVA_HTTP_TIMEOUT_MS", &ok);
    return std::chrono::milliseconds(ok && fromEnvironment > 0 ? fromEnvironment : 30000);
}

std::chrono::milliseconds HttpClient::listRateWindow()
{
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("ZENTROVA_LIST_RATE_WINDOW_MS", &ok);
    return std::chrono::milliseconds(ok && fromEnvironment > 0 ? fromEnvironment : 60000);
}

QCoro::Task<HttpReply> HttpClient::get(QUrl url, qint64 maxBytes, std::chrono::milliseconds deadline)
{
    ReplyPtr reply = send(url, kAnswerReadBuffer);
    QNetworkReply *raw = reply.get();
    // Aborted from the event loop, never from inside the timer's own signal: the abort
    // resumes this coroutine, which then destroys the timer.
    QTimer timer;
    timer.setSingleShot(true);
    bool late = false;
    QObject::connect(&timer, &QTimer::timeout, raw, [raw, &late] {
        late = true;
        QMetaObject::invokeMethod(raw, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    timer.start(deadline);
    QByteArray body;
    bool overflow = false;
    for (;;) {
        ReadableOrFinished readable(raw);
        co_await readable;
        if (raw->bytesAvailable() > 0) {
            body += raw->readAll();
            if (body.size() > maxBytes) {
                overflow = true;
                raw->abort();
                break;
            }
            continue;
        }
        if (raw->isFinished())
            break;
    }
    HttpReply result = outcomeOf(raw, body.size());
    if (overflow) {
        result.error = tooLarge(maxBytes);
        result.timedOut = false;
        result.tooLarge = true;
    } else if (result.error.isEmpty()) {
        result.body = std::move(body);
    } else if (late) {
        result.error = QStringLiteral("no whole answer within %1 s").arg(double(deadline.count()) / 1000.0);
        result.timedOut = true;
    }
    co_return result;
}

QCoro::Task<HttpReply> HttpClient::streamPaced(QUrl url, std::function<QCoro::Task<void>(QByteArray)> onData,
                                               qint64 bufferBytes, qint64 maxBytes)
{
    ReplyPtr reply = send(url, bufferBytes);
    QNetworkReply *raw = reply.get();
    QString failure;
    bool overflow = false;
    qint64 received = 0;
    const std::chrono::milliseconds window = listRateWindow();
    RateFloor rateFloor(window, kListFloorBytesPerSecond);
    bool slow = false;
    QTimer pace;
    pace.setInterval(std::max(window / 6, std::chrono::milliseconds(50)));
    // Aborted from the event loop, never from inside the timer's own signal (see get()).
    QObject::connect(&pace, &QTimer::timeout, raw, [raw, &rateFloor, &received, &slow] {
        if (slow || !rateFloor.tooSlow(received))
            return;
        slow = true;
        QMetaObject::invokeMethod(raw, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    pace.start();
    for (;;) {
        ReadableOrFinished readable(raw);
        co_await readable;
        if (raw->bytesAvailable() > 0 && answeredOk(raw)) {
            // One piece of at most `bufferBytes` per turn, never all that is waiting: while the
            // interface thread is held, Qt's network thread reads on past the read buffer
            // (13 to 20 MB waiting were seen), and taking all of it at once copied that much here
            // and handed the parser one huge piece (peak memory +140 MB, the interface held
            // 235 ms in one run).
            const QByteArray piece = raw->read(bufferBytes);
            received += piece.size();
            if (received > maxBytes) {
                failure = tooLarge(maxBytes);
                overflow = true;
                raw->abort();
                break;
            }
            rateFloor.receiverStarts();
            try {
                co_await onData(piece);
            } catch (const std::exception &error) {
                failure = QString::fromUtf8(error.what());
                raw->abort();
                break;
            }
            rateFloor.receiverEnds();
            continue;
        }
        if (raw->isFinished())
            break;
        // An answer other than 200: its body is not wanted.
        raw->readAll();
    }
    HttpReply result = outcomeOf(raw, received);
    if (!failure.isEmpty()) {
        result.error = failure;
        result.timedOut = false;
        result.tooLarge = overflow;
    } else if (slow && !result.error.isEmpty()) {
        result.error = QStringLiteral("the list arrived slower than %1 KB/s over %2 s")
                           .arg(kListFloorBytesPerSecond / 1024)
                           .arg(double(window.count()) / 1000.0);
        result.timedOut = false;
        result.tooSlow = true;
    }
    co_return result;
}
