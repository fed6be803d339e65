# The interface texts, one flat JSON object (key -> text) per language; English is the fallback.
list(APPEND APP_ASSET_FILES
  assets/translations/en.json
  assets/translations/fr.json
  assets/translations/tr.json
  assets/translations/es.json
  assets/translations/ar.json
)
