include(repository/models/sources.cmake)
target_sources(App PRIVATE
  repository/api/api.h repository/api/api.cpp
  repository/api/http_client.h repository/api/http_client.cpp
  repository/api/stream_address.h repository/api/stream_address.cpp
  repository/api/json_list_reader.h repository/api/json_list_reader.cpp
  repository/api/catalogue_rows.h repository/api/catalogue_rows.cpp
  repository/api/panel_request.h repository/api/panel_request.cpp
  repository/api/panel_reach.h repository/api/panel_reach.cpp
  repository/api/panel_failure.h repository/api/panel_failure.cpp
  repository/api/iptv.h repository/api/iptv.cpp
  repository/api/catalogue_download.h repository/api/catalogue_download.cpp
  repository/api/xmltv_error.h
  repository/api/xmltv_time.h repository/api/xmltv_time.cpp
  repository/api/xmltv_decompress.h repository/api/xmltv_decompress.cpp
  repository/api/xmltv_reader.h repository/api/xmltv_reader.cpp
  repository/api/guide_download.h repository/api/guide_download.cpp
  repository/api/auth.h repository/api/auth.cpp
  repository/db/sql_db.h repository/db/sql_db.cpp
  repository/db/catalogue_counts.h repository/db/catalogue_counts.cpp
  repository/db/detail_answers.h repository/db/detail_answers.cpp
  repository/db/epg_tables.h repository/db/epg_tables.cpp
  repository/db/shared_pref.h repository/db/shared_pref.cpp
  repository/locale/store_support.h repository/locale/store_support.cpp
  repository/locale/catalogue_query.h repository/locale/catalogue_query.cpp
  repository/locale/catalogue_replace.h repository/locale/catalogue_replace.cpp
  repository/locale/epg_match.h repository/locale/epg_match.cpp
  repository/locale/epg_replace.h repository/locale/epg_replace.cpp
  repository/locale/epg_locale.h repository/locale/epg_locale.cpp
  repository/locale/text_rows.h
  repository/locale/auth_locale.h repository/locale/auth_locale.cpp
  repository/locale/channels_locale.h repository/locale/channels_locale.cpp
  repository/locale/live_locale.h repository/locale/live_locale.cpp
  repository/locale/movies_locale.h repository/locale/movies_locale.cpp
  repository/locale/serie_locale.h repository/locale/serie_locale.cpp
  repository/locale/favorite_locale.h repository/locale/favorite_locale.cpp
  repository/locale/recent_locale.h repository/locale/recent_locale.cpp
  repository/locale/watching_locale.h repository/locale/watching_locale.cpp
)
