#pragma once

#include "logic/state_holder.h"
#include "repository/api/auth.h"
#include "repository/models/user.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <variant>

class QQmlEngine;
class QJSEngine;

struct AuthState
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(QString message MEMBER message)
    // Why a login failed, as the translation key of its message; empty otherwise.
    Q_PROPERTY(QString failureKey READ failureKey)
    Q_PROPERTY(QString accountName READ accountName)
    // QML cannot reach the enum of an anonymous value type: the kinds as flags.
    Q_PROPERTY(bool isLoading READ isLoading)
    Q_PROPERTY(bool isSuccess READ isSuccess)
    Q_PROPERTY(bool isFailed READ isFailed)

public:
    enum Kind { AuthInitial, AuthLoading, AuthSuccess, AuthFailed };
    Q_ENUM(Kind)

    Kind kind = AuthInitial;
    std::optional<UserModel> user; // with AuthSuccess
    QString message; // with AuthFailed; for the log, never shown
    // With AuthFailed after a login: why, and the account's expiry when it has expired.
    PanelFailure failure = PanelFailure::None;
    OptText expiry;

    QString accountName() const { return user ? user->accountName : QString(); }
    QString failureKey() const { return panelFailureKey(failure); }
    bool isLoading() const { return kind == AuthLoading; }
    bool isSuccess() const { return kind == AuthSuccess; }
    bool isFailed() const { return kind == AuthFailed; }
};

struct AuthRegister
{
    QString username;
    QString password;
    QString serverAddress;
    QString accountName;
};
// The stored active account; one whose password is missing counts as none.
struct AuthGetUser
{};
struct AuthLogOut
{};
struct AuthLoginUser
{
    UserModel user;
};
struct AuthClearCache
{};
// The user gave up waiting for a login: the form comes back at once and the panel's late
// answer, whatever it is, stores nothing.
struct AuthCancelLogin
{};
using AuthEvent = std::variant<AuthRegister, AuthGetUser, AuthLogOut, AuthLoginUser, AuthClearCache, AuthCancelLogin>;

// Which account is logged in: logs in through the panel, switches between stored accounts,
// logs out and clears the active account's catalogue. Each event starts its handler at
// once; handlers of different events are not queued behind one another.
class AuthBloc : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AuthState state READ state NOTIFY stateChanged)

public:
    // No default constructor: QML must take the shared instance from create(), which Qt 6.4
    // bypasses for default-constructible singletons. Tests build their own with a parent.
    explicit AuthBloc(QObject *parent);
    static AuthBloc *instance();
    static AuthBloc *create(QQmlEngine *, QJSEngine *);

    const AuthState &state() const { return m_state.get(); }
    void add(AuthEvent event);

    // Login failures are logged with this message.
    static inline const QString kCouldNotLogin = QStringLiteral("could not login!!");
    // The message of the failed state a cancelled login leaves.
    static inline const QString kLoginCancelled = QStringLiteral("login cancelled");

Q_SIGNALS:
    void stateChanged();
    // The active account's catalogue is gone from the store (after AuthClearCache).
    void cacheCleared();

private:
    QCoro::Task<> onRegister(AuthRegister event);
    QCoro::Task<> onGetUser();
    QCoro::Task<> onLoginUser(AuthLoginUser event);
    QCoro::Task<> onLogOut();
    QCoro::Task<> onClearCache();
    void onCancelLogin();
    void publish(AuthState state) { m_state.publish(this, std::move(state)); }

    AuthApi m_api;
    // Set to true when the login under way is cancelled.
    std::shared_ptr<bool> m_loginCancelled;
    StateSlot<AuthState> m_state;
};
