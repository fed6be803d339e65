#pragma once

#include "repository/api/panel_failure.h"
#include "repository/models/settings.h"
#include "repository/models/user.h"

#include <QCoroTask>

#include <memory>

// What a login gave: the stored account, or why there is none.
struct LoginResult
{
    std::optional<UserModel> user;
    PanelFailure failure = PanelFailure::None; // without a user
    OptText expiry; // with Expired: the account's exp_date, when it has one
};

// Why the panel's login answer lets nobody in: Refused (`auth` 0), Expired, Banned or
// Disabled; None for an account in use. Panels send such an answer in place of a list too.
PanelFailure failureOfLoginAnswer(const QJsonObject &answer);

// The two requests that belong to no stored account yet: the login, which creates and
// stores the account, and the application's server-side settings. Never throws.
class AuthApi
{
public:
    // Logs in to the panel at `serverAddress` (scheme, host, optional port, no path). On
    // success every stored account is made inactive, the first-download mark dropped and the
    // new account stored as the active one; it is returned (without row id). On any failure
    // the result says why, and the stored accounts are untouched. An account that the
    // panel reports expired, banned or disabled is refused: nothing could be played with it.
    // Once `cancelled` holds true, the panel's answer is dropped and nothing is stored.
    QCoro::Task<LoginResult> registerUser(QString username, QString password, QString serverAddress,
                                          QString accountName, std::shared_ptr<const bool> cancelled = {});

    // The server-side settings, or the fallback record when there are none.
    QCoro::Task<SettingsModel> getServerSettings();

    // Empty unless ZENTROVA_SETTINGS_URL names one.
    static QString serverSettingsAddress();
};
