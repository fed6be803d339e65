/*
 * Exposes one C++ instance to QML as a singleton; create() marks it as C++-owned so the engine
 * never deletes the object the C++ side keeps returning.
 */
#include "main/my_app.h"

#include "logic/blocs/caty_bloc.h"
#include "logic/cubits/catchup_cubit.h"
#include "logic/cubits/download_cubit.h"
#include "logic/cubits/favorites_cubit.h"
#include "logic/cubits/watching_cubit.h"

#include <QQmlEngine>

MyApp *MyApp::instance()
{
    // Created on the first call and never deleted.
    static MyApp *app = new MyApp;
    return app;
}

MyApp *MyApp::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void MyApp::initialBlocs()
{
    CatyBloc::instance()->add(InitialCatyEvent{});
    FavoritesCubit::instance()->initialFavourites();
    DownloadCubit::instance()->initialSizeData();
    WatchingCubit::instance()->initialWatching();
    CatchupCubit::instance()->initialCatchUp();
}
