target_sources(App PRIVATE
  presentation/screens/series/series_controller.h presentation/screens/series/series_controller.cpp
  presentation/screens/series/serie_content_controller.h presentation/screens/series/serie_content_controller.cpp
  presentation/screens/series/serie_seasons_controller.h presentation/screens/series/serie_seasons_controller.cpp
  presentation/screens/series/serie_details_reading.h presentation/screens/series/serie_details_reading.cpp
  presentation/screens/series/episode_rows.h presentation/screens/series/episode_rows.cpp
)
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
list(APPEND APP_QML_FILES
  presentation/screens/series/SeriesScreen.qml
  presentation/screens/series/SerieContent.qml
  presentation/screens/series/SerieSeasons.qml
)
