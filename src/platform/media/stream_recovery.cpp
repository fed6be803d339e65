/*
 * Turns a broken stream into a decision. delayBefore gives the growing wait between tries.
 * refusalIn and refusalOfStatus read an HTTP refusal from log lines or from a status.
 * worthRetrying and messageKey say whether to ask again and which message the user sees.
 */
#include "platform/media/stream_recovery.h"

#include <QRegularExpression>

#include <algorithm>

namespace StreamRecovery {

milliseconds delayBefore(int attempt)
{
    constexpr int kLongestMs = 8000;
    // Attempts from 4 on return the cap before any shift, so 500 is never shifted far. A negative
    // attempt counts as 0. For example, attempt 2 gives 500 << 2 = 2000 ms.
    if (attempt >= 4)
        return milliseconds(kLongestMs);
    return milliseconds(std::min(kLongestMs, 500 << std::max(attempt, 0)));
}

Refusal refusalIn(const QStringList &logLines)
{
    static const QRegularExpression httpError(QStringLiteral("HTTP error (\\d{3})(.*)"));
    // The latest answer decides: an earlier one may have been followed by a retry of mpv's.
    for (auto line = logLines.crbegin(); line != logLines.crend(); ++line) {
        // match() is unanchored, so any prefix is allowed. In "HTTP error 404 Not Found", group 1
        // is 404 and group 2 is " Not Found". A status that gives None lets the scan go on to
        // older lines.
        const QRegularExpressionMatch match = httpError.match(*line);
        if (!match.hasMatch())
            continue;
        const Refusal refusal = refusalOfStatus(match.captured(1).toInt(), match.captured(2));
        if (refusal != Refusal::None)
            return refusal;
    }
    return Refusal::None;
}

Refusal refusalOfStatus(int status, const QString &reason)
{
    if (status < 400)
        return Refusal::None;
    // This is checked before the switch, so a 503 with "Too many connections" becomes
    // TooManyConnections, not ServerError.
    if (status == 458 || reason.contains(QLatin1String("connection"), Qt::CaseInsensitive))
        return Refusal::TooManyConnections;
    switch (status) {
    case 401:
        return Refusal::Unauthorized;
    case 403:
        return Refusal::Forbidden;
    case 404:
        return Refusal::NotFound;
    default:
        return status >= 500 ? Refusal::ServerError : Refusal::OtherClientError;
    }
}

bool worthRetrying(Refusal refusal)
{
    return refusal == Refusal::None || refusal == Refusal::ServerError;
}

QString messageKey(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Unauthorized:
        return QStringLiteral("stream_refused_login");
    case Refusal::Forbidden:
        return QStringLiteral("stream_refused_forbidden");
    case Refusal::NotFound:
        return QStringLiteral("stream_refused_not_found");
    case Refusal::TooManyConnections:
        return QStringLiteral("stream_refused_connections");
    case Refusal::OtherClientError:
        return QStringLiteral("stream_refused");
    case Refusal::ServerError:
        return QStringLiteral("stream_server_failing");
    case Refusal::None:
        break;
    }
    return kNotAnswering;
}

} // namespace StreamRecovery
