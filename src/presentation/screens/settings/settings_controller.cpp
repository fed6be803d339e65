/*
 * Backs the settings screen by forwarding its entries to app-wide singletons: the settings cubit,
 * the auth bloc, the preferences, the recents store, the player and the router. The bar's texts
 * are computed on each read and refreshed through the one textsChanged signal, raised on settings,
 * account and language changes. Clearing the cache and logging out are requests to the auth bloc.
 * Their follow-up work runs in a one-shot connection once the bloc answers.
 */
#include "settings_controller.h"

#include "helpers/date_format.h"
#include "helpers/toast.h"
#include "logic/blocs/auth_bloc.h"
#include "logic/cubits/settings_cubit.h"
#include "logic/recents/recents.h"
#include "main/my_app.h"
#include "main/routes.h"
#include "platform/images/poster_cache.h"
#include "platform/media/mpv_player.h"
#include "platform/translations/app_language.h"
#include "repository/db/shared_pref.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>

SettingsController::SettingsController(QObject *parent)
    : QObject(parent)
{
    // The bar is redrawn whenever the settings change (the clock's form) and with the account.
    connect(SettingsCubit::instance(), &SettingsCubit::stateChanged, this, &SettingsController::textsChanged);
    connect(AuthBloc::instance(), &AuthBloc::stateChanged, this, &SettingsController::textsChanged);
    connect(AppLanguage::instance(), &AppLanguage::languageChanged, this, &SettingsController::textsChanged);
}

bool SettingsController::loggedIn() const
{
    return AuthBloc::instance()->state().kind == AuthState::AuthSuccess;
}

QString SettingsController::dateText() const
{
    return DateFormat::dateNowWelcome(SettingsCubit::instance()->state().is12H, QDateTime::currentDateTime(),
                                      AppLanguage::instance()->locale());
}

QString SettingsController::expiryText() const
{
    const AuthState &state = AuthBloc::instance()->state();
    // Empty unless logged in with a user; a user without user information still passes an empty
    // value on to expirationDate.
    if (state.kind != AuthState::AuthSuccess || !state.user)
        return {};
    const OptText seconds = state.user->userInfo ? state.user->userInfo->exp_date : OptText();
    return DateFormat::expirationDate(seconds, AppLanguage::instance()->locale());
}

QVariantList SettingsController::subtitleColors()
{
    // Material Design's white and the 500 shades of its grey, yellow, orange and red.
    return {QColor(0xFFFFFFFF), QColor(0xFF9E9E9E), QColor(0xFFFFEB3B), QColor(0xFFFF9800), QColor(0xFFF44336)};
}

bool SettingsController::hardwareDecoding()
{
    return SharedPreferService::hardwareDecoding();
}

void SettingsController::setHardwareDecoding(bool on)
{
    // Returns early on no change, so the preference, the player default and the signal are touched
    // only on a real change.
    if (on == hardwareDecoding())
        return;
    SharedPreferService::setHardwareDecoding(on);
    MpvPlayer::setHardwareDecodingDefault(on);
    emit hardwareDecodingChanged();
}

QUrl SettingsController::supportAddress()
{
    const QUrl address(qEnvironmentVariable("ZENTROVA_SUPPORT_URL"), QUrl::StrictMode);
    const QString scheme = address.scheme();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return {};
    return address;
}

void SettingsController::clearAllRecent()
{
    // The task is not awaited; the outcome arrives through recentCleared.
    clearRecentMarks();
}

QCoro::Task<> SettingsController::clearRecentMarks()
{
    QPointer self(this);
    const bool ok = co_await Recents::clear();
    // The QPointer guards the emit in case the controller was destroyed while the recents were
    // being cleared.
    if (self)
        Q_EMIT recentCleared(ok);
}

void SettingsController::clearCache()
{
    AuthBloc *auth = AuthBloc::instance();
    // The connection lives in a shared pointer so that the lambda can disconnect itself on the
    // first cacheCleared; the follow-up then runs once per request.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(auth, &AuthBloc::cacheCleared, this, [this, connection] {
        disconnect(*connection);
        // Runs only after the bloc has cleared the catalogue. The posters go first, then the blocs
        // are set up again so that their lists reload empty, then the toast and the signal follow.
        PosterCache::clear();
        MyApp::initialBlocs();
        Toast::showSoftToast();
        Q_EMIT cacheCleared();
    });
    auth->add(AuthClearCache{});
}

void SettingsController::logOut()
{
    AuthBloc *auth = AuthBloc::instance();
    // The splash screen reads the active account: it opens once the store has logged out.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(auth, &AuthBloc::stateChanged, this, [auth, connection] {
        // Intermediate states such as loading are ignored; only AuthFailed is taken as the
        // logout's end, after which the handler removes itself.
        if (auth->state().kind != AuthState::AuthFailed)
            return;
        QObject::disconnect(*connection);
        // Dropping the first-download mark makes the next welcome screen download the whole
        // catalogue again.
        SharedPreferService::setFirstTimeDownload(false);
        AppRouter::instance()->pushPath(QStringLiteral("/"));
    });
    auth->add(AuthLogOut{});
}

void SettingsController::openSupport()
{
    const QUrl address = supportAddress();
    // A missing address and a failed openUrl both end in the same toast.
    if (address.isEmpty() || !QDesktopServices::openUrl(address))
        Toast::show(QCoreApplication::translate("", "no_support_page"));
}

void SettingsController::setSubtitleColor(const QColor &color)
{
    SettingsCubit *settings = SettingsCubit::instance();
    // The subtitle settings are rebuilt from the current ones with only the colour given.
    settings->updateSubtitleColor(settings->state().subtitle.copyWith(color));
}

void SettingsController::changeSubtitleSize(int step)
{
    SettingsCubit *settings = SettingsCubit::instance();
    const SubSettModel &subtitle = settings->state().subtitle;
    // std::nullopt leaves the colour as it is and only the size moves; for example size 20 with
    // step -1 stores 19.
    settings->updateSubtitleColor(subtitle.copyWith(std::nullopt, subtitle.size + step));
}
