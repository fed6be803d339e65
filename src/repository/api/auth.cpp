#include "repository/api/auth.h"

#include "repository/api/http_client.h"
#include "repository/locale/auth_locale.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAuth, "zentrova.auth")

namespace {

// The login address: what the user typed, "/player_api.php", and the two credentials, each
// percent-encoded whole so that no character of a password can change the query.
QUrl loginAddress(const QString &serverAddress, const QString &username, const QString &password)
{
    QUrl url(serverAddress + QStringLiteral("/player_api.php"), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw std::runtime_error("the server address is not an http or https address");
    const QString query = QStringLiteral("username=") + QString::fromLatin1(QUrl::toPercentEncoding(username))
        + QStringLiteral("&password=") + QString::fromLatin1(QUrl::toPercentEncoding(password));
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

bool refused(const QJsonObject &answer)
{
    const QJsonValue userInfo = answer.value(QStringLiteral("user_info"));
    if (!userInfo.isObject())
        throw std::runtime_error("the answer has no user_info");
    const QJsonValue auth = userInfo.toObject().value(QStringLiteral("auth"));
    // Only the number 0 is a refusal; panels that send the text "0" let the user in.
    return auth.isDouble() && auth.toDouble() == 0;
}

} // namespace

QString AuthApi::serverSettingsAddress()
{
    return qEnvironmentVariable("ZENTROVA_SETTINGS_URL");
}

QCoro::Task<std::optional<UserModel>> AuthApi::registerUser(QString username, QString password, QString serverAddress,
                                                            QString accountName)
{
    try {
        const QUrl address = loginAddress(serverAddress, username, password);
        const HttpReply reply = co_await HttpClient::get(address);
        if (!reply.error.isEmpty())
            throw std::runtime_error(reply.error.toStdString());
        if (reply.status != 200)
            co_return std::nullopt;

        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(reply.body, &parseError);
        if (!document.isObject())
            throw std::runtime_error("the answer is not a JSON object");
        const QJsonObject answer = document.object();

        const QString domain = address.scheme() + QStringLiteral("://") + address.host();
        if (refused(answer)) {
            qCDebug(lcAuth).noquote() << "User did no login";
            co_return std::nullopt;
        }
        const UserModel user = UserModel::fromJson(answer.toVariantMap(), accountName, domain, 1);

        co_await AuthLocale::logOut();
        const bool saved = co_await AuthLocale::saveUser(user);
        // An account that could not be stored is not logged in: every later step reads
        // the stored one.
        if (!saved)
            co_return std::nullopt;
        co_return user;
    } catch (const std::exception &error) {
        qCDebug(lcAuth).noquote() << QStringLiteral("Error Auth: ") + QString::fromUtf8(error.what());
        co_return std::nullopt;
    }
}

QCoro::Task<SettingsModel> AuthApi::getServerSettings()
{
    try {
        const QString address = serverSettingsAddress();
        if (address.isEmpty())
            throw std::runtime_error("no server-settings address is configured");
        const QUrl url(address);
        const HttpReply reply = co_await HttpClient::get(url);
        if (!reply.error.isEmpty())
            throw std::runtime_error(reply.error.toStdString());
        if (reply.status != 200)
            co_return SettingsModel::fallback();
        co_return SettingsModel::fromJsonBytes(reply.body);
    } catch (const std::exception &error) {
        qCDebug(lcAuth).noquote() << QStringLiteral("Error Server Settings: ") + QString::fromUtf8(error.what());
        co_return SettingsModel::fallback();
    }
}
