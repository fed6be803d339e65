# The interface language: the JSON translator and the language holder screens bind to.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/translations)
target_sources(App PRIVATE
  platform/translations/json_translator.h platform/translations/json_translator.cpp
  platform/translations/app_language.h platform/translations/app_language.cpp
)
