#include "platform/credentials.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

#include <cstdio>
#include <stdexcept>

namespace tavrin {

namespace {

std::unique_ptr<CredentialStore>& registeredStore() {
    static std::unique_ptr<CredentialStore> store;
    return store;
}

// Runs a keychain job to its end; returns whether it succeeded.
QCoro::Task<bool> finish(QKeychain::Job* job) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    co_return job->error() == QKeychain::NoError;
}

} // namespace

CredentialStore& CredentialStore::open() {
    if (auto* store = registered()) return *store;
    throw std::runtime_error("the credential store is not available");
}

CredentialStore* CredentialStore::registered() {
    return registeredStore().get();
}

void CredentialStore::registerInstance(std::unique_ptr<CredentialStore> store) {
    registeredStore() = std::move(store);
}

KeychainCredentialStore::KeychainCredentialStore(QString service) : service_(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString key) {
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(service_);
    job->setKey(key);
    if (!co_await finish(job.get())) co_return std::nullopt;
    co_return job->textData();
}

QCoro::Task<bool> KeychainCredentialStore::write(QString key, QString value) {
    auto job = std::make_unique<QKeychain::WritePasswordJob>(service_);
    job->setKey(key);
    job->setTextData(value);
    const bool ok = co_await finish(job.get());
    lastError_ = ok ? QString() : job->errorString();
    co_return ok;
}

QCoro::Task<bool> KeychainCredentialStore::remove(QString key) {
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(service_);
    job->setKey(key);
    const bool ok = co_await finish(job.get());
    co_return ok || job->error() == QKeychain::EntryNotFound;
}

RunFallbackCredentialStore::RunFallbackCredentialStore(
    std::unique_ptr<CredentialStore> protectedStore)
    : protected_(std::move(protectedStore)) {}

QCoro::Task<std::optional<QString>> RunFallbackCredentialStore::read(QString key) {
    if (const auto it = memory_.find(key); it != memory_.end()) {
        // A named copy: QCoro's return_value for a value convertible to the result moves
        // from its argument even when that is an lvalue, so `co_return it->second` emptied
        // the run-only token on its first read.
        std::optional<QString> kept = it->second;
        co_return kept;
    }
    co_return co_await protected_->read(key);
}

QCoro::Task<bool> RunFallbackCredentialStore::write(QString key, QString value) {
    if (co_await protected_->write(key, value)) {
        memory_.erase(key);
        co_return true;
    }
    memory_[key] = value;
    const QString reason = protected_->lastError();
    std::fprintf(stderr,
                 "credentials: the keyring did not store \"%s\"%s%s; it is kept in memory for "
                 "this run only, and the next start asks for the password again\n",
                 qPrintable(key), reason.isEmpty() ? "" : ": ", qPrintable(reason));
    co_return false;
}

QCoro::Task<bool> RunFallbackCredentialStore::remove(QString key) {
    memory_.erase(key);
    co_return co_await protected_->remove(key);
}

QCoro::Task<std::optional<QString>> InMemoryCredentialStore::read(QString key) {
    const auto it = values_.find(key);
    co_return it == values_.end() ? std::nullopt : std::optional<QString>(it->second);
}

QCoro::Task<bool> InMemoryCredentialStore::write(QString key, QString value) {
    values_[key] = value;
    co_return true;
}

QCoro::Task<bool> InMemoryCredentialStore::remove(QString key) {
    values_.erase(key);
    co_return true;
}

} // namespace tavrin
