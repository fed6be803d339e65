/*
 * Downloads the active account's catalogue as a chain of awaited DownloadCubit steps, asking the
 * caller's goOn after each one, then asks CatyBloc to reload its three category lists.
 * failureMessage turns the collected list failures into text for the user, grouped by reason.
 */
#include "logic/catalogue_refresh.h"

#include "logic/blocs/caty_bloc.h"
#include "logic/cubits/download_cubit.h"

#include <QCoreApplication>

namespace CatalogueRefresh {

QCoro::Task<std::optional<Failures>> run(std::function<bool()> goOn)
{
    DownloadCubit *download = DownloadCubit::instance();
    Failures failures;
    // The table fixes the order (lives, movies, series) and pairs each list's name, which is
    // recorded with its failure, with the DownloadCubit member to await.
    const std::pair<const char *, QCoro::Task<PanelFailure> (DownloadCubit::*)()> lists[] = {
        {"lives", &DownloadCubit::downloadLives},
        {"movies", &DownloadCubit::downloadMovies},
        {"series", &DownloadCubit::downloadSeries},
    };
    for (const auto &[list, step] : lists) {
        // Each list is awaited before the next one starts, so downloads never overlap; a failed
        // list is recorded and the remaining lists still run.
        const PanelFailure failure = co_await (download->*step)();
        if (failure != PanelFailure::None)
            failures.append({QString::fromLatin1(list), failure});
        // goOn is asked after the failure is recorded, but a false answer drops everything
        // collected and the result is nullopt.
        if (!goOn())
            co_return std::nullopt;
    }
    // The guide goes with the catalogue; without it the catalogue is still whole, so its
    // failure is the download state's, not one of the lists'.
    co_await download->downloadGuide();
    if (!goOn())
        co_return std::nullopt;
    co_await download->initialSizeData();
    if (!goOn())
        co_return std::nullopt;
    // The counts were published by initialSizeData just before; these events are only added, not
    // awaited, so the category lists reload after run has answered.
    CatyBloc::instance()->add(DownloadLiveEvent{});
    CatyBloc::instance()->add(DownloadMovieEvent{});
    CatyBloc::instance()->add(DownloadSerieEvent{});
    co_return failures;
}

QString failureMessage(const Failures &failures)
{
    // Any name other than "lives" or "movies" is titled "Series".
    const auto title = [](const QString &list) {
        const char *key = list == QLatin1String("lives") ? "Live TV"
            : list == QLatin1String("movies")            ? "Movies"
                                                         : "Series";
        return QCoreApplication::translate("", key);
    };
    QStringList lines;
    QList<PanelFailure> reasons;
    // Reasons are gathered in first-seen order without duplicates, one line per reason: lives
    // NotSaved, movies with another reason, series NotSaved gives "Live TV, Series: …" then
    // "Movies: …". An empty list gives an empty string.
    for (const auto &[list, failure] : failures) {
        if (!reasons.contains(failure))
            reasons.append(failure);
    }
    for (const PanelFailure reason : std::as_const(reasons)) {
        QStringList lists;
        for (const auto &[list, failure] : failures) {
            if (failure == reason)
                lists.append(title(list));
        }
        const QString why = QCoreApplication::translate("", panelFailureKey(reason).toUtf8().constData());
        lines.append(lists.join(QStringLiteral(", ")) + QStringLiteral(": ") + why);
    }
    return lines.join(u'\n');
}

} // namespace CatalogueRefresh
