#!/usr/bin/env bash
# Installs the built program into a throw-away prefix, as `cmake --install` would into /usr,
# and checks what desktops and software centres read: every file in its standard place, the
# launcher (desktop-file-validate) and the AppStream description (appstreamcli validate).
# The build tree is ./build unless ZENTROVA_BUILD_DIR names another one; build Zentrova first.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZENTROVA_BUILD_DIR:-$root/build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.zentrova.Zentrova
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
expected=(
  bin/Zentrova
  "$libdir/zentrova/libApp.so"
  "$libdir/zentrova/libOrviVirtualKeyboard.so"
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
)
for size in 16 24 32 48 64 128 256 512; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
# The installed program finds its library through its own run path, not the build tree's.
if ! readelf -d "$prefix/bin/Zentrova" | grep -q "\[\$ORIGIN/../$libdir/zentrova\]"; then
  echo "bin/Zentrova does not look for its library beside itself" >&2; exit 1
fi

if ! readelf -d "$prefix/$libdir/zentrova/libApp.so" | grep -q '\[\$ORIGIN\]'; then
  echo "libApp.so does not look for the keyboard's library beside itself" >&2; exit 1
fi

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
echo "install layout, launcher and AppStream description: fine"
