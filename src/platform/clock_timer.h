#pragma once

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace tavrin {

// A single shot after a duration measured on a clock: the steady clock (a precise QTimer, and
// nothing more) unless a test sets a clock of its own, the same kind of clock the repeat filter
// and the scan screens take. On such a clock the time left is read from it, looked at again
// whenever the clock is moved (clockMoved) and when the time left would have passed in real
// time, so a test passes a notice's four seconds in a moment and a clock that stands still
// never ends a wait. Owned by its parent, or by the scope that holds it; GUI thread only.
class ClockTimer : public QObject {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Clock = std::function<TimePoint()>;

    ClockTimer(Clock clock, std::function<void()> onTimeout, QObject* parent = nullptr)
        : QObject(parent), clock_(std::move(clock)), onTimeout_(std::move(onTimeout)) {
        timer_.setSingleShot(true);
        // A coarse timer may end a 4 s wait up to 200 ms early: the time is the waiter's.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        if (clock_) onSetClocks().push_back(this);
    }
    ~ClockTimer() override { std::erase(onSetClocks(), this); }
    ClockTimer(const ClockTimer&) = delete;
    ClockTimer& operator=(const ClockTimer&) = delete;

    void start(std::chrono::milliseconds duration) {
        if (clock_) deadline_ = clock_() + duration;
        timer_.start(duration);
    }
    void stop() { timer_.stop(); }
    bool isActive() const { return timer_.isActive(); }

    // A test moved a clock it set: the timers on one look at it again on the next turn.
    static void clockMoved() {
        for (ClockTimer* t : onSetClocks())
            if (t->timer_.isActive()) t->timer_.start(t->left());
    }
    // The timers alive on a clock a test set: none left means every wait on one is over.
    static int countOnSetClocks() { return int(onSetClocks().size()); }

  private:
    static std::vector<ClockTimer*>& onSetClocks() {
        static std::vector<ClockTimer*> timers;
        return timers;
    }

    std::chrono::milliseconds left() const {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - clock_());
        return std::max(left, std::chrono::milliseconds(0));
    }

    void look() {
        if (clock_ && clock_() < deadline_) {
            timer_.start(left());
            return;
        }
        onTimeout_();
    }

    Clock clock_;
    std::function<void()> onTimeout_;
    QTimer timer_;
    TimePoint deadline_;
};

// The clock a test set, through its `useClock`, for the code of `Owner`; empty for the steady
// clock. One for each owner, for the run.
template <typename Owner> ClockTimer::Clock& clockSetFor() {
    static ClockTimer::Clock clock;
    return clock;
}

} // namespace tavrin
