#pragma once

#include "platform/clock_timer.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>

#include <chrono>

namespace tavrin {

namespace ScannerDetail {

// Owned by the waiting coroutine, so it outlives every connection that can fire it.
class WaitRelay : public QObject {
    Q_OBJECT
  public:
    void finish() { Q_EMIT finished(); }
  Q_SIGNALS:
    void finished();
};

// Waits until `done()` holds, checking it now and on each `signal` of `sender`, at most
// `timeout` on `*clock` (the steady clock when empty; it outlives the wait), and no longer
// than the first `giveUp` of `sender` (a camera that failed will not start: there is nothing
// left to wait for). Unlike awaiting the sender's signal directly,
// this also resumes when the sender is destroyed meanwhile, so a coroutine never stays
// suspended (and leaked) on a camera that went away. `done` is only called while the sender
// exists.
template <typename Sender, typename Signal, typename GiveUp, typename Predicate>
QCoro::Task<> waitUntilOrGiveUp(Sender* sender, Signal signal, GiveUp giveUp, Predicate done,
                                std::chrono::milliseconds timeout, const ClockTimer::Clock* clock) {
    if (!sender || done()) co_return;
    WaitRelay relay;
    // The clock comes by pointer: g++ 12 mishandles coroutine arguments whose copies own
    // something, as a std::function does.
    ClockTimer timer(*clock, [&relay] { relay.finish(); });
    QObject::connect(sender, signal, &relay, [&relay, &done] {
        if (done()) relay.finish();
    });
    QObject::connect(sender, giveUp, &relay, &WaitRelay::finish);
    QObject::connect(sender, &QObject::destroyed, &relay, &WaitRelay::finish);
    timer.start(timeout);
    // QCoro resumes through a queued connection: the emission is over by then.
    co_await qCoro(&relay, &WaitRelay::finished);
}

// As above, giving up only when the sender goes.
template <typename Sender, typename Signal, typename Predicate>
QCoro::Task<> waitUntil(Sender* sender, Signal signal, Predicate done,
                        std::chrono::milliseconds timeout, const ClockTimer::Clock* clock) {
    return waitUntilOrGiveUp(sender, signal, &QObject::destroyed, std::move(done), timeout, clock);
}

} // namespace ScannerDetail

} // namespace tavrin
