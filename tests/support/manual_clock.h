#pragma once

#include "platform/clock_timer.h"

#include <chrono>
#include <functional>
#include <memory>

namespace tavrin::test {

// A steady clock that moves only when the test says so, for code that measures quiet and
// absence times or waits on a ClockTimer: the test passes seconds in a moment instead of
// waiting for them. A wait it ends is over on the next turn of the event loop.
class ManualClock {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    void advance(std::chrono::milliseconds by) {
        *now_ += by;
        ClockTimer::clockMoved();
    }
    TimePoint now() const { return *now_; }
    // The clock as a function; it shares the time with this object and may outlive it.
    std::function<TimePoint()> function() const {
        return [now = now_] { return *now; };
    }

  private:
    std::shared_ptr<TimePoint> now_ = std::make_shared<TimePoint>(std::chrono::steady_clock::now());
};

// A ManualClock that is, while it lives, the clock of the code whose `useClock` is `use`
// (`ClockFor<&SnackBar::useClock>`), which goes back to the steady clock after it.
template <auto use> class ClockFor : public ManualClock {
  public:
    ClockFor() { use(function()); }
    ~ClockFor() { use({}); }
    ClockFor(const ClockFor&) = delete;
    ClockFor& operator=(const ClockFor&) = delete;
};

} // namespace tavrin::test
