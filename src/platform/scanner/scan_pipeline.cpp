#include "platform/scanner/scan_pipeline.h"

#include "platform/scanner/decode_worker.h"

#include <QVideoSink>

ScanPipeline::ScanPipeline(RepeatFilter filter, QObject* parent)
    : QObject(parent), m_worker(new DecodeWorker), m_filter(std::move(filter)) {
    qRegisterMetaType<ScanResult>();
    qRegisterMetaType<std::optional<ScanResult>>();
    m_thread.setObjectName(QString::fromLatin1(kThreadName));
    m_worker->moveToThread(&m_thread);
    // Queued: the result is handled on this object's thread, and never after this object
    // is gone (the connection dies with it).
    connect(m_worker, &DecodeWorker::decoded, this, &ScanPipeline::onDecoded, Qt::QueuedConnection);
    m_thread.start();
}

ScanPipeline::~ScanPipeline() {
    if (m_sink) disconnect(m_sink, nullptr, this, nullptr);
    m_thread.quit();
    m_thread.wait();
    // The thread has ended, so nothing runs in the worker any more; deleting it also
    // drops the frames still queued for it.
    delete m_worker;
}

void ScanPipeline::watch(QVideoSink* sink) {
    if (m_sink) disconnect(m_sink, nullptr, this, nullptr);
    m_sink = sink;
    if (sink) connect(sink, &QVideoSink::videoFrameChanged, this, &ScanPipeline::offer);
}

void ScanPipeline::offer(const QVideoFrame& frame) {
    if (m_paused || m_busy || !frame.isValid()) return;
    m_busy = true;
    QMetaObject::invokeMethod(m_worker, "decode", Qt::QueuedConnection, Q_ARG(QVideoFrame, frame),
                              Q_ARG(quint64, m_ticket));
}

void ScanPipeline::setPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    if (paused) ++m_ticket;
}

void ScanPipeline::onDecoded(quint64 ticket, const std::optional<ScanResult>& result) {
    m_busy = false;
    if (ticket != m_ticket || m_paused) return;
    Q_EMIT frameDecoded(result.has_value());
    if (!m_filter.accept(result ? std::optional<QString>(result->text) : std::nullopt)) return;
    Q_EMIT codeRead(*result);
}
