#include "logic/blocs/auth_bloc.h"

#include "logic/accounts/accounts.h"
#include "repository/locale/auth_locale.h"

#include <QCoroTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcAuthBloc, "zentrova.auth.state")

namespace {
AuthState loading()
{
    return AuthState{AuthState::AuthLoading, std::nullopt, {}, PanelFailure::None, std::nullopt};
}

AuthState failed(const QString &message, PanelFailure failure = PanelFailure::None, OptText expiry = std::nullopt)
{
    qCDebug(lcAuthBloc).noquote() << QStringLiteral("AuthFailed: ") + message;
    return AuthState{AuthState::AuthFailed, std::nullopt, message, failure, std::move(expiry)};
}

AuthState success(UserModel user)
{
    return AuthState{AuthState::AuthSuccess, std::move(user), {}, PanelFailure::None, std::nullopt};
}
} // namespace

AuthBloc::AuthBloc(QObject *parent)
    : QObject(parent)
{}

AuthBloc *AuthBloc::instance()
{
    static AuthBloc *bloc = new AuthBloc(nullptr);
    return bloc;
}

AuthBloc *AuthBloc::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void AuthBloc::add(AuthEvent event)
{
    std::visit(
        [this](auto &&e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, AuthRegister>)
                onRegister(std::move(e));
            else if constexpr (std::is_same_v<E, AuthGetUser>)
                onGetUser();
            else if constexpr (std::is_same_v<E, AuthLoginUser>)
                onLoginUser(std::move(e));
            else if constexpr (std::is_same_v<E, AuthLogOut>)
                onLogOut();
            else if constexpr (std::is_same_v<E, AuthClearCache>)
                onClearCache();
            else
                onCancelLogin();
        },
        std::move(event));
}

QCoro::Task<> AuthBloc::onRegister(AuthRegister event)
{
    QPointer self(this);
    if (m_loginCancelled)
        *m_loginCancelled = true; // a newer login replaces one still waiting
    const auto cancelled = std::make_shared<bool>(false);
    m_loginCancelled = cancelled;
    publish(loading());
    const LoginResult login = co_await m_api.registerUser(event.username, event.password, event.serverAddress,
                                                          event.accountName, cancelled);
    if (!self)
        co_return;
    const std::optional<UserModel> &user = login.user;
    // Cancelled before anything was stored: the cancel has been published already. (An
    // account stored before the cancel is logged in: the store says so.)
    if (!user && *cancelled)
        co_return;
    if (!user) {
        publish(failed(kCouldNotLogin, login.failure, login.expiry));
        co_return;
    }
    // A short pause so that the loading state is seen before the screens move on.
    co_await QCoro::sleepFor(std::chrono::milliseconds(300));
    if (self)
        publish(success(*user));
}

QCoro::Task<> AuthBloc::onGetUser()
{
    QPointer self(this);
    publish(loading());
    const std::optional<UserModel> user = co_await AuthLocale::getUser();
    if (!self)
        co_return;
    // An account whose password is missing from the credential store cannot fetch anything
    // (a login cut before its password was stored, or an entry removed since): it is not
    // logged in, so the login shows again, and the next login replaces it.
    const bool usable = user && !(user->userInfo && !user->userInfo->password);
    publish(usable ? success(*user) : failed(kCouldNotLogin));
}

QCoro::Task<> AuthBloc::onLoginUser(AuthLoginUser event)
{
    QPointer self(this);
    publish(loading());
    co_await AuthLocale::logOut();
    const QString name = event.user.accountName;
    co_await AuthLocale::updateStatusUser(name);
    if (self)
        publish(success(event.user));
}

QCoro::Task<> AuthBloc::onLogOut()
{
    QPointer self(this);
    co_await AuthLocale::logOut();
    if (self)
        publish(failed(QStringLiteral("LogOut")));
}

void AuthBloc::onCancelLogin()
{
    if (!m_loginCancelled || *m_loginCancelled || state().kind != AuthState::AuthLoading)
        return;
    *m_loginCancelled = true;
    publish(failed(kLoginCancelled));
}

QCoro::Task<> AuthBloc::onClearCache()
{
    QPointer self(this);
    co_await Accounts::clearCache();
    if (self)
        Q_EMIT cacheCleared();
}
