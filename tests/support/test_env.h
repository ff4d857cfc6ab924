#pragma once

#include "platform/credentials.h"
#include "platform/preferences.h"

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

// Runs a task to its end on the event loop (the test's own coroutine driver).
template <typename T> T await(QCoro::Task<T> task, int timeoutMs = 10000) {
    std::optional<T> result;
    bool done = false;
    [&]() -> QCoro::Task<> {
        result.emplace(co_await std::move(task));
        done = true;
    }();
    if (!QTest::qWaitFor([&] { return done; }, timeoutMs))
        throw std::runtime_error("task did not finish in time");
    return std::move(*result);
}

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
