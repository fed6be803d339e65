target_sources(App PRIVATE
  repository/models/row_map.h
)
