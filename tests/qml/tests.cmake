# zentrova_quick_test(<name> <folder> [<platform>]): runs every tst_*.qml file of <folder>
# (relative to tests/) against the App module. The platform is "offscreen" unless given
# ("xcb" where a real window and OpenGL matter: video, screenshots).
function(zentrova_quick_test name folder)
  set(platform offscreen)
  if(ARGC GREATER 2)
    set(platform ${ARGV2})
  endif()
  add_executable(${name} ${PROJECT_SOURCE_DIR}/tests/qml/quick_test_main.cpp)
  target_compile_definitions(${name} PRIVATE
    QUICK_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}/tests/${folder}")
  target_link_libraries(${name} PRIVATE TestSupport Qt6::QuickTest Qt6::Quick)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=${platform};ZENTROVA_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
endfunction()

# Each folder of Qt Quick tests registers itself in its own tests.cmake.
file(GLOB _quick_test_folders LIST_DIRECTORIES false CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/tests/qml/*/tests.cmake)
list(SORT _quick_test_folders)
foreach(_folder IN LISTS _quick_test_folders)
  include(${_folder})
endforeach()

# qmllint over every QML file of the App and keyboard modules (the *_qmllint targets that Qt
# generates); settings in .qmllint.ini at the root. A finding fails the test.
add_test(NAME qmllint COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR}
  --target App_qmllint OrviVirtualKeyboard_qmllint)
set_tests_properties(qmllint PROPERTIES TIMEOUT 600)
