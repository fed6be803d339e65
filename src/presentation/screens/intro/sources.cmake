list(APPEND APP_QML_FILES
  presentation/screens/intro/IntroScreen.qml
  presentation/screens/intro/IntroScreenTv.qml
)
