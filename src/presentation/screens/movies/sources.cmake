target_sources(App PRIVATE
  presentation/screens/movies/movies_controller.h presentation/screens/movies/movies_controller.cpp
  presentation/screens/movies/movie_content_controller.h presentation/screens/movies/movie_content_controller.cpp
)
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
list(APPEND APP_QML_FILES
  presentation/screens/movies/MoviesScreen.qml
  presentation/screens/movies/MovieContent.qml
)
