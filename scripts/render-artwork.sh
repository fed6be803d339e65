#!/usr/bin/env bash
# Renders the app's artwork from its SVG sources into the PNG/JPEG files the app compiles in.
# The rendered files are committed, so building never needs this; run it after editing an SVG:
#   scripts/render-artwork.sh            every picture and icon
#   scripts/render-artwork.sh tv icon    only these (names of assets/images/src/*.svg)
# Needs rsvg-convert (Debian: librsvg2-bin) and, for the JPEG, ImageMagick (imagemagick).
# Each file is rendered at the width and height written in its SVG.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
images=$root/assets/images

command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing: apt-get install librsvg2-bin" >&2; exit 1; }

# /usr/local/bin may hold a stand-in named convert that is not ImageMagick; take the real one.
magick=
for candidate in magick /usr/bin/convert convert; do
  if command -v "$candidate" >/dev/null && "$candidate" -version 2>/dev/null | grep -q ImageMagick; then
    magick=$(command -v "$candidate"); break
  fi
done

# The login backdrop is a JPEG: it is large, opaque and drawn at 10 % opacity, so JPEG
# artefacts never show and it stays a fraction of the PNG's size.
render_jpeg() {  # svg out
  [ -n "$magick" ] || { echo "ImageMagick missing (apt-get install imagemagick): cannot write $2" >&2; exit 1; }
  local tmp; tmp=$(mktemp --suffix=.png)
  rsvg-convert --background-color='#0B0A0F' "$1" -o "$tmp"
  "$magick" "$tmp" -strip -sampling-factor 4:2:0 -quality 88 "$2"
  rm -f "$tmp"
}

render() {  # svg out
  case "$2" in
    *.jpeg) render_jpeg "$1" "$2" ;;
    *) rsvg-convert "$1" -o "$2" ;;
  esac
  echo "rendered ${2#"$root"/}"
}

wanted=("$@")
pick() { [ ${#wanted[@]} -eq 0 ] && return 0; local w; for w in "${wanted[@]}"; do [ "$w" = "$1" ] && return 0; done; return 1; }

for svg in "$images"/src/*.svg; do
  name=$(basename "$svg" .svg)
  pick "$name" || continue
  case "$name" in
    "intro h") out="$images/$name.jpeg" ;;
    *) out="$images/$name.png" ;;
  esac
  render "$svg" "$out"
done

for svg in "$images"/icons/src/*.svg; do
  name=$(basename "$svg" .svg)
  pick "$name" || continue
  render "$svg" "$images/icons/$name.png"
done

# The on-screen keyboard's own icons live with its module.
for svg in "$root"/orvi_virtual_keyboard/src/icons/*.svg; do
  name=$(basename "$svg" .svg)
  pick "$name" || continue
  render "$svg" "${svg%.svg}.png"
done

# The launcher's icon in the hicolor theme sizes (installed by assets/desktop/install.cmake).
if pick icon; then
  for size in 16 24 32 48 64 128 256 512; do
    rsvg-convert -w "$size" -h "$size" "$images/src/icon.svg" -o "$root/assets/desktop/icons/$size.png"
  done
  echo "rendered assets/desktop/icons"
fi
