list(APPEND APP_QML_FILES
  presentation/widgets/shared/FocusPressable.qml
  presentation/widgets/shared/LoadingDots.qml
  presentation/widgets/shared/TintedIcon.qml
  presentation/widgets/shared/BarTabItem.qml
  presentation/widgets/shared/CardTallButton.qml
  presentation/widgets/shared/CardButtonWatchMovie.qml
  presentation/widgets/shared/IconButton.qml
  presentation/widgets/shared/CardWelcomeTv.qml
  presentation/widgets/shared/CardDownloadButton.qml
  presentation/widgets/shared/IntroImageAnimated.qml
  presentation/widgets/shared/TvListView.qml
  presentation/widgets/shared/TvGridView.qml
  presentation/widgets/shared/BarTitle.qml
  presentation/widgets/shared/CardNoData.qml
  presentation/widgets/shared/FavouriteButton.qml
)
