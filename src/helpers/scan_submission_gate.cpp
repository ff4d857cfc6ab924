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
    const auto released = [t](const Held& h) {
        return h.away && t - h.resultAt >= kQuietAfterResult;
    };
    // Codes that are free again are forgotten: the table stays small all day.
    held_.removeIf([&](const auto& entry) { return released(entry.value()); });
    if (held_.contains(code)) return std::nullopt;
    // The person has chosen another code: the ones before it count again after their quiet
    // time, even if they never left the view (two cards on the counter).
    for (Held& h : held_)
        h.away = true;
    pending_.append(code);
    return code;
}

void ScanSubmissionGate::resultArrived() {
    if (pending_.isEmpty()) return;
    const auto t = now();
    held_.insert(pending_.takeFirst(), Held{t, t, std::nullopt, false});
}

void ScanSubmissionGate::frameRead(const QString& read) {
    if (held_.isEmpty()) return;
    const QString code = read.trimmed();
    const auto t = now();
    for (auto it = held_.begin(); it != held_.end(); ++it) {
        Held& h = it.value();
        if (it.key() == code) {
            h.absentSince.reset();
        } else {
            if (!h.absentSince || t - h.lastFrame > kFrameGap) h.absentSince = t;
            if (t - *h.absentSince >= kAbsence) h.away = true;
        }
        h.lastFrame = t;
    }
}

} // namespace tavrin
