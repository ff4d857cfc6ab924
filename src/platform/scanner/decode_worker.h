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

// What a region shows, coarsely: for each cell of kCell x kCell pixels, the sum of a grid
// of its pixels (its brightness) and of the differences between grid neighbours (its
// detail: a code coming into focus changes that while its brightness stays). A camera's
// noise moves both a little from frame to frame; a hand, a card, a phone or a code moves
// them a lot in many cells.
class SceneCells {
  public:
    static constexpr int kCell = 8;
    // A cell has changed when its brightness sum moves by more than kBrightnessChange (20
    // grey levels on average over its 16 samples) or its detail by more than
    // kDetailChange: past what +-20 grey levels of noise moves them by (between frames of
    // a still scene, no cell's brightness and at most one cell's detail went that far in
    // forty pairs). The scene has changed when kChangedCells cells have. So few, because
    // one ticket swiped for the next on a phone held still changes only the cells where
    // their modules differ, and one differing module of a small code moves one cell's
    // detail.
    static constexpr int kBrightnessChange = 20 * 16;
    static constexpr int kDetailChange = 450;
    static constexpr int kChangedCells = 4;

    void measure(const PixelView& view);
    // Whether `other` (measured on a region of the same size) shows the same scene.
    bool sameSceneAs(const SceneCells& other) const;
    bool isEmpty() const { return brightness_.empty(); }

  private:
    int columns_ = 0, rows_ = 0;
    std::vector<int> brightness_, detail_;
};

// Decides how hard to look at each frame and remembers what it saw, so that a frame of the
// same scene as the last one read is not read again. Not thread-safe: one per worker.
class FrameReader {
  public:
    using Clock = std::chrono::steady_clock;
    // A quick read finds codes held in the cut-out; at most this often, and on the first
    // frame, a frame where it found nothing is read thoroughly as well (a linear code away
    // from the middle, or a hard one), so no code is missed for longer than this. Frames
    // of a still scene are read only so (thoroughly), as long as they show no code.
    static constexpr std::chrono::milliseconds kThoroughEvery{500};

    struct Outcome {
        std::optional<ScanResult> result;
        bool reused = false;   // the frame showed the scene last read: not read quickly again
        bool thorough = false; // a thorough read was made
    };

    Outcome read(const MediaFrame& frame, const ScanArea& area, Clock::time_point now);
    Outcome read(const PixelView& view, const DecodeRegion& region, Clock::time_point now);

  private:
    SceneCells scene_, lastRead_;
    DecodeRegion lastRegion_;
    std::optional<ScanResult> lastResult_;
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
