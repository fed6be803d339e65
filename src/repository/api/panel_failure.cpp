/*
 * Maps an HTTP reply to a PanelFailure, and a failure to the translation key of its message.
 * failureOf() looks at transport errors first and only then at the status; the login and request
 * variants each reread one status, the first before the general rules and the second after them.
 */
#include "repository/api/panel_failure.h"

PanelFailure failureOf(const HttpReply &reply)
{
    // A reply with an error text never reaches the status checks. The size and speed flags come
    // before the time-out flag, so a reply flagged both too large and timed out gives TooLarge.
    if (!reply.error.isEmpty()) {
        if (reply.tooLarge)
            return PanelFailure::TooLarge;
        if (reply.tooSlow)
            return PanelFailure::TooSlow;
        return reply.timedOut ? PanelFailure::TimedOut : PanelFailure::Unreachable;
    }
    if (reply.status == 401 || reply.status == 403)
        return PanelFailure::Refused;
    if (reply.status != 200)
        return PanelFailure::ServerError;
    return PanelFailure::None;
}

PanelFailure loginFailureOf(const HttpReply &reply)
{
    // Only a 404 that arrived without a transport error counts as NoAccount; any other reply goes
    // through the general rules.
    if (reply.error.isEmpty() && reply.status == 404)
        return PanelFailure::NoAccount;
    return failureOf(reply);
}

PanelFailure requestFailureOf(const HttpReply &reply)
{
    const PanelFailure failure = failureOf(reply);
    // After a good login, a 401 or 403 becomes Denied rather than Refused, so the user is not told
    // the password is wrong.
    return failure == PanelFailure::Refused ? PanelFailure::Denied : failure;
}

QString panelFailureKey(PanelFailure failure)
{
    switch (failure) {
    case PanelFailure::None:
        return {};
    case PanelFailure::Unreachable:
        return QStringLiteral("fail_unreachable");
    case PanelFailure::TimedOut:
        return QStringLiteral("fail_timeout");
    case PanelFailure::Refused:
        return QStringLiteral("fail_refused");
    case PanelFailure::NoAccount:
        return QStringLiteral("fail_no_account");
    case PanelFailure::Denied:
        return QStringLiteral("fail_denied");
    case PanelFailure::ServerError:
        return QStringLiteral("fail_server");
    case PanelFailure::TooLarge:
        return QStringLiteral("fail_too_large");
    case PanelFailure::TooSlow:
        return QStringLiteral("fail_too_slow");
    case PanelFailure::NotAPanel:
        return QStringLiteral("fail_not_panel");
    case PanelFailure::Expired:
        return QStringLiteral("fail_expired");
    case PanelFailure::Banned:
        return QStringLiteral("fail_banned");
    case PanelFailure::Disabled:
        return QStringLiteral("fail_disabled");
    case PanelFailure::NotSaved:
        return QStringLiteral("fail_not_saved");
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return {};
}
