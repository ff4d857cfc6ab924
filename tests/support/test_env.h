#pragma once

#include "platform/credentials.h"
#include "platform/preferences.h"
#include "support/await_task.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <stdexcept>
#include <vector>

namespace tavrin::test {

// A fresh preference store in a temporary folder and an in-memory credential store,
// registered for the test's run and removed again afterwards.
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
    Preferences& prefs() { return Preferences::open(); }
    CredentialStore& credentials() { return CredentialStore::open(); }

  private:
    QTemporaryDir dir_;
};

// Collects every state a holder emits, in order.
template <typename BlocT> class StateRecorder {
  public:
    explicit StateRecorder(BlocT& bloc) {
        bloc.listen(&context_, [this](const auto& state) { states.push_back(state); });
    }
    std::vector<std::decay_t<decltype(std::declval<BlocT>().state())>> states;

  private:
    QObject context_;
};

} // namespace tavrin::test
