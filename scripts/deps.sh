#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Zentrova need.
# Does nothing when they are all there already.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache clang-format pkg-config git python3 ffmpeg
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  libqt6opengl6-dev libgl-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qtquick-dialogs qml6-module-qtqml qml6-module-qtqml-models
  qml6-module-qt5compat-graphicaleffects qml6-module-qttest qml6-module-qtquick-shapes
  qcoro-qt6-dev libsqlite3-dev libsqlitecpp-dev qtkeychain-qt6-dev
  libmpv-dev mpv yt-dlp rapidjson-dev libbenchmark-dev
  libexpat1-dev zlib1g-dev liblzma-dev libxml2-dev
  xvfb xauth libgl1-mesa-dri dbus dbus-x11 gnome-keyring libsecret-tools openssl
  fonts-dejavu-core
  desktop-file-utils appstream dpkg-dev x11-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
