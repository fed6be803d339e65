/*
 * Keeps each account's password in a hash owned by the object, so passwords last only as long as
 * the store does and no session bus is touched.
 */
#pragma once

#include "platform/credentials/credential_store.h"

#include <QHash>

// The keychain needs a D-Bus session; benchmarks keep passwords in memory.
class MemoryCredentialStore : public CredentialStore
{
public:
    QCoro::Task<std::optional<QString>> readPassword(qint64 accountId) override
    {
        // An unknown account id gives std::nullopt rather than an empty password.
        const auto found = m_passwords.constFind(accountId);
        co_return found == m_passwords.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }
    QCoro::Task<void> writePassword(qint64 accountId, QString password) override
    {
        // QHash::insert replaces any password already kept for this id, so writing twice keeps
        // only the last.
        m_passwords.insert(accountId, password);
        co_return;
    }
    QCoro::Task<void> deletePassword(qint64 accountId) override
    {
        // Removing an id that was never written does nothing.
        m_passwords.remove(accountId);
        co_return;
    }

private:
    QHash<qint64, QString> m_passwords;
};
