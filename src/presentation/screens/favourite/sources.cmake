target_sources(App PRIVATE
  presentation/screens/favourite/favourite_controller.h presentation/screens/favourite/favourite_controller.cpp
  presentation/screens/favourite/download_page_controller.h presentation/screens/favourite/download_page_controller.cpp
)
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
list(APPEND APP_QML_FILES
  presentation/screens/favourite/FavouriteScreen.qml
  presentation/screens/favourite/DownloadPage.qml
)
