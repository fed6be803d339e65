# What desktops and software centres look for: the launcher, its icon in the hicolor theme
# sizes (rendered from assets/images/src/icon.svg by scripts/render-artwork.sh) and the
# AppStream description, under the file name the launcher and MPRIS give (org.zentrova.Zentrova).
set(_app_id org.zentrova.Zentrova)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(_size 16 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME ${_app_id}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/images/src/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${_app_id}.svg)
