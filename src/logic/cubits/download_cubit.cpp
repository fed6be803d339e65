/*
 * Downloads each content list through a fetch function that streams its progress into the separate
 * received property, then reads the stored counts from the three stores and publishes them as
 * DownloadAllDone. Every step publishes its loading kind first and its counts last. The last guide
 * failure is kept in m_guideFailure and carried into every later counts publication, while a
 * list's failure is carried only in the publication that ends that list's download.
 */
#include "logic/cubits/download_cubit.h"

#include "helpers/toast.h"
#include "repository/api/catalogue_download.h"
#include "repository/api/guide_download.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/movies_locale.h"
#include "repository/locale/serie_locale.h"

#include <QPointer>
#include <QQmlEngine>

namespace {

// A fresh state with only the kind set: counts are 0 and both failures None.
DownloadState stateOf(DownloadState::Kind kind)
{
    DownloadState state;
    state.kind = kind;
    return state;
}

// A list that arrived whole but could not be stored is told at once, beside the counts
// (the log has why).
void tellIfNotSaved(PanelFailure failure, const QString &text)
{
    if (failure == PanelFailure::NotSaved)
        Toast::show(text);
}

} // namespace

DownloadCubit::DownloadCubit(QObject *parent)
    : QObject(parent)
{}

DownloadCubit *DownloadCubit::instance()
{
    static DownloadCubit *cubit = new DownloadCubit(nullptr);
    return cubit;
}

DownloadCubit *DownloadCubit::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QCoro::Task<> DownloadCubit::initialSizeData()
{
    // With failure None, publishCounts leaves failedList empty and failure None.
    const QString none;
    co_await publishCounts(none, PanelFailure::None);
}

QCoro::Task<> DownloadCubit::publishCounts(QString failedList, PanelFailure failure)
{
    QPointer self(this);
    // The three counts are awaited one store after the other. failedList and failure are filled
    // only when failure is not None, so a successful download clears the previous failure.
    DownloadState done = stateOf(DownloadState::DownloadAllDone);
    // Named stores: gcc 12 destroys a temporary inside a co_await expression twice.
    LiveLocale lives;
    MoviesLocale movies;
    SerieLocale series;
    done.lives = co_await lives.getLiveCount();
    done.movies = co_await movies.getMovieCount();
    done.series = co_await series.getSeriesCount();
    if (failure != PanelFailure::None) {
        done.failedList = failedList;
        done.failure = failure;
    }
    // Checked after all awaits: m_guideFailure and m_state are only touched while the cubit still
    // exists.
    if (!self)
        co_return;
    done.guideFailure = m_guideFailure;
    m_state.publish(this, done);
}

// Each download streams its list into the database; a failed one leaves what was stored,
// and the counts published afterwards say so, with the failure.
QCoro::Task<PanelFailure> DownloadCubit::downloadList(DownloadState::Kind loading, QString list,
                                                      QCoro::Task<PanelFailure> (*fetch)(std::function<void(int)>),
                                                      QString notSaved)
{
    QPointer self(this);
    // Reset before the loading state is published so the count left by the previous list does not
    // show under the new one.
    setReceived(0);
    m_state.publish(this, stateOf(loading));
    // Named: gcc 12 would destroy a conversion temporary inside the co_await twice.
    const std::function<void(int)> onReceived = [self](int received) {
        if (self)
            self->setReceived(received);
    };
    const PanelFailure failure = co_await fetch(onReceived);
    // The toast is shown only for NotSaved, and it is shown even when the cubit is gone.
    tellIfNotSaved(failure, notSaved);
    if (self) {
        setReceived(0);
        // The failure is returned only after the counts are published, so a caller awaiting this
        // already sees DownloadAllDone.
        co_await publishCounts(list, failure);
    }
    co_return failure;
}

QCoro::Task<PanelFailure> DownloadCubit::downloadLives()
{
    return downloadList(DownloadState::DoLivesLoading, QStringLiteral("lives"), &CatalogueDownload::lives,
                        QStringLiteral("Error: could not save live channels"));
}

QCoro::Task<PanelFailure> DownloadCubit::downloadMovies()
{
    return downloadList(DownloadState::DoMoviesLoading, QStringLiteral("movies"), &CatalogueDownload::movies,
                        QStringLiteral("Error save movies"));
}

QCoro::Task<PanelFailure> DownloadCubit::downloadSeries()
{
    return downloadList(DownloadState::DoSeriesLoading, QStringLiteral("series"), &CatalogueDownload::series,
                        QStringLiteral("Error: could not save Series"));
}

QCoro::Task<PanelFailure> DownloadCubit::downloadGuide()
{
    QPointer self(this);
    setReceived(0);
    m_state.publish(this, stateOf(DownloadState::DoGuideLoading));
    const std::function<void(int)> onReceived = [self](int received) {
        if (self)
            self->setReceived(received);
    };
    const PanelFailure failure = co_await GuideDownload::run(onReceived);
    tellIfNotSaved(failure, QStringLiteral("Error: could not save the guide"));
    if (self) {
        // Stored before publishCounts so that publication, and every later one, carries the guide
        // failure; the list failure fields stay empty.
        m_guideFailure = failure;
        setReceived(0);
        const QString none;
        co_await publishCounts(none, PanelFailure::None);
    }
    co_return failure;
}

void DownloadCubit::refreshGuide()
{
    // Refused while any download is under way. The started task is not awaited; it runs on by
    // itself.
    if (state().anyLoading())
        return;
    downloadGuide();
}

void DownloadCubit::setReceived(int received)
{
    // Emits only on a real change, so repeated progress with the same count sends no signal.
    if (received == m_received)
        return;
    m_received = received;
    Q_EMIT receivedChanged();
}
