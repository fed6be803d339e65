target_sources(App PRIVATE
  helpers/helpers.h helpers/helpers.cpp
  helpers/toast.h helpers/toast.cpp
  helpers/date_format.h helpers/date_format.cpp
  helpers/query_app.h helpers/query_app.cpp
  helpers/stream_redaction.h helpers/stream_redaction.cpp
)
