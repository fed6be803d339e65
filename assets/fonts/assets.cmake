# Manrope (SIL OFL 1.1), the free stand-in for the theme's CarmenSans; see README.md.
list(APPEND APP_ASSET_FILES
  assets/fonts/Manrope-Regular.ttf
  assets/fonts/Manrope-Bold.ttf
)
