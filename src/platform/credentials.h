#pragma once

#include <QCoroTask>
#include <QString>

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

    // The store registered for this run; throws std::runtime_error when none was.
    static CredentialStore& open();
    static CredentialStore* registered();
    static void registerInstance(std::unique_ptr<CredentialStore> store);
};

// Secret Service through QtKeychain (gnome-keyring, KWallet), under one service name.
class KeychainCredentialStore final : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("Tavrin"));
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

private:
    QString service_;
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

} // namespace tavrin
