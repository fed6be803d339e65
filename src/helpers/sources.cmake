target_sources(App PRIVATE
  helpers/helpers.h helpers/helpers.cpp
  helpers/toast.h helpers/toast.cpp
)
