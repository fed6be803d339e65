#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

// How the player tries a stream again after it broke off, and how it reads a panel's
// refusal. Panels cut live streams, answer 5xx for a while or stall without closing; a
// reload of the same address usually brings the picture back within a second. A 4xx
// answer comes back the same however often it is asked, so it is said, not retried.
namespace StreamRecovery {

using std::chrono::milliseconds;

// The wait before try `attempt` (counted from 0): 0.5, 1, 2, 4, 8 s, then 8 s each.
milliseconds delayBefore(int attempt);
// Playback that makes no progress this long (while not paused) counts as broken off.
inline constexpr milliseconds kStallTime{8000};
// Tries stop this long after the first break of a sequence.
inline constexpr milliseconds kGiveUpAfter{120000};
// A break after this much playback since the last recovery starts a new sequence.
inline constexpr milliseconds kSteadyAfter{10000};

enum class Refusal {
    None, // no HTTP answer named: a cut, a closed connection, a stall
    Unauthorized, // 401
    Forbidden, // 403
    NotFound, // 404
    TooManyConnections, // 458, or a reason that names connections
    OtherClientError, // any other 4xx
    ServerError, // 5xx
};

// The refusal the player's last log lines report, e.g. "ffmpeg: http: HTTP error 404 Not Found".
Refusal refusalIn(const QStringList &logLines);
// The refusal an HTTP answer's status and reason phrase say; 0 (no answer) and 2xx are None.
Refusal refusalOfStatus(int status, const QString &reason);
// Whether asking again may get another answer.
bool worthRetrying(Refusal refusal);
// The translation key of the message that tells the user why the stream does not play.
QString messageKey(Refusal refusal);
// The key shown when tries stop without the stream coming back.
inline const QString kNotAnswering = QStringLiteral("stream_not_answering");

} // namespace StreamRecovery
