#include "platform/scanner/repeat_filter.h"

RepeatFilter::RepeatFilter(Clock clock, std::chrono::milliseconds absence)
    : m_clock(clock ? std::move(clock) : Clock(&std::chrono::steady_clock::now)),
      m_absence(absence) {}

bool RepeatFilter::accept(const std::optional<QString>& code) {
    if (!code) return false;
    const auto now = m_clock();
    if (m_lastReported == code) {
        // Last sighting, not last report: a code that never leaves is never repeated.
        const bool cameBack = now - m_lastSeen >= m_absence;
        m_lastSeen = now;
        return cameBack;
    }
    m_lastReported = code;
    m_lastSeen = now;
    return true;
}

void RepeatFilter::reset() {
    m_lastReported.reset();
}
