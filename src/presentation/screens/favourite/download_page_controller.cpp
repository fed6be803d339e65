#include "presentation/screens/favourite/download_page_controller.h"

#include "logic/catalogue_refresh.h"
#include "logic/cubits/download_cubit.h"
#include "main/routes.h"

#include <QPointer>

DownloadPageController::DownloadPageController(QObject *parent)
    : QObject(parent)
{
    m_leave.setSingleShot(true);
    m_leave.setInterval(kLeaveDelayMs);
    connect(&m_leave, &QTimer::timeout, this, &DownloadPageController::goHome);
    connect(DownloadCubit::instance(), &DownloadCubit::stateChanged, this, &DownloadPageController::followState);
}

void DownloadPageController::start()
{
    if (DownloadCubit::instance()->state().anyLoading()) {
        m_waitingForOther = true;
        followState();
        return;
    }
    download();
}

QCoro::Task<> DownloadPageController::download()
{
    QPointer self(this);
    // The download goes on when the page is left: the catalogue is the app's, not the page's.
    co_await CatalogueRefresh::run([] { return true; });
    if (self)
        self->finish();
}

void DownloadPageController::goHome()
{
    m_leave.stop();
    AppRouter::instance()->go(QStringLiteral("welcome"));
}

QString DownloadPageController::failureMessage() const
{
    return m_done ? CatalogueRefresh::failureMessage(m_failures) : QString();
}

// Each kind is downloading while the state says so; then failed when the state that ends
// it names it, else stored once a later one starts or everything has ended.
void DownloadPageController::followState()
{
    static const QString kLists[3] = {QStringLiteral("lives"), QStringLiteral("movies"), QStringLiteral("series")};
    const DownloadState &state = DownloadCubit::instance()->state();
    const bool loading[3] = {state.livesLoading(), state.moviesLoading(), state.seriesLoading()};
    bool changed = false;
    for (int kind = 0; kind < 3; ++kind) {
        int step = m_steps[kind];
        if (loading[kind]) {
            step = Downloading;
        } else if (step == Downloading && state.allDone() && state.failedList == kLists[kind]) {
            step = Failed;
            m_failures.append({kLists[kind], state.failure});
        } else if (step == Downloading) {
            step = Stored;
        }
        if (step != m_steps[kind]) {
            m_steps[kind] = step;
            changed = true;
        }
    }
    if (changed)
        Q_EMIT progressChanged();
    if (m_waitingForOther && state.allDone())
        finish();
}

void DownloadPageController::finish()
{
    if (m_done)
        return;
    m_done = true;
    for (int &step : m_steps) {
        if (step == Downloading)
            step = Stored;
    }
    Q_EMIT progressChanged();
    // Failed lists are read before the user leaves: the page stays until they continue.
    if (m_failures.isEmpty())
        m_leave.start();
}
