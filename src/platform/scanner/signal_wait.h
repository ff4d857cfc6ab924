#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QPointer>
#include <QTimer>

#include <chrono>

namespace ScannerDetail {

// Waits until `done()` holds, checking it now and on each `signal` of `sender`, at most
// `timeout`. Unlike awaiting the sender's signal directly, this also resumes when the
// sender is destroyed meanwhile, so a coroutine never stays suspended (and leaked) on a
// camera that went away. `done` is only called while the sender exists.
template <typename Sender, typename Signal, typename Predicate>
QCoro::Task<> waitUntil(Sender* sender, Signal signal, Predicate done,
                        std::chrono::milliseconds timeout)
{
    if (!sender || done())
        co_return;
    QTimer relay;
    relay.setSingleShot(true);
    QObject::connect(sender, signal, &relay, [&relay, &done] {
        if (done())
            relay.start(0);
    });
    QObject::connect(sender, &QObject::destroyed, &relay, [&relay] { relay.start(0); });
    relay.start(timeout);
    co_await qCoro(&relay, &QTimer::timeout);
}

} // namespace ScannerDetail
