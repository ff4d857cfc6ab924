#pragma once

#include "platform/credentials.h"

namespace tavrin::test {

// A protected store that refuses every write, as a locked or missing keyring does; with
// `refuseRemoval`, removals fail too. Counts the removals asked for.
class RefusingCredentialStore final : public CredentialStore {
  public:
    explicit RefusingCredentialStore(bool refuseRemoval = false, int* removals = nullptr)
        : refuseRemoval_(refuseRemoval), removals_(removals) {}

    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> write(QString, QString) override { co_return false; }
    QCoro::Task<bool> remove(QString) override {
        if (removals_) ++*removals_;
        co_return !refuseRemoval_;
    }
    QString lastError() const override { return QStringLiteral("No keyring here"); }

  private:
    bool refuseRemoval_;
    int* removals_;
};

} // namespace tavrin::test
