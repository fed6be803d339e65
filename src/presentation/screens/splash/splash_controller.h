#pragma once

#include "logic/blocs/auth_bloc.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The splash's checks and where they lead: the server settings, the stored device type
// and the active account; two seconds after the account check answers, the splash (and
// anything over it) is replaced by the home screen, a login screen, the introduction or
// the device choice.
class SplashController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showOffers READ showOffers NOTIFY showOffersChanged)
    // The splash page's place in the stack (-1 outside one): the splash gives way to the
    // next screen from there, closing whatever was pushed over it meanwhile.
    Q_PROPERTY(int stackIndex MEMBER m_stackIndex)

public:
    explicit SplashController(QObject *parent = nullptr);

    static constexpr int kDelayMs = 2000;
    // How long the splash stays once the answer is in (kDelayMs unless a test sets it).
    int delayMs() const { return m_delayMs; }
    void setDelayMs(int ms) { m_delayMs = ms; }

    // The route for an account-check answer; empty while there is none yet.
    static QString nextRoute(AuthState::Kind kind, bool isTV, bool showOffers);

    bool showOffers() const;
    // Starts the three checks without waiting for them.
    Q_INVOKABLE void start();

Q_SIGNALS:
    void showOffersChanged();

private:
    void onAuthState();
    void giveWayTo(const QString &route);

    bool m_routed = false;
    int m_stackIndex = -1;
    int m_delayMs = kDelayMs;
};
