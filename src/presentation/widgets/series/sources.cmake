# The rows of the seasons screen.
list(APPEND APP_QML_FILES
  presentation/widgets/series/CardEpisodeItem.qml
  presentation/widgets/series/CardSeasonItem.qml
)
