#include "platform/credentials.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

#include <cstdio>
#include <dlfcn.h>
#include <stdexcept>

namespace tavrin {

namespace {

std::unique_ptr<CredentialStore>& registeredStore() {
    static std::unique_ptr<CredentialStore> store;
    return store;
}

// libsecret (QtKeychain's Secret Service backend, loaded at run time) keeps one connection
// to the service for the process, with a session negotiated with the daemon of the moment. A
// keyring daemon started again after a crash or a restart does not know that session, and
// every later call fails ("The session wrapping the secret does not exist") until the
// process ends. Dropping the connection lets the next call open a fresh one.
void forgetSecretServiceConnection() {
    void* library = ::dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return; // another backend, or libsecret not used yet
    if (auto* disconnect =
            reinterpret_cast<void (*)()>(::dlsym(library, "secret_service_disconnect")))
        disconnect();
    ::dlclose(library);
}

// Runs the job that `make` builds to its end; returns the finished job. A job that fails for
// another reason than a missing entry runs once more on a fresh connection to the service,
// so a keyring that came back is used again; a keyring that is gone or locked fails the
// second time as fast as the first.
template <typename Job, typename Make> QCoro::Task<std::unique_ptr<Job>> finish(Make make) {
    std::unique_ptr<Job> job;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) forgetSecretServiceConnection();
        job = make();
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->start();
        co_await qCoro(job.get(), &QKeychain::Job::finished);
        if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound) break;
    }
    co_return job;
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
    const auto job = co_await finish<QKeychain::ReadPasswordJob>([&] {
        auto made = std::make_unique<QKeychain::ReadPasswordJob>(service_);
        made->setKey(key);
        return made;
    });
    if (job->error() != QKeychain::NoError) co_return std::nullopt;
    co_return job->textData();
}

QCoro::Task<bool> KeychainCredentialStore::write(QString key, QString value) {
    const auto job = co_await finish<QKeychain::WritePasswordJob>([&] {
        auto made = std::make_unique<QKeychain::WritePasswordJob>(service_);
        made->setKey(key);
        made->setTextData(value);
        return made;
    });
    const bool ok = job->error() == QKeychain::NoError;
    lastError_ = ok ? QString() : job->errorString();
    co_return ok;
}

QCoro::Task<bool> KeychainCredentialStore::remove(QString key) {
    const auto job = co_await finish<QKeychain::DeletePasswordJob>([&] {
        auto made = std::make_unique<QKeychain::DeletePasswordJob>(service_);
        made->setKey(key);
        return made;
    });
    co_return job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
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
