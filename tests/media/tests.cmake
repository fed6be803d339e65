zentrova_test(tst_stream_address media/tst_stream_address.cpp)
zentrova_test(tst_stream_recovery media/tst_stream_recovery.cpp)
zentrova_test(tst_mpv_player media/tst_mpv_player.cpp)
# A real window and real OpenGL (Xvfb, Mesa): the offscreen platform shows no video.
set_tests_properties(tst_mpv_player PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZENTROVA_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
zentrova_test(tst_media_session media/tst_media_session.cpp)
target_include_directories(tst_media_session PRIVATE ${PROJECT_SOURCE_DIR}/src/presentation/screens/player)
# A real window and real OpenGL (Xvfb, Mesa), and the session bus of scripts/test-session.sh.
set_tests_properties(tst_media_session PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZENTROVA_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
