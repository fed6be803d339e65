target_sources(App PRIVATE
  presentation/screens/splash/splash_controller.h presentation/screens/splash/splash_controller.cpp
)
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
list(APPEND APP_QML_FILES
  presentation/screens/splash/SplashScreen.qml
  presentation/screens/splash/PickPlatformScreen.qml
)
