zentrova_test(tst_onboarding onboarding/tst_onboarding.cpp)
# A real window: screenshots of the screens as a user sees them. Labelled, so that a quick
# run can leave it out (ctest -LE screenshots); every full run has it.
zentrova_test(tst_screens_look onboarding/tst_screens_look.cpp)
set_tests_properties(tst_screens_look PROPERTIES
  LABELS screenshots
  ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZENTROVA_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
# The main window's placement across starts: a real window.
zentrova_test(tst_window_placement onboarding/tst_window_placement.cpp)
set_tests_properties(tst_window_placement PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZENTROVA_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
