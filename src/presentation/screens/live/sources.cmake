target_sources(App PRIVATE
  presentation/screens/live/channel_preview_controller.h presentation/screens/live/channel_preview_controller.cpp
  presentation/screens/live/lives_controller.h presentation/screens/live/lives_controller.cpp
)
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
list(APPEND APP_QML_FILES
  presentation/screens/live/LivesScreen.qml
)
