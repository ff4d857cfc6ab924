#include "platform/scanner/scan_pipeline.h"

#include "platform/scanner/decode_worker.h"

namespace tavrin {

namespace {
// Set once at start, before any scan screen, on the GUI thread.
ScanPipeline::FrameStep configuredStep = ScanPipeline::FrameStep::All;
} // namespace

void ScanPipeline::setConfiguredFrameStep(FrameStep step) {
    configuredStep = step;
}
ScanPipeline::FrameStep ScanPipeline::configuredFrameStep() {
    return configuredStep;
}

ScanPipeline::ScanPipeline(RepeatFilter filter, QObject* parent, FrameStep step)
    : QObject(parent), worker_(new DecodeWorker), filter_(std::move(filter)), step_(step) {
    qRegisterMetaType<ScanResult>();
    qRegisterMetaType<std::optional<ScanResult>>();
    thread_.setObjectName(QString::fromLatin1(kThreadName));
    worker_->moveToThread(&thread_);
    // Queued: the result is handled on this object's thread, and never after this object
    // is gone (the connection dies with it).
    connect(worker_, &DecodeWorker::decoded, this, &ScanPipeline::onDecoded, Qt::QueuedConnection);
    thread_.start();
}

ScanPipeline::~ScanPipeline() {
    thread_.quit();
    thread_.wait();
    // The thread has ended, so nothing runs in the worker any more; deleting it also
    // drops the frames still queued for it.
    delete worker_;
}

void ScanPipeline::offer(const MediaFrame& frame, const ScanArea& area) {
    if (paused_ || busy_ || !frame.isValid()) return;
    if (skipNext_) {
        skipNext_ = false;
        return;
    }
    busy_ = true;
    QMetaObject::invokeMethod(
        worker_,
        [worker = worker_, frame, area, ticket = ticket_] { worker->decode(frame, area, ticket); },
        Qt::QueuedConnection);
}

void ScanPipeline::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // A scan resumed reads its first frame at once.
    skipNext_ = false;
    if (paused) ++ticket_;
}

void ScanPipeline::onDecoded(quint64 ticket, const std::optional<ScanResult>& result) {
    busy_ = false;
    if (ticket != ticket_ || paused_) return;
    skipNext_ = step_ == FrameStep::EverySecondWhileNone && !result;
    Q_EMIT frameDecoded(result.has_value());
    Q_EMIT frameRead(result ? result->text : QString());
    if (!filter_.accept(result ? std::optional<QString>(result->text) : std::nullopt)) return;
    Q_EMIT codeRead(*result);
}

} // namespace tavrin
