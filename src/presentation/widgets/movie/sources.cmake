# The title bars of the movies and series screens (the catalogue bar of widgets/live), and
# what the movies, series and details screens share: the poster tile, the details body and
# its parts, the trailer dialog.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_sources(App PRIVATE
  presentation/widgets/movie/youtube_trailer.h presentation/widgets/movie/youtube_trailer.cpp
)
list(APPEND APP_QML_FILES
  presentation/widgets/movie/AppBarMovie.qml
  presentation/widgets/movie/AppBarSerie.qml
  presentation/widgets/movie/CardChannelMovieItem.qml
  presentation/widgets/movie/CardInfoMovie.qml
  presentation/widgets/movie/CardMovieImageRate.qml
  presentation/widgets/movie/CardMovieImagesBackground.qml
  presentation/widgets/movie/DetailsBody.qml
  presentation/widgets/movie/DialogTrailerYoutube.qml
)
