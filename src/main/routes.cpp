/*
 * Holds the static route table and the page stack it drives. resolve() turns a name or path into a
 * page URL and argument, falling back to the error page for an unknown route and to the
 * placeholder page when a route's QML file is not in the resources. The list of entries mirrors
 * the navigator's StackView: push appends one, replace renames the top one, go leaves a single
 * one, pop removes the top one and hands the result to its opener. Each change emits its request
 * for the navigator and then depthChanged; currentRoute reads the top entry's name.
 */
#include "main/routes.h"

#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"
#include "repository/models/record_error.h"
#include "repository/models/video_player.h"

#include <QFile>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QTimer>

Q_LOGGING_CATEGORY(lcRoutes, "zentrova.routes")

namespace {
const QString kModuleRoot = QStringLiteral("qrc:/qt/qml/Zentrova/");
const QString kErrorPage = QStringLiteral("main/RouteErrorPage.qml");
// Pages of screens that are not built yet name their route instead.
const QString kPlaceholderPage = QStringLiteral("main/RoutePlaceholderPage.qml");

QUrl pageUrl(const QString &page)
{
    return QUrl(kModuleRoot + page);
}

bool pageExists(const QString &page)
{
    // Existence is checked by resource path, since QFile does not read the qrc URL form the engine
    // loads from.
    return QFile::exists(QStringLiteral(":/qt/qml/Zentrova/") + page);
}

// A JavaScript object passed from QML arrives as a QJSValue or a QVariantMap.
std::optional<QVariantMap> mapOf(const QVariant &extra)
{
    // Only a plain script object is taken: arrays and functions are objects too, but give no map.
    if (extra.metaType() == QMetaType::fromType<QJSValue>()) {
        const QJSValue value = extra.value<QJSValue>();
        if (!value.isObject() || value.isArray() || value.isCallable())
            return std::nullopt;
        return value.toVariant().toMap();
    }
    if (extra.metaType() == QMetaType::fromType<QVariantMap>())
        return extra.toMap();
    return std::nullopt;
}

template<typename Record>
QVariant recordArgument(const QVariant &extra)
{
    // A caller that already passes the expected record gets it back unchanged.
    if (extra.metaType() == QMetaType::fromType<Record>())
        return extra;
    if (const auto map = mapOf(extra)) {
        try {
            // A map that does not fit the record throws; the error is logged and the empty record
            // below is returned instead.
            return QVariant::fromValue(Record::fromJson(*map));
        } catch (const RecordFormatError &error) {
            qCDebug(lcRoutes).noquote() << QStringLiteral("Error reading the route argument: ")
                    + QString::fromUtf8(error.what());
        }
    }
    // e.g. a string or a list as extra: no map is read, and the page gets an empty record of its
    // kind.
    return QVariant::fromValue(Record{});
}
} // namespace

const QList<AppRouter::Route> &AppRouter::routes()
{
    using A = Argument;
    // Built once, on the first call, and shared by every later lookup.
    static const QList<Route> table = {
        {QStringLiteral("/"), QString(), QStringLiteral("presentation/screens/splash/SplashScreen.qml"), A::None},
        {QStringLiteral("/platform-pick"), QStringLiteral("platform-pick"),
         QStringLiteral("presentation/screens/splash/PickPlatformScreen.qml"), A::None},
        {QStringLiteral("/welcome"), QStringLiteral("welcome"),
         QStringLiteral("presentation/screens/welcome/WelcomeScreen.qml"), A::None},
        {QStringLiteral("/users"), QStringLiteral("users"),
         QStringLiteral("presentation/screens/settings/users/UsersPage.qml"), A::None},
        {QStringLiteral("/download"), QStringLiteral("download"),
         QStringLiteral("presentation/screens/favourite/DownloadPage.qml"), A::None},
        {QStringLiteral("/register"), QStringLiteral("register"),
         QStringLiteral("presentation/screens/register/RegisterScreen.qml"), A::None},
        {QStringLiteral("/register-tv"), QStringLiteral("register-tv"),
         QStringLiteral("presentation/screens/register/RegisterUserTv.qml"), A::None},
        {QStringLiteral("/intro"), QStringLiteral("intro"),
         QStringLiteral("presentation/screens/intro/IntroScreen.qml"), A::None},
        {QStringLiteral("/intro-tv"), QStringLiteral("intro-tv"),
         QStringLiteral("presentation/screens/intro/IntroScreenTv.qml"), A::None},
        {QStringLiteral("/favourite"), QStringLiteral("favourite"),
         QStringLiteral("presentation/screens/favourite/FavouriteScreen.qml"), A::None},
        {QStringLiteral("/settings"), QStringLiteral("settings"),
         QStringLiteral("presentation/screens/settings/SettingsScreen.qml"), A::None},
        {QStringLiteral("/live"), QStringLiteral("live"), QStringLiteral("presentation/screens/live/LivesScreen.qml"),
         A::None},
        {QStringLiteral("/movies"), QStringLiteral("movies"),
         QStringLiteral("presentation/screens/movies/MoviesScreen.qml"), A::None},
        {QStringLiteral("/series"), QStringLiteral("series"),
         QStringLiteral("presentation/screens/series/SeriesScreen.qml"), A::None},
        {QStringLiteral("/movies-details"), QStringLiteral("movies-details"),
         QStringLiteral("presentation/screens/movies/MovieContent.qml"), A::Movie},
        {QStringLiteral("/series-details"), QStringLiteral("series-details"),
         QStringLiteral("presentation/screens/series/SerieContent.qml"), A::Serie},
        {QStringLiteral("/series-episode"), QStringLiteral("series-episode"),
         QStringLiteral("presentation/screens/series/SerieSeasons.qml"), A::Serie},
        {QStringLiteral("/full-live"), QStringLiteral("full-live"),
         QStringLiteral("presentation/screens/player/FullVideoLivePage.qml"), A::VideoLive},
        {QStringLiteral("/full-movie"), QStringLiteral("full-movie"),
         QStringLiteral("presentation/screens/player/FullVideoMoviePage.qml"), A::Movie},
        {QStringLiteral("/full-serie"), QStringLiteral("full-serie"),
         QStringLiteral("presentation/screens/player/FullVideoSeriePage.qml"), A::VideoSerie},
        {QStringLiteral("/parental"), QStringLiteral("parental"),
         QStringLiteral("presentation/screens/settings/parental/ParentalControlPage.qml"), A::None},
        {QStringLiteral("/hide-caty"), QStringLiteral("hide-caty"),
         QStringLiteral("presentation/screens/settings/hide/HideCategoryPage.qml"), A::None},
        {QStringLiteral("/catchup"), QStringLiteral("catchup"),
         QStringLiteral("presentation/screens/catchup/CatchUpScreen.qml"), A::None},
    };
    return table;
}

std::optional<AppRouter::Route> AppRouter::find(const QString &nameOrPath)
{
    for (const Route &route : routes()) {
        // Both "movies" and "/movies" find the movies route; the empty name of "/" never matches,
        // so an empty request finds nothing. The first matching route wins.
        if (route.path == nameOrPath || (!route.name.isEmpty() && route.name == nameOrPath))
            return route;
    }
    return std::nullopt;
}

QVariant AppRouter::routeArgument(const Route &route, const QVariant &extra)
{
    switch (route.argument) {
    case Argument::None:
        return {};
    case Argument::Movie:
        return recordArgument<ChannelMovie>(extra);
    case Argument::Serie:
        return recordArgument<ChannelSerie>(extra);
    case Argument::VideoLive:
    case Argument::VideoSerie:
        // Player pages take what the caller passed as it is, with no conversion.
        return extra;
    }
    // Reached only for a value outside the enumeration.
    return {};
}

AppRouter *AppRouter::instance()
{
    static AppRouter *router = new AppRouter;
    return router;
}

AppRouter *AppRouter::create(QQmlEngine *, QJSEngine *engine)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    // Kept so results can be turned into script values; before this runs, QML completions receive
    // an undefined value.
    instance()->m_engine = engine;
    return instance();
}

AppRouter::Target AppRouter::resolve(const QString &nameOrPath, const QVariant &extra)
{
    const auto route = find(nameOrPath);
    if (!route) {
        qCDebug(lcRoutes).noquote() << QStringLiteral("No route for ") + nameOrPath;
        // The error page receives the name it was asked for as its argument, under the error
        // route's name.
        return {kErrorRoute, pageUrl(kErrorPage), nameOrPath};
    }
    // The splash has no name, so its path serves as the entry name.
    const QString name = route->name.isEmpty() ? route->path : route->name;
    // The placeholder receives the route's name; the caller's argument is dropped.
    if (!pageExists(route->page))
        return {name, pageUrl(kPlaceholderPage), name};
    return {name, pageUrl(route->page), routeArgument(*route, extra)};
}

// The series player without an episode has nothing to play: the user stays where they were.
bool AppRouter::popsAtOnce(const QString &nameOrPath, const QVariant &extra) const
{
    const auto route = find(nameOrPath);
    // e.g. the series player asked for with a map or nothing: no page is pushed.
    return route && route->argument == Argument::VideoSerie
        && extra.metaType() != QMetaType::fromType<VideoSerieModel>();
}

void AppRouter::pushEntry(Entry entry, const Target &target)
{
    m_entries.append(std::move(entry));
    Q_EMIT pushRequested(target.page, target.argument);
    Q_EMIT depthChanged();
}

void AppRouter::push(const QString &name, const QVariant &extra, const QJSValue &onResult)
{
    pushOrReturn(name, extra, {QString(), onResult, {}});
}

void AppRouter::push(const QString &name, const QVariant &extra, std::function<void(const QVariant &)> onResult)
{
    pushOrReturn(name, extra, {QString(), {}, std::move(onResult)});
}

void AppRouter::pushOrReturn(const QString &name, const QVariant &extra, Entry entry)
{
    if (popsAtOnce(name, extra)) {
        // Nothing is shown: the opener's completion runs once the current work is done.
        QTimer::singleShot(0, this, [entry]() mutable { complete(entry, QVariant(), nullptr); });
        return;
    }
    const Target target = resolve(name, extra);
    // For an unknown route this is the error route's name, which currentRoute then reports.
    entry.name = target.name;
    pushEntry(std::move(entry), target);
}

void AppRouter::complete(Entry &entry, const QVariant &result, QJSEngine *engine)
{
    if (entry.onResult.isCallable()) {
        // Without an engine the callback receives an undefined value in place of the result.
        const QJSValue value = engine ? engine->toScriptValue(result) : QJSValue();
        entry.onResult.call({value});
    }
    // Each push overload fills only one of the two callbacks.
    if (entry.onResultNative)
        entry.onResultNative(result);
}

void AppRouter::replace(const QString &name, const QVariant &extra)
{
    // With an empty stack there is no top entry to rename, so the request becomes go().
    if (m_entries.isEmpty()) {
        go(name, extra);
        return;
    }
    const Target target = resolve(name, extra);
    // The replaced page never closes with a value: its opener waits on the new page instead.
    m_entries.last().name = target.name;
    Q_EMIT replaceRequested(target.page, target.argument);
    Q_EMIT depthChanged();
}

void AppRouter::go(const QString &name, const QVariant &extra)
{
    const Target target = resolve(name, extra);
    // Earlier entries are dropped without their completions being called.
    m_entries = {Entry{target.name, {}, {}}};
    Q_EMIT goRequested(target.page, target.argument);
    Q_EMIT depthChanged();
}

void AppRouter::pushPath(const QString &path)
{
    push(path, QVariant(), QJSValue());
}

void AppRouter::pop(const QVariant &result)
{
    // e.g. a stack of one: nothing is removed and no signal is sent.
    if (m_entries.size() <= 1)
        return; // the bottom page stays: there is nothing to go back to
    Entry closed = m_entries.takeLast();
    // The signals go out before the completion runs, so the callback already sees the reduced
    // depth.
    Q_EMIT popRequested();
    Q_EMIT depthChanged();
    complete(closed, result, m_engine);
}

void AppRouter::reset()
{
    // Only the depth is announced: the navigator is sent no request.
    m_entries.clear();
    Q_EMIT depthChanged();
}
