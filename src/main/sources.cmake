target_sources(App PRIVATE
  main/app_start.h main/app_start.cpp
)
set(APP_QML_FILES
  main/Main.qml
)
