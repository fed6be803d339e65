target_sources(App PRIVATE
  presentation/screens/settings/users/users_controller.h presentation/screens/settings/users/users_controller.cpp
)
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
list(APPEND APP_QML_FILES
  presentation/screens/settings/users/UsersPage.qml
)
