# Images, fonts and translations are compiled into the App library under ":/assets/...",
# so QML names them "qrc:/assets/images/icon.png" and C++ ":/assets/...".
# Each folder lists its files in its own assets.cmake (APP_ASSET_FILES, relative to assets/..).
set(APP_ASSET_FILES)
foreach(_folder images fonts translations)
  if(EXISTS ${PROJECT_SOURCE_DIR}/assets/${_folder}/assets.cmake)
    include(${PROJECT_SOURCE_DIR}/assets/${_folder}/assets.cmake)
  endif()
endforeach()
if(APP_ASSET_FILES)
  list(TRANSFORM APP_ASSET_FILES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE _asset_paths)
  qt_add_resources(App "assets" PREFIX "/" BASE ${PROJECT_SOURCE_DIR} FILES ${_asset_paths})
endif()
