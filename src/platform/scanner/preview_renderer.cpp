#include "platform/scanner/preview_renderer.h"

#include "platform/media_module_api.h"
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
    thread_.quit();
    thread_.wait();
    delete worker_;
}

void PreviewRenderer::submit(const MediaFrame& frame, QSize target, QRectF cutOut, QColor corners) {
    if (!frame.isValid() || target.isEmpty()) return;
    Job job{frame, target, cutOut, std::move(corners)};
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
    const QImage image = media ? media->frameToImage(frame) : QImage();
    if (image.isNull() || target.isEmpty()) return {};
    QImage out(target, QImage::Format_RGB32);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(ScannerOverlay::coverRect(image.size(), target), image);
    ScannerOverlay::Style style;
    style.corners = corners;
    ScannerOverlay::paint(p, QRectF(QPointF(), target), cutOut, style);
    return out;
}

void PreviewWorker::renderFrame(const MediaFrame& frame, QSize target, QRectF cutOut,
                                QColor corners) {
    Q_EMIT rendered(render(frame, target, cutOut, corners), cutOut);
}

} // namespace tavrin
