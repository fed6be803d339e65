target_sources(App PRIVATE
  presentation/screens/welcome/welcome_controller.h presentation/screens/welcome/welcome_controller.cpp
)
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
list(APPEND APP_QML_FILES
  presentation/screens/welcome/WelcomeScreen.qml
)
