/*
 * Starts the interface in a fixed order: the device type and interface scale are bound between the
 * settings and QueryApp once. Then remote and mouse back keys, the player's decoding default, the
 * bundled fonts, translations and poster cache are installed, all before the root QML is loaded,
 * so the first page is built with them in place. Only once the root window exists is it handed to
 * QueryApp, placed, and given the exit handler that quits the application.
 */
#include "main/app_start.h"

#include "helpers/query_app.h"
#include "logic/cubits/settings_cubit.h"
#include "main/window_placement.h"
#include "platform/images/poster_cache.h"
#include "platform/media/mpv_player.h"
#include "platform/media/playback_exit.h"
#include "platform/translations/app_language.h"
#include "platform/window/mouse_back_key.h"
#include "platform/window/remote_keys.h"
#include "repository/db/shared_pref.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

Q_LOGGING_CATEGORY(lcStart, "zentrova.start")

void connectQueryApp()
{
    // The static flag makes any later call a no-op, so startApp and tests may both call it without
    // doubling the connections.
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    QueryApp *query = QueryApp::instance();
    SettingsCubit *settings = SettingsCubit::instance();
    // Set at once, then again on each settings publication, which is emitted even when the state
    // is unchanged.
    query->setTV(settings->state().isTV);
    QObject::connect(settings, &SettingsCubit::stateChanged, query,
                     [query, settings] { query->setTV(settings->state().isTV); });
    // The stored scale is set before the write-back connection exists, so restoring it does not
    // write it back to the preferences.
    query->setScaleSetting(SharedPreferService::interfaceScale());
    QObject::connect(query, &QueryApp::scaleSettingChanged, query,
                     [query] { SharedPreferService::setInterfaceScale(query->scaleSetting()); });
}

bool startApp(QQmlApplicationEngine &engine)
{
    qCDebug(lcStart).noquote() << QStringLiteral("=====================> VERSION 1.0.0 <=====================");
    connectQueryApp();
    RemoteKeys::install();
    MouseBackKey::install();
    MpvPlayer::setHardwareDecodingDefault(SharedPreferService::hardwareDecoding());
    // The theme's font ships with the application (see assets/fonts/README.md).
    QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/Manrope-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/Manrope-Bold.ttf"));
    QGuiApplication::setFont(QFont(QStringLiteral("Manrope")));
    AppLanguage::instance()->install(&engine);
    PosterCache::install(engine);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Zentrova/main/Main.qml")));
    // A root file that fails to load leaves no root objects, and startup reports failure.
    if (engine.rootObjects().isEmpty())
        return false;
    // The root object must be a window; anything else also counts as failure.
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return false;
    QueryApp::instance()->setWindow(window);
    WindowPlacement::restore(window);
    PlaybackExit::instance()->install(window, [] { QCoreApplication::quit(); });
    return true;
}
