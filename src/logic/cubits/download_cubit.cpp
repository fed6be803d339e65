#include "logic/cubits/download_cubit.h"

#include "repository/api/catalogue_download.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/movies_locale.h"
#include "repository/locale/serie_locale.h"

#include <QPointer>
#include <QQmlEngine>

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
    QPointer self(this);
    DownloadState done{DownloadState::DownloadAllDone};
    done.lives = co_await LiveLocale().getLiveCount();
    done.movies = co_await MoviesLocale().getMovieCount();
    done.series = co_await SerieLocale().getSeriesCount();
    if (self)
        m_state.publish(this, done);
}

// Each download streams its list into the database; a failed one leaves what was stored,
// and the counts published afterwards say so.
QCoro::Task<> DownloadCubit::downloadLives()
{
    QPointer self(this);
    m_state.publish(this, DownloadState{DownloadState::DoLivesLoading});
    co_await CatalogueDownload::lives();
    if (self)
        co_await initialSizeData();
}

QCoro::Task<> DownloadCubit::downloadMovies()
{
    QPointer self(this);
    m_state.publish(this, DownloadState{DownloadState::DoMoviesLoading});
    co_await CatalogueDownload::movies();
    if (self)
        co_await initialSizeData();
}

QCoro::Task<> DownloadCubit::downloadSeries()
{
    QPointer self(this);
    m_state.publish(this, DownloadState{DownloadState::DoSeriesLoading});
    co_await CatalogueDownload::series();
    if (self)
        co_await initialSizeData();
}
