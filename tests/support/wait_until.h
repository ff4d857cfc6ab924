#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace tavrin::test {

// Runs what is already due: posted events, zero timers, and the deletions asked for with
// deleteLater (which a loop turned from a test function would otherwise keep for later).
inline void runPending() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Turns the event loop until `done()` holds, and false if `timeoutMs` passes first. It
// sleeps only inside the loop's own wait for the next event, so it ends on the event that
// makes `done()` true, where QTest::qWaitFor sleeps 10 ms at a time and QTRY_* 50 ms. For
// conditions that change on this thread's events (a signal, a reply, a posted call).
template <typename Predicate> bool waitUntil(Predicate done, int timeoutMs = 10000) {
    if (done()) return true;
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    // Wakes the loop's wait when the time is up, should nothing else.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace tavrin::test
