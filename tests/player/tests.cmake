zentrova_test(tst_player_controllers player/tst_player_controllers.cpp)
target_include_directories(tst_player_controllers PRIVATE ${PROJECT_SOURCE_DIR}/src/presentation/screens/player)
zentrova_test(tst_player_pages player/tst_player_pages.cpp)
target_include_directories(tst_player_pages PRIVATE ${PROJECT_SOURCE_DIR}/src/presentation/screens/player)
# A real window and real OpenGL (Xvfb, Mesa): the offscreen platform shows no video.
set_tests_properties(tst_player_pages PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZENTROVA_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
# The panel's stream connections through the screens of the real window.
zentrova_test(tst_stream_connections player/tst_stream_connections.cpp)
set_tests_properties(tst_stream_connections PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZENTROVA_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
