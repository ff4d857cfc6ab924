#pragma once

#include "platform/bloc.h"
#include "support/fake_backend.h"

#include <QCoreApplication>
#include <QTest>

#include <initializer_list>
#include <memory>

namespace tavrin::test {

// A holder to watch, also after its owner has dropped it (a running handler keeps it).
template <typename B> std::weak_ptr<const BlocBase> watched(B& holder) {
    return holder.shared_from_this();
}

// Waits until every holder is gone or has no handler queued or running and, when a backend
// is given, it has written every answer it owes. A check that nothing more follows holds
// from then on for good, where a short sleep only guessed it.
inline bool waitUntilSettled(std::initializer_list<std::weak_ptr<const BlocBase>> holders,
                             const FakeBackend* backend = nullptr, int timeoutMs = 10000) {
    // What is already posted runs first (a queued event, a deferred navigation).
    QCoreApplication::processEvents();
    const auto settled = [&] {
        for (const auto& weak : holders)
            if (const auto holder = weak.lock(); holder && holder->runningHandlers() > 0)
                return false;
        return !backend || backend->owedReplies() == 0;
    };
    return QTest::qWaitFor(settled, timeoutMs);
}

} // namespace tavrin::test
