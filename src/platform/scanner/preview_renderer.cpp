/*
 * Keeps at most one render running on a second thread and one more waiting, and brings each result
 * back to the renderer's own thread. A submitted frame is sent at once or parked; the worker's
 * queued signal then clears the busy flag, sends the parked job and passes the picture on. Flag
 * and slot have no lock, so frames must be submitted on the renderer's thread.
 */
#include "platform/scanner/preview_renderer.h"

#include "platform/media_module_api.h"
#include "platform/scanner/preview_picture.h"
#include "platform/scanner/scanner_overlay.h"

#include <QPainter>

namespace tavrin {

PreviewRenderer::PreviewRenderer(QObject* parent) : QObject(parent), worker_(new PreviewWorker) {
    thread_.setObjectName(QString::fromLatin1(kThreadName));
    worker_->moveToThread(&thread_);
    connect(worker_, &PreviewWorker::rendered, this, &PreviewRenderer::onRendered,
            Qt::QueuedConnection);
    thread_.start();
}

PreviewRenderer::~PreviewRenderer() {
    // The wait comes before the delete so that no render is still running in the worker; jobs
    // queued for it go with it.
    thread_.quit();
    thread_.wait();
    delete worker_;
}

void PreviewRenderer::submit(const MediaFrame& frame, QSize target, QRectF cutOut, QColor corners) {
    if (!frame.isValid() || target.isEmpty()) return;
    Job job{frame, target, cutOut, std::move(corners)};
    // With A rendering, B is parked and C then overwrites it, so B is never rendered.
    if (busy_)
        pending_ = std::move(job);
    else
        send(job);
}

void PreviewRenderer::send(const Job& job) {
    busy_ = true;
    QMetaObject::invokeMethod(
        worker_,
        [worker = worker_, job] {
            worker->renderFrame(job.frame, job.target, job.cutOut, job.corners);
        },
        Qt::QueuedConnection);
}

void PreviewRenderer::onRendered(const QImage& picture, QRectF cutOut) {
    busy_ = false;
    if (pending_) {
        const Job job = std::move(*pending_);
        pending_.reset();
        send(job);
    }
    Q_EMIT ready(picture, cutOut);
}

QImage PreviewWorker::render(const MediaFrame& frame, QSize target, QRectF cutOut, QColor corners) {
    const auto* media = tavrin::mediaModule();
    if (!media || target.isEmpty()) return {};
    ScannerOverlay::Style style;
    style.corners = corners;
    // The camera formats: each shown pixel converted once from the frame, mask included.
    // A buffer the view has let go of is filled again rather than a new one faulted in.
    QImage* out = nullptr;
    for (QImage& b : buffers_)
        if (!out && b.size() == target && b.isDetached()) out = &b;
    for (QImage& b : buffers_)
        if (!out && (b.isNull() || b.isDetached())) out = &b;
    // All three are still held elsewhere: the render then makes a new image here and leaves the
    // holders' pixels alone.
    if (!out) out = &buffers_[0];
    bool made = false;
    if (media->withPlanes(frame, [&](const FramePlanes& planes) {
            made = PreviewPicture::render(planes, target, cutOut, style.mask, *out);
        })) {
        if (!made) return {};
        QPainter p(out);
        ScannerOverlay::paintCutOutCorners(p, cutOut, style);
        // Ended before the return because a QImage copied under an active painter is copied in
        // full instead of sharing its pixels.
        p.end();
        return *out;
    }
    // Anything else through Qt's own conversion, then scaled and masked.
    const QImage image = media->frameToImage(frame);
    if (image.isNull()) return {};
    QImage picture(target, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(ScannerOverlay::coverRect(image.size(), target), image);
    ScannerOverlay::paint(p, QRectF(QPointF(), target), cutOut, style);
    return picture;
}

void PreviewWorker::renderFrame(const MediaFrame& frame, QSize target, QRectF cutOut,
                                QColor corners) {
    // Sent even for a null picture: this signal is what clears busy_, and without it later frames
    // would stay parked.
    Q_EMIT rendered(render(frame, target, cutOut, corners), cutOut);
}

} // namespace tavrin
