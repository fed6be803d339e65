list(APPEND APP_QML_FILES
  presentation/widgets/intro/CardIntroTiles.qml
  presentation/widgets/intro/CardOfferIntro.qml
  presentation/widgets/intro/IntroOfferRow.qml
  presentation/widgets/intro/IntroPictureBand.qml
  presentation/widgets/intro/IntroTitleBar.qml
)
