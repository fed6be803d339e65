# Artwork compiled into the App library at ":/assets/images/...". The SVG sources in src/ and
# icons/src/ are not compiled in; scripts/render-artwork.sh turns them into these files.
list(APPEND APP_ASSET_FILES
  "assets/images/icon.png"
  "assets/images/splash.png"
  "assets/images/live-stream.png"
  "assets/images/film-reel.png"
  "assets/images/clapperboard.png"
  "assets/images/lives.png"
  "assets/images/movie.png"
  "assets/images/series.png"
  "assets/images/mobile.png"
  "assets/images/tv.png"
  "assets/images/devices.png"
  "assets/images/intro h.jpeg"
  assets/images/icons/back-arrow.png
  assets/images/icons/bell.png
  assets/images/icons/calendar.png
  assets/images/icons/check-circle.png
  assets/images/icons/circle.png
  assets/images/icons/close.png
  assets/images/icons/desktop.png
  assets/images/icons/gear.png
  assets/images/icons/globe.png
  assets/images/icons/heart.png
  assets/images/icons/link.png
  assets/images/icons/list.png
  assets/images/icons/lock.png
  assets/images/icons/people.png
  assets/images/icons/person.png
  assets/images/icons/play.png
  assets/images/icons/plus.png
  assets/images/icons/refresh.png
  assets/images/icons/search.png
)
