/*
 * Keeps one process-wide credential store in a function-local slot. instance() fills the slot with
 * the keychain store on first use, unless setInstance() has already put a store there.
 */
#include "platform/credentials/credential_store.h"

#include "platform/credentials/keychain_credential_store.h"

namespace {
std::unique_ptr<CredentialStore> &current()
{
    static std::unique_ptr<CredentialStore> store;
    return store;
}
} // namespace

CredentialStore &CredentialStore::instance()
{
    if (!current())
        current() = std::make_unique<KeychainCredentialStore>();
    return *current();
}

void CredentialStore::setInstance(std::unique_ptr<CredentialStore> store)
{
    current() = std::move(store);
}
