# The full-window player pages and the C++ controllers that hold their logic.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_sources(App PRIVATE
  presentation/screens/player/player_log.h presentation/screens/player/player_log.cpp
  presentation/screens/player/orvi_time.h presentation/screens/player/orvi_time.cpp
  presentation/screens/player/player_page_controller.h presentation/screens/player/player_page_controller.cpp
  presentation/screens/player/live_channel_list_model.h presentation/screens/player/live_channel_list_model.cpp
  presentation/screens/player/full_video_live_controller.h presentation/screens/player/full_video_live_controller.cpp
  presentation/screens/player/live_favourite_mark.h presentation/screens/player/live_favourite_mark.cpp
  presentation/screens/player/live_preview_handover.h
  presentation/screens/player/vod_player_controller.h presentation/screens/player/vod_player_controller.cpp
  presentation/screens/player/full_video_movie_controller.h presentation/screens/player/full_video_movie_controller.cpp
  presentation/screens/player/full_video_serie_controller.h presentation/screens/player/full_video_serie_controller.cpp
  presentation/screens/player/player_overlay_controller.h presentation/screens/player/player_overlay_controller.cpp
)
list(APPEND APP_QML_FILES
  presentation/screens/player/controllers/OrviSeekBar.qml
  presentation/screens/player/controllers/OrviPositionIndicator.qml
  presentation/screens/player/PlayerPageShell.qml
  presentation/screens/player/PlayerVodPage.qml
  presentation/screens/player/FullVideoLivePage.qml
  presentation/screens/player/FullVideoMoviePage.qml
  presentation/screens/player/FullVideoSeriePage.qml
)
