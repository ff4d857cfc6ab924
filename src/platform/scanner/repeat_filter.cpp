#include "platform/scanner/repeat_filter.h"

namespace tavrin {

RepeatFilter::RepeatFilter(Clock clock, std::chrono::milliseconds absence)
    : clock_(clock ? std::move(clock) : Clock(&std::chrono::steady_clock::now)), absence_(absence) {
}

bool RepeatFilter::accept(const std::optional<QString>& code) {
    if (!code) return false;
    const auto now = clock_();
    if (lastReported_ == code) {
        // Last sighting, not last report: a code that never leaves is never repeated.
        const bool cameBack = now - lastSeen_ >= absence_;
        lastSeen_ = now;
        return cameBack;
    }
    lastReported_ = code;
    lastSeen_ = now;
    return true;
}

void RepeatFilter::reset() {
    lastReported_.reset();
}

} // namespace tavrin
