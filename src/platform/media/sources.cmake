# The media player (libmpv) and its Qt Quick video item;
# the media session a player page shows the desktop (media keys, MPRIS, no screen blanking).
find_package(PkgConfig REQUIRED)
pkg_check_modules(MPV REQUIRED mpv)
find_package(Qt6 REQUIRED COMPONENTS OpenGL)
# libmpv's headers only (mpv/client.h, in the standard include folder): the library itself is
# opened at run time (platform/media/mpv_library.cpp).
target_link_libraries(App PUBLIC ${CMAKE_DL_LIBS} Qt6::OpenGL Qt6::DBus)
target_include_directories(App PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/media)
target_sources(App PRIVATE
  platform/media/mpv_library.cpp
  platform/media/mpv_core.h platform/media/mpv_core.cpp
  platform/media/mpv_command_queue.h platform/media/mpv_command_queue.cpp
  platform/media/mpv_player.h platform/media/mpv_player.cpp
  platform/media/stream_recovery.h platform/media/stream_recovery.cpp
  platform/media/video_output.h platform/media/video_output.cpp
  platform/media/screen_saver_inhibitor.h platform/media/screen_saver_inhibitor.cpp
  platform/media/media_session.h platform/media/media_session.cpp
  platform/media/playback_exit.h platform/media/playback_exit.cpp
  platform/media/mpris_adaptors.h platform/media/mpris_adaptors.cpp
  platform/media/mpris_service.h platform/media/mpris_service.cpp
)
