# The Debian package (cpack -G DEB, see scripts/check-package.sh): what cmake --install puts
# under /usr. The libraries it links are found by dpkg-shlibdeps; the QML modules, the
# Qt platform plugins and libmpv are loaded at run time, where dpkg-shlibdeps cannot see
# them, so they are named here.
# The package is made from a tree that is already built (scripts/check-package.sh runs after
# the tests): cpack must not rebuild every target first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_PACKAGE_NAME zentrova)
set(CPACK_PACKAGE_VENDOR Zentrova)
set(CPACK_PACKAGE_CONTACT "Zentrova developers <dev@zentrova.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "IPTV player for Xtream-Codes-style panels")
set(CPACK_PACKAGE_DESCRIPTION
    "Plays the live channels, movies and series of an IPTV subscription, with a catalogue kept offline, on desktops and remote-driven screens.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/src ${CMAKE_BINARY_DIR}/orvi_virtual_keyboard)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libmpv2, qt6-qpa-plugins, qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-window, qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, qml6-module-qt5compat-graphicaleffects")
# Trailers are fetched through yt-dlp; the Secret Service keeps the passwords.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "yt-dlp, gnome-keyring | kwalletmanager, libgl1-mesa-dri")
include(CPack)
