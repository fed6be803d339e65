# The settings screens live one folder deeper, each listing its own files.
include(${CMAKE_CURRENT_LIST_DIR}/users/sources.cmake)
