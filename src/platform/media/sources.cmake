# The media player (libmpv) and its Qt Quick video item, with the stream addresses they play.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MPV REQUIRED IMPORTED_TARGET mpv)
find_package(Qt6 REQUIRED COMPONENTS OpenGL)
target_link_libraries(App PUBLIC PkgConfig::MPV Qt6::OpenGL)
target_include_directories(App PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/media)
target_sources(App PRIVATE
  helpers/stream_address.h helpers/stream_address.cpp
  platform/media/mpv_player.h platform/media/mpv_player.cpp
  platform/media/video_output.h platform/media/video_output.cpp
)
