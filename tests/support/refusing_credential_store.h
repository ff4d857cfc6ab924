#pragma once

#include "platform/credentials.h"

namespace tavrin::test {

// A protected store that refuses every write, as a locked or missing keyring does.
class RefusingCredentialStore final : public CredentialStore {
  public:
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> write(QString, QString) override { co_return false; }
    QCoro::Task<bool> remove(QString) override { co_return true; }
    QString lastError() const override { return QStringLiteral("No keyring here"); }
};

} // namespace tavrin::test
