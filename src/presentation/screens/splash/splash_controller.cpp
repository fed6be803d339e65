#include "splash_controller.h"

#include "helpers/query_app.h"
#include "logic/cubits/settings_cubit.h"
#include "main/routes.h"

#include <QTimer>

SplashController::SplashController(QObject *parent)
    : QObject(parent)
{
    connect(SettingsCubit::instance(), &SettingsCubit::stateChanged, this, &SplashController::showOffersChanged);
    connect(AuthBloc::instance(), &AuthBloc::stateChanged, this, &SplashController::onAuthState);
}

QString SplashController::nextRoute(AuthState::Kind kind, bool isTV, bool showOffers)
{
    switch (kind) {
    case AuthState::AuthSuccess:
        return QStringLiteral("welcome");
    case AuthState::AuthFailed:
        if (!isTV)
            return QStringLiteral("platform-pick");
        return showOffers ? QStringLiteral("intro-tv") : QStringLiteral("register-tv");
    case AuthState::AuthInitial:
    case AuthState::AuthLoading:
        break;
    }
    return {};
}

bool SplashController::showOffers() const
{
    return SettingsCubit::instance()->state().showOffers();
}

void SplashController::start()
{
    QueryApp::instance()->changeDeviceOrientTV(true);
    SettingsCubit::instance()->getSettings();
    // Publishes at once: the device type is known before the account check answers.
    SettingsCubit::instance()->checkDevice();
    AuthBloc::instance()->add(AuthGetUser{});
}

void SplashController::giveWayTo(const QString &route)
{
    AppRouter *router = AppRouter::instance();
    // Pages pushed over the splash meanwhile close first: the splash gives way, not the page
    // on top, so that no splash stays behind the next screen.
    while (m_stackIndex >= 0 && router->depth() > m_stackIndex + 1)
        router->pop();
    router->replace(route);
}

void SplashController::onAuthState()
{
    // The route is chosen when the answer arrives; the pause does not choose again. One
    // answer leads away: a second replace would replace the next screen as well.
    if (m_routed)
        return;
    const QString route = nextRoute(AuthBloc::instance()->state().kind, SettingsCubit::instance()->state().isTV,
                                    showOffers());
    if (route.isEmpty())
        return;
    m_routed = true;
    QTimer::singleShot(m_delayMs, this, [this, route] { giveWayTo(route); });
}
