#pragma once

#include "logic/blocs/auth_bloc.h"
#include "repository/models/user.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What an M3U playlist link says about the account it belongs to.
struct M3uLogin
{
    enum class Status {
        Ok,
        NotAddress, // not an address with a path: ignored
        MissingCredentials, // no "username" or no "password" in its query
    };
    Status status = Status::NotAddress;
    QString username;
    QString password;
    QString serverAddress; // scheme://host, with :port only when the link states one

    // Reads a link such as http://host:8080/get.php?username=a&password=b&type=m3u.
    static M3uLogin read(const QString &link);
};

// The two login screens' logic: which typed fields make a login, the M3U link, the
// stored accounts, and the answers of the authentication state.
class RegisterController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QVariantList storedAccounts READ storedAccounts NOTIFY storedAccountsChanged)
    // The message of the last failure, in the interface language: why the login failed.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY failed)
    // Whether the page is the top one of the stack. Only then does it answer the
    // authentication state: a login page left below the home screen must neither show a
    // failure when the user logs out nor open a home screen of its own on an account switch.
    Q_PROPERTY(bool onTop READ onTop WRITE setOnTop NOTIFY onTopChanged)

public:
    explicit RegisterController(QObject *parent = nullptr);

    bool loading() const;
    bool onTop() const { return m_onTop; }
    void setOnTop(bool onTop);
    QString failureMessage() const { return m_failureMessage; }
    // The message for a failed login: its reason (with the expiry date of an expired
    // account), in the interface language; never the address or the password.
    static QString failureMessageOf(const AuthState &state);
    // Each stored account for display: name, created (text) and active. No password.
    QVariantList storedAccounts() const;

    // Big screen: every field is needed. Answers whether a login was sent.
    Q_INVOKABLE bool loginTv(const QString &accountName, const QString &username, const QString &password,
                             const QString &serverAddress);
    // Mobile, user name and password: sent when any of the three panel fields is filled.
    Q_INVOKABLE bool loginXtream(const QString &accountName, const QString &username, const QString &password,
                                 const QString &serverAddress);
    // Mobile, M3U link: sent when the link or the account name is filled and the link names
    // an address with a path and both credentials.
    Q_INVOKABLE bool loginM3u(const QString &link, const QString &accountName);
    // Mobile, a stored account: makes it the active one again.
    Q_INVOKABLE void loginStored(int index);
    Q_INVOKABLE void loadStoredAccounts();
    // Back while a login runs: the form comes back and the login stores nothing.
    Q_INVOKABLE void cancelLogin();

Q_SIGNALS:
    void loadingChanged();
    void onTopChanged();
    void storedAccountsChanged();
    void succeeded();
    // The login failed; the screen shows the failure warning.
    void failed();

private:
    void onAuthState();
    void sendRegister(const QString &username, const QString &password, const QString &serverAddress,
                      const QString &accountName);

    QList<UserModel> m_accounts;
    QString m_failureMessage;
    bool m_onTop = true;
};
