#pragma once

#include "platform/scanner/barcode_decoder.h"
#include "platform/scanner/media_frame.h"
#include "platform/scanner/repeat_filter.h"
#include "platform/scanner/scan_result.h"

#include <QObject>
#include <QThread>

#include <optional>

namespace tavrin {

class DecodeWorker;

// Frames in, reported codes out. Decoding runs on a named worker thread; the GUI thread
// only hands frames over and never waits. While one frame is being decoded, frames that
// arrive are dropped, so the next decode always takes the newest picture and a slow
// decode never builds up a queue. Everything here but the worker runs on the thread that
// owns the pipeline.
class ScanPipeline : public QObject {
    Q_OBJECT
  public:
    // Which frames are read. A small board's core spends most of a frame's budget on reading
    // it: while no code is in view, reading every second frame halves that, and a code coming
    // into view is read one frame later at most (33 ms at 30 frames a second). Once a frame
    // shows a code, every frame is read again until one shows none, so a code held up, and
    // the next one swapped in, are read as quickly as with every frame.
    enum class FrameStep { All, EverySecondWhileNone };
    // `scan-frames=` of the installation: the step of the pipelines made from here on.
    static void setConfiguredFrameStep(FrameStep step);
    static FrameStep configuredFrameStep();

    explicit ScanPipeline(RepeatFilter filter = RepeatFilter{}, QObject* parent = nullptr,
                          FrameStep step = configuredFrameStep());
    // Stops the worker thread and waits for the decode in progress to finish.
    ~ScanPipeline() override;

    // A new frame: decoded unless paused or a decode is running. `area`: the view and its
    // cut-out, so that only the part of the frame under it (and a band around) is read.
    void offer(const MediaFrame& frame, const ScanArea& area = {});

    // While paused, frames are not decoded and a decode already running is not reported.
    void setPaused(bool paused);
    bool isPaused() const { return paused_; }
    bool isBusy() const { return busy_; }

    static constexpr const char* kThreadName = "tavrin-scanner";

  Q_SIGNALS:
    void codeRead(const ScanResult& result);
    // Every finished decode, reported or not; for benchmarks and diagnostics.
    void frameDecoded(bool found);
    // Every finished decode, reported or not: the text of the code it showed, empty when
    // none (whether a code held in view is still there, or has gone).
    void frameRead(const QString& code);

  private:
    void onDecoded(quint64 ticket, const std::optional<ScanResult>& result);

    QThread thread_;
    DecodeWorker* worker_ = nullptr;
    RepeatFilter filter_;
    quint64 ticket_ = 0; // bumped on pause so that decodes started before it are ignored
    bool busy_ = false;
    bool paused_ = false;
    FrameStep step_;
    bool skipNext_ = false; // the last frame read showed no code: the next one is let pass
};

} // namespace tavrin
