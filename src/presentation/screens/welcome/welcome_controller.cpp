#include "welcome_controller.h"

#include "helpers/date_format.h"
#include "helpers/query_app.h"
#include "logic/blocs/auth_bloc.h"
#include "logic/blocs/caty_bloc.h"
#include "logic/cubits/download_cubit.h"
#include "main/my_app.h"
#include "platform/translations/app_language.h"
#include "repository/db/shared_pref.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <exception>

Q_LOGGING_CATEGORY(lcWelcome, "zentrova.welcome")

namespace {
// Thrown inside the sequence when the screen was closed while a step ran.
struct ScreenClosed : std::exception
{
    const char *what() const noexcept override { return "the home screen was closed"; }
};
} // namespace

WelcomeController::WelcomeController(QObject *parent)
    : QObject(parent)
{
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
    const OptText seconds = state.user->userInfo ? (*state.user->userInfo).*field : OptText();
    return DateFormat::expirationDate(seconds, AppLanguage::instance()->locale());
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
    const auto stillOpen = [&self] {
        if (!self || self->m_closed)
            throw ScreenClosed();
    };
    try {
        DownloadCubit *download = DownloadCubit::instance();
        co_await download->downloadLives();
        stillOpen();
        co_await download->downloadMovies();
        stillOpen();
        co_await download->downloadSeries();
        stillOpen();
        co_await download->initialSizeData();
        stillOpen();
        CatyBloc::instance()->add(DownloadLiveEvent{});
        CatyBloc::instance()->add(DownloadMovieEvent{});
        CatyBloc::instance()->add(DownloadSerieEvent{});
        SharedPreferService::setFirstTimeDownload(true);
    } catch (const std::exception &error) {
        qCDebug(lcWelcome).noquote() << QStringLiteral("Error downloading channels: ")
                + QString::fromUtf8(error.what());
    }
    if (self) {
        self->setRunning(false);
        Q_EMIT self->firstDownloadFinished();
    }
}

bool WelcomeController::anyDownloadBusy() const
{
    const auto kind = DownloadCubit::instance()->state().kind;
    return kind == DownloadState::DoLivesLoading || kind == DownloadState::DoMoviesLoading
        || kind == DownloadState::DoSeriesLoading;
}

template<typename Event>
void WelcomeController::downloadKind(QCoro::Task<> (DownloadCubit::*download)())
{
    if (anyDownloadBusy())
        return;
    CatyBloc::instance()->add(Event{});
    (DownloadCubit::instance()->*download)();
}

void WelcomeController::downloadLives()
{
    downloadKind<DownloadLiveEvent>(&DownloadCubit::downloadLives);
}

void WelcomeController::downloadMovies()
{
    downloadKind<DownloadMovieEvent>(&DownloadCubit::downloadMovies);
}

void WelcomeController::downloadSeries()
{
    downloadKind<DownloadSerieEvent>(&DownloadCubit::downloadSeries);
}

void WelcomeController::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
}
