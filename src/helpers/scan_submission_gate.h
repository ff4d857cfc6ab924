#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace tavrin {

// Turns codes read by a camera into submissions: one per code, however long it stays in
// front of the lens. A read is trimmed and dropped when blank; the same code is not let
// through again while its result is pending, nor for `kQuietAfterResult` after it; any
// other code goes through at once (the next customer, the next guest at the door).
class ScanSubmissionGate {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kQuietAfterResult{3000};

    explicit ScanSubmissionGate(Clock clock = {});

    // The code to submit for this read, or nullopt when it is not to be submitted.
    std::optional<QString> admit(const QString& read);
    // The oldest submission still pending has its result (the holder answers in order of
    // submission on one screen; if two answers cross, only the quiet time shifts a little).
    void resultArrived();

    bool isPending(const QString& code) const { return pending_.contains(code); }

  private:
    std::chrono::steady_clock::time_point now() const;

    Clock clock_;
    QList<QString> pending_;
    QHash<QString, std::chrono::steady_clock::time_point> answered_;
};

} // namespace tavrin
