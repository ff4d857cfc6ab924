#include "platform/scanner/preview_renderer.h"

#include "platform/scanner/scanner_overlay.h"

#include <QPainter>

PreviewRenderer::PreviewRenderer(QObject* parent) : QObject(parent), m_worker(new PreviewWorker) {
    m_thread.setObjectName(QString::fromLatin1(kThreadName));
    m_worker->moveToThread(&m_thread);
    connect(m_worker, &PreviewWorker::rendered, this, &PreviewRenderer::onRendered,
            Qt::QueuedConnection);
    m_thread.start();
}

PreviewRenderer::~PreviewRenderer() {
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

void PreviewRenderer::submit(const QVideoFrame& frame, QSize target, QRectF cutOut) {
    if (!frame.isValid() || target.isEmpty()) return;
    Job job{frame, target, cutOut};
    if (m_busy)
        m_pending = std::move(job);
    else
        send(job);
}

void PreviewRenderer::send(const Job& job) {
    m_busy = true;
    QMetaObject::invokeMethod(m_worker, "renderFrame", Qt::QueuedConnection,
                              Q_ARG(QVideoFrame, job.frame), Q_ARG(QSize, job.target),
                              Q_ARG(QRectF, job.cutOut));
}

void PreviewRenderer::onRendered(const QImage& picture, QRectF cutOut) {
    m_busy = false;
    if (m_pending) {
        const Job job = std::move(*m_pending);
        m_pending.reset();
        send(job);
    }
    Q_EMIT ready(picture, cutOut);
}

QImage PreviewWorker::render(const QVideoFrame& frame, QSize target, QRectF cutOut) {
    const QImage image = frame.toImage();
    if (image.isNull() || target.isEmpty()) return {};
    QImage out(target, QImage::Format_RGB32);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(ScannerOverlay::coverRect(image.size(), target), image);
    ScannerOverlay::paint(p, QRectF(QPointF(), target), cutOut);
    return out;
}

void PreviewWorker::renderFrame(const QVideoFrame& frame, QSize target, QRectF cutOut) {
    Q_EMIT rendered(render(frame, target, cutOut), cutOut);
}
