include(repository/models/sources.cmake)
target_sources(App PRIVATE
  repository/api/api.h repository/api/api.cpp
  repository/db/sql_db.h repository/db/sql_db.cpp
)
