# The input sheet: the text typed on the on-screen keyboard of big-screen devices.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_sources(App PRIVATE
  presentation/widgets/keyboard/input_sheet_text.h presentation/widgets/keyboard/input_sheet_text.cpp
)
list(APPEND APP_QML_FILES
  presentation/widgets/keyboard/CardInputController.qml
  presentation/widgets/keyboard/InputSheetOpener.qml
)
