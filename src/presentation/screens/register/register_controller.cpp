/*
 * The login screens' logic turns typed fields or an M3U link into register events for the shared
 * AuthBloc, and turns the bloc's state changes back into the loading flag and the succeeded or
 * failed signals. M3uLogin::read splits a playlist link into server address and credentials before
 * loginM3u sends them. Stored accounts are read asynchronously from AuthLocale into m_accounts,
 * which loginStored indexes into. The constructor's connection reaches every state change, but
 * onAuthState answers only while m_onTop is true, so setOnTop decides which open login page
 * reacts.
 */
#include "register_controller.h"

#include "helpers/date_format.h"
#include "logic/blocs/auth_bloc.h"
#include "platform/translations/app_language.h"
#include "repository/locale/auth_locale.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcRegister, "zentrova.register")

M3uLogin M3uLogin::read(const QString &link)
{
    M3uLogin login;
    const QUrl url(link.trimmed());
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty() || url.path().isEmpty()) {
        qCDebug(lcRegister).noquote() << QStringLiteral("this text is not url!!");
        return login;
    }
    const QString port = url.port() >= 0 ? QStringLiteral(":") + QString::number(url.port()) : QString();
    qCDebug(lcRegister).noquote() << url.scheme() + QStringLiteral("://") + url.host() + port;
    login.serverAddress = url.scheme() + QStringLiteral("://") + url.host() + port;
    const QUrlQuery query(url);
    // Presence is what counts here: "username=&password=" passes this check with empty values.
    if (!query.hasQueryItem(QStringLiteral("username")) || !query.hasQueryItem(QStringLiteral("password"))) {
        login.status = M3uLogin::Status::MissingCredentials;
        return login;
    }
    // FullyDecoded turns percent escapes back into their characters, so "%40" in the link becomes
    // "@" in the credential.
    login.username = query.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded);
    login.password = query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded);
    login.status = M3uLogin::Status::Ok;
    return login;
}

RegisterController::RegisterController(QObject *parent)
    : QObject(parent)
{
    // Stays connected for the controller's lifetime; filtering happens in onAuthState through
    // m_onTop.
    connect(AuthBloc::instance(), &AuthBloc::stateChanged, this, &RegisterController::onAuthState);
}

bool RegisterController::loading() const
{
    // Read live from the bloc rather than cached, so loadingChanged must be emitted whenever the
    // state may have moved, including when the page comes back on top.
    return AuthBloc::instance()->state().kind == AuthState::AuthLoading;
}

QVariantList RegisterController::storedAccounts() const
{
    QVariantList accounts;
    // Only name, formatted creation date and an active flag reach QML; active is true only when
    // the stored value is exactly 1.
    for (const UserModel &user : m_accounts) {
        accounts.append(QVariantMap{
            {QStringLiteral("name"), user.accountName},
            {QStringLiteral("created"), DateFormat::accountNameDate(user.createdAt)},
            {QStringLiteral("active"), user.active == 1},
        });
    }
    return accounts;
}

void RegisterController::sendRegister(const QString &username, const QString &password, const QString &serverAddress,
                                      const QString &accountName)
{
    AuthBloc::instance()->add(AuthRegister{username, password, serverAddress, accountName});
}

bool RegisterController::loginTv(const QString &accountName, const QString &username, const QString &password,
                                 const QString &serverAddress)
{
    if (accountName.isEmpty() || username.isEmpty() || password.isEmpty() || serverAddress.isEmpty())
        return false;
    sendRegister(username, password, serverAddress, accountName);
    return true;
}

bool RegisterController::loginXtream(const QString &accountName, const QString &username, const QString &password,
                                     const QString &serverAddress)
{
    // Unlike loginTv, this rejects only when all three panel fields are empty, and the account
    // name is never checked.
    if (username.isEmpty() && password.isEmpty() && serverAddress.isEmpty())
        return false;
    sendRegister(username, password, serverAddress, accountName);
    return true;
}

bool RegisterController::loginM3u(const QString &link, const QString &accountName)
{
    // Only both empty is rejected here; an empty link with a name still goes to read, which
    // reports NotAddress.
    if (link.isEmpty() && accountName.isEmpty())
        return false;
    const M3uLogin login = M3uLogin::read(link);
    switch (login.status) {
    // A link that is not an address fails quietly: no message and no failed signal.
    case M3uLogin::Status::NotAddress:
        return false;
    case M3uLogin::Status::MissingCredentials:
        // A login without a user name or password cannot succeed: say so, send nothing.
        m_failureMessage = QCoreApplication::translate("", "login_3");
        Q_EMIT failed();
        return false;
    case M3uLogin::Status::Ok:
        break;
    }
    sendRegister(login.username, login.password, login.serverAddress, accountName);
    return true;
}

void RegisterController::loginStored(int index)
{
    // Out-of-range indexes, including any index before the accounts have loaded, are ignored.
    if (index < 0 || index >= m_accounts.size())
        return;
    AuthBloc::instance()->add(AuthLoginUser{m_accounts.at(index)});
}

void RegisterController::loadStoredAccounts()
{
    // The QPointer is taken by value into the coroutine frame, so after the await it tells whether
    // the controller was destroyed meanwhile. An empty result keeps the previous list and emits
    // nothing.
    [](QPointer<RegisterController> self) -> QCoro::Task<> {
        AuthLocale store;
        QList<UserModel> accounts = co_await store.getAllPlaylists();
        if (!self || accounts.isEmpty())
            co_return;
        self->m_accounts = std::move(accounts);
        Q_EMIT self->storedAccountsChanged();
    }(QPointer<RegisterController>(this));
}

void RegisterController::cancelLogin()
{
    AuthBloc::instance()->add(AuthCancelLogin{});
}

QString RegisterController::failureMessageOf(const AuthState &state)
{
    // A failure with no panel reason gets the generic login message; an expired account with a
    // known expiry gets the date in the interface locale; any other reason is translated from its
    // panelFailureKey.
    if (state.failure == PanelFailure::None)
        return QCoreApplication::translate("", "login_3");
    if (state.failure == PanelFailure::Expired && state.expiry) {
        const QString date = DateFormat::expirationDate(state.expiry, AppLanguage::instance()->locale());
        return QCoreApplication::translate("", "fail_expired_on").arg(date);
    }
    return QCoreApplication::translate("", panelFailureKey(state.failure).toUtf8().constData());
}

void RegisterController::setOnTop(bool onTop)
{
    // Setting the same value emits nothing.
    if (onTop == m_onTop)
        return;
    m_onTop = onTop;
    Q_EMIT onTopChanged();
    // The state may have moved on while the page was covered.
    if (m_onTop)
        Q_EMIT loadingChanged();
}

void RegisterController::onAuthState()
{
    // A covered page ignores the state entirely; setOnTop re-emits loadingChanged when it returns.
    if (!m_onTop)
        return;
    const AuthState &state = AuthBloc::instance()->state();
    Q_EMIT loadingChanged();
    if (state.kind == AuthState::AuthSuccess)
        Q_EMIT succeeded();
    else if (state.kind == AuthState::AuthFailed && state.message != AuthBloc::kLoginCancelled) {
        qCDebug(lcRegister).noquote() << state.message;
        // Set before emitting, because failureMessage uses failed() as its notify signal.
        m_failureMessage = failureMessageOf(state);
        Q_EMIT failed();
    }
}
