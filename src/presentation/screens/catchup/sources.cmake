target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_sources(App PRIVATE
  presentation/screens/catchup/catchup_controller.h presentation/screens/catchup/catchup_controller.cpp
  presentation/screens/catchup/catchup_programmes.h presentation/screens/catchup/catchup_programmes.cpp
)
list(APPEND APP_QML_FILES
  presentation/screens/catchup/CatchUpScreen.qml
)
