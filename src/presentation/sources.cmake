# Screens and their widgets. Each area lists its own files in its own sources.cmake.
file(GLOB _presentation_areas LIST_DIRECTORIES false CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/presentation/*/*/sources.cmake)
list(SORT _presentation_areas)
foreach(_area IN LISTS _presentation_areas)
  include(${_area})
endforeach()
