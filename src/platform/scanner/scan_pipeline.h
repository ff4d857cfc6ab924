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
    explicit ScanPipeline(RepeatFilter filter = RepeatFilter{}, QObject* parent = nullptr);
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
};

} // namespace tavrin
