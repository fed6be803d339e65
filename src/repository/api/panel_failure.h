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
    ServerError, // an HTTP status other than 200
    NotAPanel, // the answer is not a panel's (an HTML page, an M3U file, broken JSON)
    Expired, // the subscription has ended
    Banned,
    Disabled,
    NotSaved, // the answer arrived but could not be stored
};

// The failure of a request that got no usable answer at the HTTP level, or None.
PanelFailure failureOf(const HttpReply &reply);

// The translation key of the failure's message; empty for None.
QString panelFailureKey(PanelFailure failure);
