#!/usr/bin/env bash
# Builds the Debian package with CPack, installs it with dpkg, starts the installed program
# by its launcher's command under Xvfb as far as the splash (its window is up and the program
# still runs a few seconds later, without QML errors), then removes the package again.
# A screenshot is left in $build/package-check/start.png (by then the splash has handed
# over to the login screen).
# Needs root (through sudo otherwise); build Zentrova first.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZENTROVA_BUILD_DIR:-$root/build}
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
id=org.zentrova.Zentrova

out=$build/package-check
rm -rf "$out" && mkdir -p "$out"
# Stripped: the build tree keeps its debug information, the package need not.
(cd "$out" && cpack -G DEB -D CPACK_STRIP_FILES=ON --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$out"/zentrova_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Depends
$SUDO dpkg -i "$deb" >/dev/null
trap '$SUDO dpkg --purge zentrova >/dev/null' EXIT

command=$(sed -n 's/^Exec=//p' /usr/share/applications/$id.desktop)
home=$(mktemp -d)
# A fresh user: nothing stored, so the splash is where the start ends up first.
HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache \
  dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    '"$command"' >"'"$out"'/program.log" 2>&1 &
    program=$!
    for _ in $(seq 40); do
      xwininfo -root -tree 2>/dev/null | grep -q "\"ZENTROVA\"" && break
      sleep 0.25
    done
    sleep 3
    kill -0 $program || { echo "the installed program ended early" >&2; exit 1; }
    xwininfo -root -tree | grep -q "\"ZENTROVA\"" || { echo "no ZENTROVA window" >&2; exit 1; }
    ffmpeg -loglevel error -f x11grab -i "$DISPLAY" -frames:v 1 "'"$out"'/start.png" || true
    kill $program
    wait $program || true'
rm -rf "$home"
if grep -E "is not installed|module .* not found|QQmlApplicationEngine failed|Cannot load library" "$out/program.log"; then
  echo "the installed program misses parts of itself" >&2
  exit 1
fi
$SUDO dpkg --purge zentrova >/dev/null
trap - EXIT
[ ! -e /usr/bin/Zentrova ] || { echo "/usr/bin/Zentrova left behind" >&2; exit 1; }
echo "package installs, starts to its splash and removes: fine"
