# The settings screens: the entry grid here, the others one folder deeper.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_sources(App PRIVATE
  presentation/screens/settings/settings_controller.h presentation/screens/settings/settings_controller.cpp
  presentation/screens/settings/category_marks.h presentation/screens/settings/category_marks.cpp
  presentation/screens/settings/guide_settings.h presentation/screens/settings/guide_settings.cpp
)
list(APPEND APP_QML_FILES
  presentation/screens/settings/SettingsScreen.qml
  presentation/screens/settings/parental/ParentalControlPage.qml
  presentation/screens/settings/hide/HideCategoryPage.qml
)
include(${CMAKE_CURRENT_LIST_DIR}/users/sources.cmake)
