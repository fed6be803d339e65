# The frame of every dialog, and the dialogs shared by several screens.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_sources(App PRIVATE
  presentation/widgets/dialog/parental_code_check.h presentation/widgets/dialog/parental_code_check.cpp
)
list(APPEND APP_QML_FILES
  presentation/widgets/dialog/DialogFrame.qml
  presentation/widgets/dialog/DialogParental.qml
)
