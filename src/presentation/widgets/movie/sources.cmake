# The title bars of the movies and series screens (the catalogue bar of widgets/live).
list(APPEND APP_QML_FILES
  presentation/widgets/movie/AppBarMovie.qml
  presentation/widgets/movie/AppBarSerie.qml
)
