/*
 * Keeps the live, movie and series category lists in one state and refreshes them from the store,
 * the panel and the user's marks. add dispatches each event to a coroutine that ends by publishing
 * one kind's list through publishList, which puts it in that kind's position of the current state.
 * The shared instance lives for the whole process, and the coroutines check a QPointer before
 * publishing after an await.
 */
#include "logic/blocs/caty_bloc.h"

#include "helpers/toast.h"
#include "repository/locale/channels_locale.h"

#include <QPointer>
#include <QQmlEngine>

namespace {
// The type texts under which the store keeps each kind's categories and marks.
const QString kLives = QStringLiteral("lives");
const QString kMovies = QStringLiteral("movies");
const QString kSeries = QStringLiteral("series");
} // namespace

CatyBloc::CatyBloc(QObject *parent)
    : QObject(parent)
{}

CatyBloc *CatyBloc::instance()
{
    static CatyBloc *bloc = new CatyBloc(nullptr);
    return bloc;
}

CatyBloc *CatyBloc::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void CatyBloc::add(CatyEvent event)
{
    std::visit(
        [this](auto &&e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, InitialCatyEvent>)
                onInitial();
            else if constexpr (std::is_same_v<E, DownloadLiveEvent>)
                onDownload(Kind::Lives);
            else if constexpr (std::is_same_v<E, DownloadMovieEvent>)
                onDownload(Kind::Movies);
            else if constexpr (std::is_same_v<E, DownloadSerieEvent>)
                onDownload(Kind::Series);
            else if constexpr (std::is_same_v<E, UpdateHideCatyEvent>)
                onUpdateMark(true, e.id, e.type, e.value);
            else
                onUpdateMark(false, e.id, e.type, e.value);
        },
        std::move(event));
}

void CatyBloc::publishList(Kind kind, QList<CategoryModel> list)
{
    // The current state is read on each call; each kind passes its list in its own position of
    // copyWith and leaves the other two empty.
    const CatyState &current = m_state.get();
    switch (kind) {
    case Kind::Lives:
        m_state.publish(this, current.copyWith(std::move(list), std::nullopt, std::nullopt));
        break;
    case Kind::Movies:
        m_state.publish(this, current.copyWith(std::nullopt, std::move(list), std::nullopt));
        break;
    case Kind::Series:
        m_state.publish(this, current.copyWith(std::nullopt, std::nullopt, std::move(list)));
        break;
    }
}

QCoro::Task<> CatyBloc::onInitial()
{
    QPointer self(this);
    const Kind kinds[] = {Kind::Lives, Kind::Movies, Kind::Series};
    const QString types[] = {kLives, kMovies, kSeries};
    // The kinds are read one after another, and each list is published as soon as it is read, so
    // lives can show before movies and series arrive.
    for (int i = 0; i < 3; ++i) {
        const QString type = types[i];
        QList<CategoryModel> stored = co_await ChannelsLocale::getCategoriesByType(type);
        if (!self)
            co_return;
        publishList(kinds[i], std::move(stored));
    }
}

QCoro::Task<> CatyBloc::onDownload(Kind kind)
{
    QPointer self(this);
    // Maps the kind to the panel action and the store's type text; Kind::Movies, for example, asks
    // for "get_vod_categories" and is stored under "movies".
    const QString action = kind == Kind::Lives ? QStringLiteral("get_live_categories")
        : kind == Kind::Movies                 ? QStringLiteral("get_vod_categories")
                                               : QStringLiteral("get_series_categories");
    const QString type = kind == Kind::Lives ? kLives : kind == Kind::Movies ? kMovies : kSeries;

    const std::optional<QList<CategoryModel>> fetched = co_await m_api.fetchCategories(action);
    // Only a list the panel really sent replaces the stored one; a failed request keeps it.
    if (fetched) {
        const QList<CategoryModel> received = *fetched;
        const ChannelsLocale::Saved saved = co_await ChannelsLocale::saveChannels(received, type);
        // A failed save shows its failure text as a toast; the stored list is still read and
        // published below.
        if (!saved)
            Toast::show(saved.failure);
    }
    // What is stored now: the new list with the user's hidden and locked marks kept, and
    // with row ids, so that a mark can be changed at once.
    QList<CategoryModel> stored = co_await ChannelsLocale::getCategoriesByType(type);
    if (self)
        publishList(kind, std::move(stored));
}

QCoro::Task<> CatyBloc::onUpdateMark(bool hide, QString id, QString type, QString value)
{
    // An unknown type text ends the coroutine before anything is changed or published.
    Kind kind;
    if (type == kLives)
        kind = Kind::Lives;
    else if (type == kMovies)
        kind = Kind::Movies;
    else if (type == kSeries)
        kind = Kind::Series;
    else
        co_return;

    QPointer self(this);
    // Two statements rather than one conditional: gcc 12 miscompiles co_await inside ?:.
    QList<CategoryModel> refreshed;
    // The list that either store call returns replaces that kind's list in the state.
    if (hide)
        refreshed = co_await ChannelsLocale::updateHideItem(type, id, value);
    else
        refreshed = co_await ChannelsLocale::updateParentalItem(type, id, value);
    if (self)
        publishList(kind, std::move(refreshed));
}
