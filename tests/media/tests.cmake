zentrova_test(tst_stream_address media/tst_stream_address.cpp)
zentrova_test(tst_mpv_player media/tst_mpv_player.cpp)
# A real window and real OpenGL (Xvfb, Mesa): the offscreen platform shows no video.
set_tests_properties(tst_mpv_player PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZENTROVA_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
