target_sources(App PRIVATE
  repository/models/row_map.h
  repository/models/record_error.h
  repository/models/record_read.h repository/models/record_read.cpp
  repository/models/json_depth.h repository/models/json_depth.cpp
  repository/models/field_table.h
  repository/models/user.h repository/models/user.cpp
  repository/models/category.h repository/models/category.cpp
  repository/models/channel_live.h repository/models/channel_live.cpp
  repository/models/channel_movie.h repository/models/channel_movie.cpp
  repository/models/channel_serie.h repository/models/channel_serie.cpp
  repository/models/epg.h repository/models/epg.cpp
  repository/models/xmltv_records.h
  repository/models/movie_detail.h repository/models/movie_detail.cpp
  repository/models/serie_details.h repository/models/serie_details.cpp
  repository/models/settings.h repository/models/settings.cpp
  repository/models/watching.h repository/models/watching.cpp
  repository/models/video_player.h repository/models/video_player.cpp
)
