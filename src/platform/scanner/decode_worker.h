#pragma once

#include "platform/scanner/barcode_decoder.h"
#include "platform/scanner/media_frame.h"
#include "platform/scanner/scan_result.h"

#include <QObject>
#include <QRect>

#include <chrono>
#include <optional>
#include <vector>

namespace tavrin {

struct PixelView;

// Decides how hard to look at each frame and remembers what it saw, so that a frame like
// the last one is not read again. Not thread-safe: one per worker.
class FrameReader {
  public:
    using Clock = std::chrono::steady_clock;
    // A quick read finds codes held in the cut-out; at most this often, and on the first
    // frame, a frame where it found nothing is read thoroughly as well (a linear code away
    // from the middle, or a hard one), so no code is missed for longer than this.
    static constexpr std::chrono::milliseconds kThoroughEvery{500};

    struct Outcome {
        std::optional<ScanResult> result;
        bool reused = false;   // the frame showed the same pixels as the last: not read again
        bool thorough = false; // a thorough read was made
    };

    Outcome read(const MediaFrame& frame, const ScanArea& area, Clock::time_point now);
    Outcome read(const PixelView& view, const DecodeRegion& region, Clock::time_point now);

  private:
    bool sameAsLast(const PixelView& view, const DecodeRegion& region);

    std::vector<uchar> samples_, previous_;
    DecodeRegion lastRegion_;
    std::optional<ScanResult> lastResult_;
    bool haveLast_ = false;
    std::optional<Clock::time_point> lastThorough_;
};

// Lives on the scanner thread; decodes the frames handed to it one at a time.
class DecodeWorker : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    void decode(const MediaFrame& frame, const ScanArea& area, quint64 ticket);

  Q_SIGNALS:
    void decoded(quint64 ticket, std::optional<ScanResult> result);

  private:
    FrameReader reader_;
};

} // namespace tavrin
