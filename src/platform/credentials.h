#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace tavrin {

// Protected per-user storage for secrets such as the access token. Nothing is ever written
// to disk in the clear: when no protected storage is reachable, a read gives "absent" and a
// write or removal reports failure to its caller.
class CredentialStore {
  public:
    virtual ~CredentialStore() = default;

    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    virtual QCoro::Task<bool> remove(QString key) = 0;
    // Why the last operation failed, for a console line; empty when unknown.
    virtual QString lastError() const { return {}; }

    // The store registered for this run; throws std::runtime_error when none was.
    static CredentialStore& open();
    static CredentialStore* registered();
    static void registerInstance(std::unique_ptr<CredentialStore> store);
};

// Secret Service through QtKeychain (gnome-keyring, KWallet), under one service name.
//
// Every call ends within `deadline`: a keyring service that does not answer (its daemon
// frozen, a prompt no one sees) would otherwise hold a logout, a start or a sign-in for as
// long as D-Bus waits, about 25 s a message. A call past its deadline counts as failed (a
// read as absent); its job is left to finish on its own and is deleted when its late answer
// comes, as the keyring library still holds it.
class KeychainCredentialStore final : public CredentialStore {
  public:
    static constexpr std::chrono::milliseconds kDefaultDeadline{5000};

    explicit KeychainCredentialStore(QString service = QStringLiteral("Tavrin"),
                                     std::chrono::milliseconds deadline = kDefaultDeadline);
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;
    QString lastError() const override { return lastError_; }

    // Jobs of this process that passed their deadline and still wait for the keyring.
    static int jobsPastDeadline();

  private:
    QString service_;
    std::chrono::milliseconds deadline_;
    QString lastError_;
};

// Memory only, for unit tests and for a run whose keyring refused a write.
class InMemoryCredentialStore final : public CredentialStore {
  public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

  private:
    std::map<QString, QString> values_;
};

// The protected store with a fallback for this run: when the protected store refuses a
// write, the value is held in memory instead (one console line says so), reads see it and
// removal clears it. `write` still returns false then, so the caller knows that the value
// will not outlive the run. A later successful write drops the memory copy.
class RunFallbackCredentialStore final : public CredentialStore {
  public:
    explicit RunFallbackCredentialStore(std::unique_ptr<CredentialStore> protectedStore);
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;
    QString lastError() const override { return protected_->lastError(); }

    bool holdsInMemory(const QString& key) const { return memory_.count(key) > 0; }

  private:
    std::unique_ptr<CredentialStore> protected_;
    std::map<QString, QString> memory_;
};

} // namespace tavrin
