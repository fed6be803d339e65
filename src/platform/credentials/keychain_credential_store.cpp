/*
 * Keeps account passwords in the system keychain through QtKeychain. Each account has one entry,
 * keyed "account-<id>" under the service name given at construction. Each operation builds a job,
 * sets the key and awaits it through finish(), which owns the job until its result has been read.
 * A read turns a missing entry into nothing, a write throws on any error, and a delete throws on
 * any error other than a missing entry.
 */
#include "platform/credentials/keychain_credential_store.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <qt6keychain/keychain.h>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcCredentials, "zentrova.credentials")

namespace {

// Runs a keychain job to its end. The job is kept alive past `finished` so that its
// result can still be read.
template<typename Job>
QCoro::Task<std::unique_ptr<Job, void (*)(Job *)>> finish(Job *job)
{
    std::unique_ptr<Job, void (*)(Job *)> owned(job, [](Job *j) { j->deleteLater(); });
    // With auto-delete off, the job outlives its finished signal, so the coroutine can still read
    // error() and textData(). The owner then frees it later through deleteLater.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    co_return owned;
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service)
    : m_service(std::move(service))
{}

QString KeychainCredentialStore::keyOf(qint64 accountId)
{
    // For example, account 42 gets the key "account-42".
    return QStringLiteral("account-%1").arg(accountId);
}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::readPassword(qint64 accountId)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(keyOf(accountId));
    auto done = co_await finish(job);
    if (done->error() == QKeychain::NoError)
        co_return done->textData();
    if (done->error() != QKeychain::EntryNotFound)
        qCWarning(lcCredentials).noquote() << "Error read credentials: " << done->errorString();
    co_return std::nullopt;
}

QCoro::Task<void> KeychainCredentialStore::writePassword(qint64 accountId, QString password)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(keyOf(accountId));
    job->setTextData(password);
    auto done = co_await finish(job);
    if (done->error() != QKeychain::NoError)
        throw std::runtime_error("credential store: " + done->errorString().toStdString());
}

QCoro::Task<void> KeychainCredentialStore::deletePassword(qint64 accountId)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(keyOf(accountId));
    auto done = co_await finish(job);
    if (done->error() != QKeychain::NoError && done->error() != QKeychain::EntryNotFound)
        throw std::runtime_error("credential store: " + done->errorString().toStdString());
}
