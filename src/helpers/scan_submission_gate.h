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
// through again while its result is pending, nor after it until it has left the view (or
// another code has been submitted) and `kQuietAfterResult` has passed; any other code goes
// through at once (the next customer, the next guest at the door).
//
// Leaving the view is seen on the frames the camera delivers (`frameRead`), never on the
// clock alone: a camera that takes seconds to start again after a load shows no frames
// meanwhile, and a code still held in front of it must not count a second time.
class ScanSubmissionGate {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kQuietAfterResult{3000};
    // Decoded frames without the code for this long: it has left the view. One frame is
    // not enough, as a decoder misses a code now and then (blur, glare, a dark first frame).
    static constexpr std::chrono::milliseconds kAbsence{1000};
    // Frames further apart than this (a camera starting or paused) begin the absence again.
    static constexpr std::chrono::milliseconds kFrameGap{500};

    explicit ScanSubmissionGate(Clock clock = {});

    // The code to submit for this read, or nullopt when it is not to be submitted.
    std::optional<QString> admit(const QString& read);
    // The oldest submission still pending has its result (the holder answers in order of
    // submission on one screen; if two answers cross, only the quiet time shifts a little).
    void resultArrived();
    // Every decoded frame: the code it showed, empty when none.
    void frameRead(const QString& code);

    bool isPending(const QString& code) const { return pending_.contains(code); }

  private:
    // A code whose result has come, held back until it has been away and quiet.
    struct Held {
        std::chrono::steady_clock::time_point resultAt;
        std::chrono::steady_clock::time_point lastFrame;
        std::optional<std::chrono::steady_clock::time_point> absentSince;
        bool away = false;
    };

    std::chrono::steady_clock::time_point now() const;

    Clock clock_;
    QList<QString> pending_;
    QHash<QString, Held> held_;
};

} // namespace tavrin
