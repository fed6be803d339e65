target_sources(App PRIVATE
  main/app_start.h main/app_start.cpp
  main/my_app.h main/my_app.cpp
  main/window_placement.h main/window_placement.cpp
  main/routes.h main/routes.cpp
)
list(APPEND APP_QML_FILES
  main/Main.qml
  main/AppNavigator.qml
  main/MessageCardLayer.qml
  main/ToastLayer.qml
  main/ReachNotice.qml
  main/RouteErrorPage.qml
  main/RoutePlaceholderPage.qml
)
set(_singletons helpers/MyThemApp.qml helpers/Constants.qml)
set_source_files_properties(${_singletons} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND APP_QML_FILES ${_singletons})
