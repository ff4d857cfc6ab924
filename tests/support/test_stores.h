#pragma once

#include "platform/credentials.h"
#include "platform/preferences.h"

#include <QTemporaryDir>

#include <memory>

namespace tavrin::test {

// A fresh preference store in a temporary folder and an in-memory credential store,
// registered for the test; both are unregistered again when this goes away.
class TestStores {
public:
    TestStores() {
        Preferences::registerInstance(std::make_unique<Preferences>(preferencesPath()));
        CredentialStore::registerInstance(std::make_unique<InMemoryCredentialStore>());
    }
    ~TestStores() {
        Preferences::registerInstance(nullptr);
        CredentialStore::registerInstance(nullptr);
    }
    QString preferencesPath() const { return dir_.filePath(QStringLiteral("preferences.json")); }
    Preferences& preferences() const { return Preferences::open(); }
    CredentialStore& credentials() const { return CredentialStore::open(); }

private:
    QTemporaryDir dir_;
};

// A protected store that refuses every write, as a locked or missing keyring does.
class RefusingCredentialStore final : public CredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> write(QString, QString) override { co_return false; }
    QCoro::Task<bool> remove(QString) override { co_return true; }
    QString lastError() const override { return QStringLiteral("No keyring here"); }
};

} // namespace tavrin::test
