set(APP_QML_FILES
  main/Main.qml
)
