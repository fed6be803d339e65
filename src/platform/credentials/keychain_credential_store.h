#pragma once

#include "platform/credentials/credential_store.h"

// The system keychain through QtKeychain: the Secret Service on Linux, the Keychain on
// macOS. Never falls back to a file in the clear.
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("Zentrova"));

    QCoro::Task<std::optional<QString>> readPassword(qint64 accountId) override;
    QCoro::Task<void> writePassword(qint64 accountId, QString password) override;
    QCoro::Task<void> deletePassword(qint64 accountId) override;

private:
    static QString keyOf(qint64 accountId);
    QString m_service;
};
