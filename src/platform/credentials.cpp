#include "platform/credentials.h"

#include <QCoroSignal>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <stdexcept>

namespace tavrin {

namespace {

std::unique_ptr<CredentialStore>& registeredCredentialStore() {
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

int& jobsLate() {
    static int count = 0;
    return count;
}

// Settles once, when a job finishes or when its deadline passes, whichever comes first. It
// also notes a finish that comes after the deadline but before its awaiter has resumed.
class JobDeadline : public QObject {
    Q_OBJECT
  public:
    JobDeadline(QKeychain::Job* job, std::chrono::milliseconds limit) {
        connect(job, &QKeychain::Job::finished, this, [this] {
            jobFinished_ = true;
            settle();
        });
        QTimer::singleShot(limit, this, &JobDeadline::settle);
    }
    bool jobFinished() const { return jobFinished_; }

  Q_SIGNALS:
    void settled();

  private:
    void settle() {
        if (settled_) return;
        settled_ = true;
        Q_EMIT settled();
    }

    bool settled_ = false;
    bool jobFinished_ = false;
};

// Runs the job that `make` builds until it finishes or `until` passes; returns the finished
// job, or null when the keyring did not answer in time. A job that fails for another reason
// than a missing entry runs once more on a fresh connection to the service, so a keyring that
// came back is used again; a keyring that is gone or locked fails the second time as fast as
// the first. A job past the deadline is not run again: its first attempt still waits.
template <typename Job, typename Make>
QCoro::Task<std::unique_ptr<Job>> finish(Make make, std::chrono::steady_clock::time_point until) {
    std::unique_ptr<Job> job;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) forgetSecretServiceConnection();
        job = make();
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->start();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        JobDeadline deadline(job.get(), std::max(left, std::chrono::milliseconds(0)));
        co_await qCoro(&deadline, &JobDeadline::settled);
        if (!deadline.jobFinished()) {
            // The keyring library's callback still points at the job (no cancellation is
            // offered): it deletes itself once its late answer has come, which is ignored.
            ++jobsLate();
            QObject::connect(job.get(), &QKeychain::Job::finished, [] { --jobsLate(); });
            job->setAutoDelete(true);
            job.release();
            co_return std::unique_ptr<Job>();
        }
        if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound) break;
    }
    co_return job;
}

QString noAnswerError(std::chrono::milliseconds deadline) {
    return QStringLiteral("the keyring did not answer within %1 ms").arg(deadline.count());
}

} // namespace

CredentialStore& CredentialStore::open() {
    if (auto* store = registered()) return *store;
    throw std::runtime_error("the credential store is not available");
}

CredentialStore* CredentialStore::registered() {
    return registeredCredentialStore().get();
}

void CredentialStore::registerInstance(std::unique_ptr<CredentialStore> store) {
    registeredCredentialStore() = std::move(store);
}

KeychainCredentialStore::KeychainCredentialStore(QString service,
                                                 std::chrono::milliseconds deadline)
    : service_(std::move(service)), deadline_(deadline) {}

int KeychainCredentialStore::jobsPastDeadline() {
    return jobsLate();
}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString key) {
    const auto job = co_await finish<QKeychain::ReadPasswordJob>(
        [&] {
            auto made = std::make_unique<QKeychain::ReadPasswordJob>(service_);
            made->setKey(key);
            return made;
        },
        std::chrono::steady_clock::now() + deadline_);
    if (!job) {
        lastError_ = noAnswerError(deadline_);
        co_return std::nullopt;
    }
    if (job->error() != QKeychain::NoError) co_return std::nullopt;
    co_return job->textData();
}

QCoro::Task<bool> KeychainCredentialStore::write(QString key, QString value) {
    const auto job = co_await finish<QKeychain::WritePasswordJob>(
        [&] {
            auto made = std::make_unique<QKeychain::WritePasswordJob>(service_);
            made->setKey(key);
            made->setTextData(value);
            return made;
        },
        std::chrono::steady_clock::now() + deadline_);
    const bool ok = job && job->error() == QKeychain::NoError;
    lastError_ = ok ? QString() : job ? job->errorString() : noAnswerError(deadline_);
    co_return ok;
}

QCoro::Task<bool> KeychainCredentialStore::remove(QString key) {
    const auto job = co_await finish<QKeychain::DeletePasswordJob>(
        [&] {
            auto made = std::make_unique<QKeychain::DeletePasswordJob>(service_);
            made->setKey(key);
            return made;
        },
        std::chrono::steady_clock::now() + deadline_);
    const bool ok =
        job && (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound);
    lastError_ = ok ? QString() : job ? job->errorString() : noAnswerError(deadline_);
    co_return ok;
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

#include "credentials.moc"
