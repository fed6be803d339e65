/*
 * Builds the player_api.php address for a given account, and through panelRequest() for the active
 * account read from AuthLocale. Each refusal is a NoPanelRequest, thrown before anything is sent.
 */
#include "repository/api/panel_request.h"

#include "repository/locale/auth_locale.h"

Q_LOGGING_CATEGORY(lcIptv, "zentrova.iptv")

namespace {
QString encoded(const QString &value)
{
    // QUrl::toPercentEncoding leaves only letters, digits and "-._~" as they are, so a "&", "=" or
    // "#" in a value stays inside that value.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

QUrl panelAddress(const UserModel &account, const QString &action, const std::pair<QString, QString> &extra,
                  MissingCredentials missing)
{
    const OptText base = account.serverBase();
    if (!base)
        throw NoPanelRequest("the account has no server port");
    OptText username = account.userInfo ? account.userInfo->username : std::nullopt;
    OptText password = account.userInfo ? account.userInfo->password : std::nullopt;
    if (!username || !password) {
        if (missing == MissingCredentials::Refuse)
            throw NoPanelRequest("the account has no user name or password");
        // Only the missing one is replaced: a user name that is present is kept even when the
        // password is missing.
        const QString null = QStringLiteral("null");
        username = username.value_or(null);
        password = password.value_or(null);
    }

    QUrl address(*base + QStringLiteral("/player_api.php"), QUrl::StrictMode);
    // A base that does not parse to an address with a host is refused here rather than sent.
    if (!address.isValid() || address.host().isEmpty())
        throw NoPanelRequest("the account's server address is not valid");
    QString query = QStringLiteral("password=") + encoded(*password) + QStringLiteral("&username=") + encoded(*username)
        + QStringLiteral("&action=") + encoded(action);
    // The extra parameter's name goes in unencoded; only its value is encoded.
    if (!extra.first.isEmpty())
        query += QLatin1Char('&') + extra.first + QLatin1Char('=') + encoded(extra.second);
    address.setQuery(query, QUrl::StrictMode);
    return address;
}

QCoro::Task<PanelRequest> panelRequest(QString action, std::pair<QString, QString> extra, MissingCredentials missing)
{
    // The account is read on every call, so a change of account takes effect with the next
    // request.
    const std::optional<UserModel> account = co_await AuthLocale::getUser();
    if (!account)
        throw NoPanelRequest("no active account");
    co_return PanelRequest{panelAddress(*account, action, extra, missing), account->accountName};
}
