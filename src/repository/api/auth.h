#pragma once

#include "repository/models/settings.h"
#include "repository/models/user.h"

#include <QCoroTask>

// The two requests that belong to no stored account yet: the login, which creates and
// stores the account, and the application's server-side settings. Never throws.
class AuthApi
{
public:
    // Logs in to the panel at `serverAddress` (scheme, host, optional port, no path). On
    // success every stored account is made inactive, the first-download mark dropped and the
    // new account stored as the active one; it is returned (without row id). Nothing on any
    // failure, stored accounts untouched.
    QCoro::Task<std::optional<UserModel>> registerUser(QString username, QString password, QString serverAddress,
                                                       QString accountName);

    // The server-side settings, or the fallback record when there are none.
    QCoro::Task<SettingsModel> getServerSettings();

    // Empty unless ZENTROVA_SETTINGS_URL names one.
    static QString serverSettingsAddress();
};
