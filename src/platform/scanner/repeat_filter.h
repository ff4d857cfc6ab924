#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace tavrin {

// Decides which reads are reported: a code is reported when it differs from the last one
// reported, or when that same code comes back after it has been out of view for at least
// `absence`. A code held in front of the camera is therefore reported once.
class RepeatFilter {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kDefaultAbsence{2000};

    explicit RepeatFilter(Clock clock = {}, std::chrono::milliseconds absence = kDefaultAbsence);

    // One decoded frame: the code it showed, or none. True when the code is to be reported.
    bool accept(const std::optional<QString>& code);

    void reset();

  private:
    Clock clock_;
    std::chrono::milliseconds absence_;
    std::optional<QString> lastReported_;
    std::chrono::steady_clock::time_point lastSeen_{};
};

} // namespace tavrin
