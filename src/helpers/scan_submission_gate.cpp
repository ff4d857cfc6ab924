#include "helpers/scan_submission_gate.h"

namespace tavrin {

ScanSubmissionGate::ScanSubmissionGate(Clock clock) : clock_(std::move(clock)) {}

std::chrono::steady_clock::time_point ScanSubmissionGate::now() const {
    return clock_ ? clock_() : std::chrono::steady_clock::now();
}

std::optional<QString> ScanSubmissionGate::admit(const QString& read) {
    const QString code = read.trimmed();
    if (code.isEmpty() || pending_.contains(code)) return std::nullopt;
    const auto t = now();
    // Answers older than the quiet time are forgotten: the table stays small all day.
    answered_.removeIf([t](const auto& entry) { return t - entry.value() >= kQuietAfterResult; });
    if (answered_.contains(code)) return std::nullopt;
    pending_.append(code);
    return code;
}

void ScanSubmissionGate::resultArrived() {
    if (pending_.isEmpty()) return;
    answered_.insert(pending_.takeFirst(), now());
}

} // namespace tavrin
