/*
 * Backs the welcome screen. Account texts and standing are read from the auth bloc on each access,
 * and the screen drives the catalogue downloads. After a delay, the first-download check either
 * runs initialSizeData on data already kept or runs the full catalogue refresh, marking it done
 * only when every list succeeds. Single lists are downloaded again through downloadKind, which
 * does nothing while any download runs and reports a failure through downloadFailed. Once m_closed
 * is set, pending steps stop; m_running backs the running property.
 */
#include "welcome_controller.h"

#include "helpers/date_format.h"
#include "helpers/query_app.h"
#include "logic/blocs/auth_bloc.h"
#include "logic/blocs/caty_bloc.h"
#include "logic/catalogue_refresh.h"
#include "logic/cubits/download_cubit.h"
#include "main/my_app.h"
#include "platform/translations/app_language.h"
#include "repository/db/shared_pref.h"

#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

Q_LOGGING_CATEGORY(lcWelcome, "zentrova.welcome")

WelcomeController::WelcomeController(QObject *parent)
    : QObject(parent)
{
    // accountChanged covers every account-derived property, so both the account and the language
    // re-announce all of them.
    connect(AuthBloc::instance(), &AuthBloc::stateChanged, this, &WelcomeController::accountChanged);
    // The dates are written in the interface language.
    connect(AppLanguage::instance(), &AppLanguage::languageChanged, this, &WelcomeController::accountChanged);
}

bool WelcomeController::loggedIn() const
{
    return AuthBloc::instance()->state().kind == AuthState::AuthSuccess;
}

// A date of the logged-in account's user information, in the interface language.
QString WelcomeController::accountDate(OptText UserInfo::*field) const
{
    const AuthState &state = AuthBloc::instance()->state();
    if (state.kind != AuthState::AuthSuccess || !state.user)
        return {};
    // field is a pointer to member, so one helper serves both exp_date and created_at; a missing
    // userInfo passes an empty value on.
    const OptText seconds = state.user->userInfo ? (*state.user->userInfo).*field : OptText();
    return DateFormat::expirationDate(seconds, AppLanguage::instance()->locale());
}

std::optional<UserInfo> WelcomeController::accountInfo() const
{
    const AuthState &state = AuthBloc::instance()->state();
    if (state.kind != AuthState::AuthSuccess || !state.user)
        return std::nullopt;
    return state.user->userInfo;
}

bool WelcomeController::expiryUnlimited() const
{
    const std::optional<UserInfo> info = accountInfo();
    // False when logged out or without user information.
    return info && info->unlimited();
}

QString WelcomeController::standing() const
{
    const std::optional<UserInfo> info = accountInfo();
    // No account information counts as active, so a logged-out screen reads "active"; otherwise
    // the standing is judged at the current time in epoch seconds.
    switch (info ? info->standing(QDateTime::currentSecsSinceEpoch()) : UserInfo::Standing::Active) {
    case UserInfo::Standing::Active:
        break;
    case UserInfo::Standing::Expired:
        return QStringLiteral("expired");
    case UserInfo::Standing::Banned:
        return QStringLiteral("banned");
    case UserInfo::Standing::Disabled:
        return QStringLiteral("disabled");
    }
    return QStringLiteral("active");
}

QString WelcomeController::expiryText() const
{
    return accountDate(&UserInfo::exp_date);
}

QString WelcomeController::loginDateText() const
{
    return accountDate(&UserInfo::created_at);
}

void WelcomeController::start()
{
    QueryApp::instance()->changeDeviceOrientTV(true);
    MyApp::initialBlocs();
}

void WelcomeController::scheduleFirstDownloadCheck()
{
    // Waits kCheckDelayMs and skips the check if the screen closed in the meantime; the coroutine
    // is not awaited.
    QTimer::singleShot(kCheckDelayMs, this, [this] {
        if (!m_closed)
            firstDownloadCheck();
    });
}

QCoro::Task<> WelcomeController::firstDownloadCheck()
{
    QPointer self(this);
    const bool firstTime = SharedPreferService::firstTimeDownload();
    qCDebug(lcWelcome).noquote() << QStringLiteral("firstTime: ")
            + (firstTime ? QStringLiteral("true") : QStringLiteral("false"));
    // A true mark means a complete catalogue was stored earlier, so no download starts and only
    // initialSizeData is awaited.
    if (firstTime) {
        qCDebug(lcWelcome).noquote() << QStringLiteral("Channels already loaded, skipping download.");
        if (m_closed)
            co_return;
        co_await DownloadCubit::instance()->initialSizeData();
        co_return;
    }
    qCDebug(lcWelcome).noquote() << QStringLiteral("Starting download for first time login...");
    setRunning(true);
    // Each step needs the screen to be still open; screens pushed on top do not matter.
    const auto stillOpen = [&self] { return self && !self->m_closed; };
    const std::optional<CatalogueRefresh::Failures> failures = co_await CatalogueRefresh::run(stillOpen);
    // Only a complete catalogue counts as downloaded: otherwise the next visit tries again.
    if (failures && failures->isEmpty()) {
        SharedPreferService::setFirstTimeDownload(true);
    } else if (failures) {
        qCDebug(lcWelcome).noquote()
            << QStringLiteral("Error downloading channels: %1 of 3 lists failed").arg(failures->size());
        Q_EMIT downloadFailed(CatalogueRefresh::failureMessage(*failures));
    } else {
        qCDebug(lcWelcome).noquote() << QStringLiteral("Error downloading channels: the home screen was closed");
    }
    // Goes through self because the object may be gone by now; the running flag is cleared after a
    // failure as well as after success.
    if (self) {
        self->setRunning(false);
        Q_EMIT self->firstDownloadFinished();
    }
}

bool WelcomeController::anyDownloadBusy() const
{
    // The guide's download too: it comes with the lists.
    return DownloadCubit::instance()->state().anyLoading();
}

template<typename Event>
void WelcomeController::downloadKind(QCoro::Task<PanelFailure> (DownloadCubit::*download)(), QString list)
{
    // Silently does nothing while anything downloads, so two list downloads never overlap.
    if (anyDownloadBusy())
        return;
    // The list event is posted to the category bloc before the download starts.
    CatyBloc::instance()->add(Event{});
    // download is a pointer to member function called on the singleton. The task it returns is
    // moved into reportFailure, which is started here and not awaited.
    reportFailure((DownloadCubit::instance()->*download)(), std::move(list));
}

QCoro::Task<> WelcomeController::reportFailure(QCoro::Task<PanelFailure> download, QString list)
{
    QPointer self(this);
    const PanelFailure failure = co_await std::move(download);
    if (self && failure != PanelFailure::None) {
        // A single-entry failure list, for example {"movies", failure}, lets the same
        // failureMessage as the full refresh word the error.
        const CatalogueRefresh::Failures failures{{list, failure}};
        Q_EMIT self->downloadFailed(CatalogueRefresh::failureMessage(failures));
    }
}

void WelcomeController::downloadLives()
{
    downloadKind<DownloadLiveEvent>(&DownloadCubit::downloadLives, QStringLiteral("lives"));
}

void WelcomeController::downloadMovies()
{
    downloadKind<DownloadMovieEvent>(&DownloadCubit::downloadMovies, QStringLiteral("movies"));
}

void WelcomeController::downloadSeries()
{
    downloadKind<DownloadSerieEvent>(&DownloadCubit::downloadSeries, QStringLiteral("series"));
}

void WelcomeController::setRunning(bool running)
{
    // Emits only on a real change, so repeated calls with the same value leave bindings alone.
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
}
