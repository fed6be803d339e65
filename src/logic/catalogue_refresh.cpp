#include "logic/catalogue_refresh.h"

#include "logic/blocs/caty_bloc.h"
#include "logic/cubits/download_cubit.h"

namespace CatalogueRefresh {

QCoro::Task<std::optional<Failures>> run(std::function<bool()> goOn)
{
    DownloadCubit *download = DownloadCubit::instance();
    Failures failures;
    const std::pair<const char *, QCoro::Task<PanelFailure> (DownloadCubit::*)()> lists[] = {
        {"lives", &DownloadCubit::downloadLives},
        {"movies", &DownloadCubit::downloadMovies},
        {"series", &DownloadCubit::downloadSeries},
    };
    for (const auto &[list, step] : lists) {
        const PanelFailure failure = co_await (download->*step)();
        if (failure != PanelFailure::None)
            failures.append({QString::fromLatin1(list), failure});
        if (!goOn())
            co_return std::nullopt;
    }
    co_await download->initialSizeData();
    if (!goOn())
        co_return std::nullopt;
    CatyBloc::instance()->add(DownloadLiveEvent{});
    CatyBloc::instance()->add(DownloadMovieEvent{});
    CatyBloc::instance()->add(DownloadSerieEvent{});
    co_return failures;
}

} // namespace CatalogueRefresh
