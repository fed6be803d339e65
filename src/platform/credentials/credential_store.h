#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// The platform's credential store: one entry per stored account, keyed by the account's
// row id in `users`. Passwords live here and nowhere else.
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;

    // The password of the account, or nothing when the store has no entry for it (or
    // cannot be read; that is logged).
    virtual QCoro::Task<std::optional<QString>> readPassword(qint64 accountId) = 0;
    // Throws when the password could not be stored.
    virtual QCoro::Task<void> writePassword(qint64 accountId, QString password) = 0;
    // Removing an entry that does not exist succeeds. Throws on other failures.
    virtual QCoro::Task<void> deletePassword(qint64 accountId) = 0;

    // The store the account store uses: the system keychain unless the host (or a test)
    // put another one in place.
    static CredentialStore &instance();
    static void setInstance(std::unique_ptr<CredentialStore> store);
};
