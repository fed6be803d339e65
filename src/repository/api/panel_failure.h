#pragma once

#include "repository/api/http_client.h"

#include <QString>

// Why a request to the panel gave nothing usable. Each kind has a message of its own for
// the user (a translation key); none names an address or a password.
enum class PanelFailure {
    None,
    Unreachable, // no connection, or the connection broke off
    TimedOut, // no byte moved within the time-out
    Refused, // the panel refused the user name or password
    // The login was answered "not found": some panels answer a wrong user name or password
    // so, as a server without a panel does.
    NoAccount,
    // A list was refused (401 or 403) after a good login: the provider's decision, not a
    // wrong password.
    Denied,
    ServerError, // an HTTP status other than 200
    TooLarge, // the answer passed its cap: no panel sends that much
    TooSlow, // a list arrived too slowly to ever end
    NotAPanel, // the answer is not a panel's (an HTML page, an M3U file, broken JSON)
    Expired, // the subscription has ended
    Banned,
    Disabled,
    NotSaved, // the answer arrived but could not be stored
};

// The failure of a request that got no usable answer at the HTTP level, or None.
PanelFailure failureOf(const HttpReply &reply);
// The same for the login, where a 404 may mean a wrong user name or password.
PanelFailure loginFailureOf(const HttpReply &reply);
// The same for a request of a logged-in account.
PanelFailure requestFailureOf(const HttpReply &reply);

// The translation key of the failure's message; empty for None.
QString panelFailureKey(PanelFailure failure);
