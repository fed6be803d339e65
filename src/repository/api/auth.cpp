#include "repository/api/auth.h"

#include "repository/api/http_client.h"
#include "repository/locale/auth_locale.h"

#include <QCoroAbstractSocket>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTcpSocket>

#include <algorithm>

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
    const QJsonValue auth = answer.value(QStringLiteral("user_info")).toObject().value(QStringLiteral("auth"));
    // Only the number 0 is a refusal; panels that send the text "0" let the user in.
    return auth.isDouble() && auth.toDouble() == 0;
}

// The panel's own clock when it gives it, so that a device with a wrong date does not
// decide whether the account has expired.
qint64 panelNow(const UserModel &user)
{
    bool number = false;
    const qint64 now = user.serverInfo ? user.serverInfo->timestamp_now.value_or(QString()).toLongLong(&number) : 0;
    return number ? now : QDateTime::currentSecsSinceEpoch();
}

PanelFailure failureOfStanding(UserInfo::Standing standing)
{
    switch (standing) {
    case UserInfo::Standing::Active:
        return PanelFailure::None;
    case UserInfo::Standing::Expired:
        return PanelFailure::Expired;
    case UserInfo::Standing::Banned:
        return PanelFailure::Banned;
    case UserInfo::Standing::Disabled:
        return PanelFailure::Disabled;
    }
    return PanelFailure::None;
}

// Whether nothing listens on the port: a connection refused at once. A port that does not
// answer at all, or that accepts, is not judged here (a certificate is checked by the
// requests themselves, and a failing one stays a failure).
QCoro::Task<bool> refusesConnections(QString host, QString port)
{
    bool number = false;
    const uint portNumber = port.trimmed().toUInt(&number);
    if (!number || portNumber == 0 || portNumber > 65535)
        co_return false;
    QTcpSocket socket;
    const std::chrono::milliseconds patience = std::min<std::chrono::milliseconds>(HttpClient::transferTimeout(),
                                                                                   std::chrono::seconds(5));
    // Named: gcc 12 would destroy a temporary inside the co_await twice.
    auto connecting = qCoro(socket);
    const bool connected = co_await connecting.connectToHost(host, quint16(portNumber), QIODevice::ReadWrite,
                                                             QAbstractSocket::AnyIPProtocol, patience);
    co_return !connected && socket.error() == QAbstractSocket::ConnectionRefusedError;
}

LoginResult failed(PanelFailure failure, OptText expiry = std::nullopt)
{
    return LoginResult{std::nullopt, failure, std::move(expiry)};
}

} // namespace

PanelFailure failureOfLoginAnswer(const QJsonObject &answer)
{
    if (refused(answer))
        return PanelFailure::Refused;
    const UserModel user = UserModel::fromJson(answer.toVariantMap(), QString(), QString(), 0);
    return user.userInfo ? failureOfStanding(user.userInfo->standing(panelNow(user))) : PanelFailure::None;
}

QString AuthApi::serverSettingsAddress()
{
    return qEnvironmentVariable("ZENTROVA_SETTINGS_URL");
}

QCoro::Task<LoginResult> AuthApi::registerUser(QString username, QString password, QString serverAddress,
                                               QString accountName, std::shared_ptr<const bool> cancelled)
{
    PanelFailure failure = PanelFailure::Unreachable;
    try {
        const QUrl address = loginAddress(serverAddress, username, password);
        const HttpReply reply = co_await HttpClient::get(address);
        if (cancelled && *cancelled)
            co_return failed(PanelFailure::None);
        failure = loginFailureOf(reply);
        if (!reply.error.isEmpty())
            throw std::runtime_error(reply.error.toStdString());
        if (failure != PanelFailure::None)
            co_return failed(failure);

        // An HTML page or an M3U file answers 200 too: only a login answer is a panel's.
        failure = PanelFailure::NotAPanel;
        const std::optional<QJsonObject> login = UserModel::loginAnswerOf(reply.body);
        if (!login)
            throw std::runtime_error("the answer is not a panel's login answer");
        const QJsonObject &answer = *login;

        const QString domain = address.scheme() + QStringLiteral("://") + address.host();
        if (refused(answer)) {
            qCDebug(lcAuth).noquote() << "User did no login";
            co_return failed(PanelFailure::Refused);
        }
        UserModel user = UserModel::fromJson(answer.toVariantMap(), accountName, domain, 1);
        if (!user.userInfo)
            throw std::runtime_error("the answer has no user_info");
        const PanelFailure standing = failureOfStanding(user.userInfo->standing(panelNow(user)));
        if (standing != PanelFailure::None) {
            qCDebug(lcAuth).noquote() << "The account cannot be used: " + user.userInfo->status.value_or(QString());
            co_return failed(standing, user.userInfo->unlimited() ? OptText() : user.userInfo->exp_date);
        }
        // Some panels advertise an https port that refuses every connection: the account is
        // then reached where the login reached it, as a panel that names no https port is.
        if (user.servesHttps() && user.serverInfo && user.serverInfo->https_port) {
            const bool refusing = co_await refusesConnections(address.host(), *user.serverInfo->https_port);
            if (cancelled && *cancelled)
                co_return failed(PanelFailure::None);
            if (refusing)
                user.serverInfo->https_port.reset();
        }
        if (user.servesHttps() && user.serverInfo && !user.serverInfo->https_port)
            user.serverInfo->port = QString::number(
                address.port(address.scheme() == QLatin1String("https") ? 443 : 80));

        failure = PanelFailure::NotSaved;

        const bool saved = co_await AuthLocale::saveUser(user);
        // An account that could not be stored is not logged in: every later step reads
        // the stored one.
        if (!saved)
            co_return failed(PanelFailure::NotSaved);
        co_return LoginResult{user, PanelFailure::None, std::nullopt};
    } catch (const std::exception &error) {
        qCDebug(lcAuth).noquote() << QStringLiteral("Error Auth: ") + QString::fromUtf8(error.what());
        co_return failed(failure);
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
