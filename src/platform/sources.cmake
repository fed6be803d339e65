target_sources(App PRIVATE
  platform/credentials/credential_store.h platform/credentials/credential_store.cpp
  platform/credentials/keychain_credential_store.h platform/credentials/keychain_credential_store.cpp
)
include(platform/media/sources.cmake)
include(platform/translations/sources.cmake)
