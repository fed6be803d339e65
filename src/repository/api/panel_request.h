#pragma once

#include "repository/models/user.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>
#include <QUrl>

#include <stdexcept>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcIptv)

// A request of the active account to its panel's player_api.php.
struct PanelRequest
{
    QUrl address; // holds the password: never logged
    QString accountName;
};

// Thrown when there is no request to send: no active account, or one that lacks what the
// address needs. Nothing has gone to the network then.
class NoPanelRequest : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How a request treats an account without user name or password.
enum class MissingCredentials {
    Refuse, // nothing is sent
    SendNull, // the text "null" goes in their place
};

// The address of `action` (plus one extra parameter when `extra.first` is not empty) for
// the account: its domain, ":" and the port its panel reported, "/player_api.php", then
// password, username, action and the extra parameter, in this order, each percent-encoded
// whole, so that no character of a password can change the query. Throws NoPanelRequest.
QUrl panelAddress(const UserModel &account, const QString &action, const std::pair<QString, QString> &extra,
                  MissingCredentials missing);

// The same for the active account, read afresh.
QCoro::Task<PanelRequest> panelRequest(QString action, std::pair<QString, QString> extra, MissingCredentials missing);
