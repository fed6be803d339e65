target_sources(App PRIVATE
  platform/credentials/credential_store.h platform/credentials/credential_store.cpp
  platform/credentials/keychain_credential_store.h platform/credentials/keychain_credential_store.cpp
)
include(platform/media/sources.cmake)
target_sources(App PRIVATE
  platform/window/remote_keys.h platform/window/remote_keys.cpp
  platform/window/mouse_back_key.h platform/window/mouse_back_key.cpp
)
include(platform/translations/sources.cmake)
target_sources(App PRIVATE
  platform/images/poster_cache.h platform/images/poster_cache.cpp
)
