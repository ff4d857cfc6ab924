#include "platform/scanner/scanner_view.h"

#include "platform/scanner/camera_source.h"
#include "platform/scanner/preview_renderer.h"
#include "platform/scanner/scan_pipeline.h"
#include "platform/scanner/scanner_controller.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVideoSink>

ScannerView::ScannerView(QWidget* parent)
    : ScannerView(QtCameraSource::createDefault(), RepeatFilter{}, parent) {}

ScannerView::ScannerView(std::unique_ptr<CameraSource> camera, RepeatFilter filter, QWidget* parent)
    : QWidget(parent), m_sink(new QVideoSink(this)),
      m_pipeline(std::make_unique<ScanPipeline>(std::move(filter))),
      m_preview(std::make_unique<PreviewRenderer>()), m_camera(std::move(camera)) {
    setObjectName(QStringLiteral("scannerView"));
    setAccessibleName(tr("QR scanner"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 160);

    m_pipeline->watch(m_sink);
    connect(m_pipeline.get(), &ScanPipeline::codeRead, this, &ScannerView::codeScanned);
    connect(m_pipeline.get(), &ScanPipeline::frameDecoded, this, &ScannerView::frameDecoded);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &ScannerView::onFrame);
    connect(m_preview.get(), &PreviewRenderer::ready, this,
            [this](const QImage& picture, QRectF cutOut) {
                if (!m_frame.isValid()) return; // the camera failed meanwhile
                m_picture = picture;
                m_pictureCutOut = cutOut;
                update();
            });

    if (m_camera) {
        connect(m_camera.get(), &CameraSource::activeChanged, this, &ScannerView::onCameraActive);
        connect(m_camera.get(), &CameraSource::failed, this, &ScannerView::onCameraFailed);
        m_camera->setVideoSink(m_sink);
        m_camera->start();
    }
}

ScannerView::~ScannerView() {
    // Order matters: first no more frames from the camera, then the worker thread joined
    // (the pipeline's destructor), and only then the sink and this widget go away.
    if (m_camera) {
        disconnect(m_camera.get(), nullptr, this, nullptr);
        m_camera->stop();
        m_camera->setVideoSink(nullptr);
    }
    dropController();
    disconnect(m_sink, nullptr, this, nullptr);
    m_pipeline.reset();
    m_preview.reset();
    m_camera.reset();
}

void ScannerView::pause() {
    if (m_paused) return;
    m_paused = true;
    m_pipeline->setPaused(true);
    if (m_camera) m_camera->stop();
}

void ScannerView::resume() {
    if (!m_paused) return;
    m_paused = false;
    m_pipeline->setPaused(false);
    if (m_camera && !m_cameraFailed) m_camera->start();
}

void ScannerView::setRuleArea(QWidget* area) {
    if (m_ruleArea) m_ruleArea->removeEventFilter(this);
    m_ruleArea = area;
    if (area) area->installEventFilter(this);
    update();
}

QSize ScannerView::ruleAreaSize() const {
    if (m_ruleArea) return m_ruleArea->size();
    return window()->size();
}

int ScannerView::cutOutSide() const {
    return ScannerOverlay::cutOutSide(ruleAreaSize());
}

QRectF ScannerView::cutOutRect() const {
    return ScannerOverlay::cutOutRect(size(), cutOutSide());
}

QString ScannerView::placeholderText() const {
    if (m_frame.isValid()) return {};
    if (m_cameraFailed) return kCameraFailedText;
    return m_camera ? kStartingText : kNoCameraText;
}

void ScannerView::onFrame(const QVideoFrame& frame) {
    // A paused view keeps its last picture, as a paused camera would.
    if (m_paused || !frame.isValid()) return;
    const bool first = !m_frame.isValid();
    m_frame = frame;
    renderPreview();
    if (first) update(); // the placeholder goes
}

void ScannerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_frame.isValid()) renderPreview();
}

void ScannerView::renderPreview() {
    m_preview->submit(m_frame, size(), cutOutRect());
}

void ScannerView::onCameraActive(bool active) {
    if (active && !m_controller) {
        m_cameraFailed = false;
        m_controller = new ScannerController(this, m_camera.get());
        Q_EMIT controllerReady(m_controller);
    }
    update();
}

void ScannerView::onCameraFailed() {
    m_cameraFailed = true;
    m_frame = QVideoFrame();
    m_picture = QImage();
    dropController();
    update();
}

void ScannerView::dropController() {
    if (!m_controller) return;
    Q_EMIT controllerLost();
    // Not deleteLater: a screen holding it by QPointer sees it gone at once.
    delete std::exchange(m_controller, nullptr);
}

void ScannerView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Follow the window's size for the cut-out rule even when this view keeps its own.
    if (m_watchedWindow != window()) {
        if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        if (m_watchedWindow != this) m_watchedWindow->installEventFilter(this);
    }
}

bool ScannerView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && (watched == m_ruleArea || watched == m_watchedWindow)) {
        if (m_frame.isValid()) renderPreview();
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void ScannerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = rect();
    const QRectF cutOut = cutOutRect();
    // The usual case: the picture was rendered, mask included, off this thread at this
    // size, and painting is one blit. After a resize it is scaled here until the next one.
    if (!m_picture.isNull() && m_picture.size() == size() && m_pictureCutOut == cutOut) {
        painter.drawImage(0, 0, m_picture);
        return;
    }
    painter.fillRect(area, QColor(0x12, 0x12, 0x12));
    if (!m_picture.isNull())
        painter.drawImage(ScannerOverlay::coverRect(m_picture.size(), area.size()), m_picture,
                          m_picture.rect());
    if (m_picture.isNull() || m_picture.size() != size())
        ScannerOverlay::paint(painter, area, cutOut);

    const QString text = placeholderText();
    if (!text.isEmpty()) {
        painter.setPen(QColor(0xE0, 0xE0, 0xE0));
        painter.drawText(area.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, text);
    }
}
