#include "platform/scanner/scanner_view.h"

#include "platform/scanner/camera_choice.h"
#include "platform/scanner/camera_source.h"
#include "platform/scanner/preview_renderer.h"
#include "platform/scanner/scan_pipeline.h"
#include "platform/scanner/scanner_controller.h"
#include "platform/translation.h"

#include <QPaintEvent>
#include <QPainter>

namespace tavrin {

ScannerView::ScannerView(QWidget* parent)
    : ScannerView(CameraChoice::create(), RepeatFilter{}, parent) {}

ScannerView::ScannerView(std::unique_ptr<CameraSource> camera, RepeatFilter filter, QWidget* parent)
    : QWidget(parent), frameInbox_(std::make_unique<QObject>()),
      pipeline_(std::make_unique<ScanPipeline>(std::move(filter))),
      preview_(std::make_unique<PreviewRenderer>()), camera_(std::move(camera)) {
    setObjectName(QStringLiteral("scannerView"));
    setAccessibleName(Ui::tr("QR scanner"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 160);

    // Without the media module there is no sink: no frames, and the camera fails when started.
    if (const auto* media = tavrin::mediaModule())
        sink_ = media->createSink(this, frameInbox_.get(),
                                  [this](const MediaFrame& frame) { onFrame(frame); });
    connect(pipeline_.get(), &ScanPipeline::codeRead, this, &ScannerView::codeScanned);
    connect(pipeline_.get(), &ScanPipeline::frameDecoded, this, &ScannerView::frameDecoded);
    connect(pipeline_.get(), &ScanPipeline::frameRead, this, &ScannerView::frameRead);
    connect(preview_.get(), &PreviewRenderer::ready, this,
            [this](const QImage& picture, QRectF cutOut) {
                if (!frame_.isValid()) return; // the camera failed meanwhile
                picture_ = picture;
                pictureCutOut_ = cutOut;
                update();
            });

    if (camera_) {
        connect(camera_.get(), &CameraSource::activeChanged, this, &ScannerView::onCameraActive);
        connect(camera_.get(), &CameraSource::failed, this, &ScannerView::onCameraFailed);
        camera_->setVideoSink(sink_);
        camera_->start();
    }
}

ScannerView::~ScannerView() {
    // Order matters: first no more frames from the camera, then the worker thread joined
    // (the pipeline's destructor), and only then the sink and this widget go away.
    if (camera_) {
        disconnect(camera_.get(), nullptr, this, nullptr);
        camera_->stop();
        camera_->setVideoSink(nullptr);
    }
    dropController();
    // The sink stays until the widget's children go, but reports to nobody from here on.
    frameInbox_.reset();
    pipeline_.reset();
    preview_.reset();
    camera_.reset();
}

void ScannerView::pause() {
    if (paused_) return;
    paused_ = true;
    pipeline_->setPaused(true);
    if (camera_) camera_->stop();
}

void ScannerView::resume() {
    if (!paused_) return;
    paused_ = false;
    pipeline_->setPaused(false);
    if (camera_ && !cameraFailed_) camera_->start();
}

int ScannerView::cutOutSide() const {
    return ScannerOverlay::cutOutSide(window()->size());
}

QRectF ScannerView::cutOutRect() const {
    return ScannerOverlay::cutOutRect(size(), cutOutSide());
}

QString ScannerView::noCameraText() {
    return Ui::tr("No camera found");
}

QString ScannerView::cameraFailedText() {
    return Ui::tr("Camera unavailable");
}

QString ScannerView::cameraFailedText(const QString& reason) {
    return Ui::tr("Camera unavailable: %1").arg(reason);
}

QString ScannerView::startingText() {
    return Ui::tr("Starting camera…");
}

QString ScannerView::placeholderText() const {
    if (frame_.isValid()) return {};
    if (cameraFailed_) return failure_.isEmpty() ? cameraFailedText() : cameraFailedText(failure_);
    return camera_ && camera_->hasDevice() ? startingText() : noCameraText();
}

void ScannerView::onFrame(const MediaFrame& frame) {
    // A paused view keeps its last picture, as a paused camera would.
    if (paused_ || !frame.isValid()) return;
    pipeline_->offer(frame, ScanArea{QSizeF(size()), cutOutRect()});
    const bool first = !frame_.isValid();
    frame_ = frame;
    renderPreview();
    if (first) update(); // the placeholder goes
}

void ScannerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (frame_.isValid()) renderPreview();
}

void ScannerView::renderPreview() {
    preview_->submit(frame_, size(), cutOutRect(), palette().color(QPalette::Highlight));
}

void ScannerView::onCameraActive(bool active) {
    if (active) cameraFailed_ = false;
    // A camera plugged in after none, or after the last one failed.
    if (active) handOverController();
    update();
}

void ScannerView::handOverController() {
    if (controller_) return;
    controller_ = new ScannerController(this, camera_.get());
    Q_EMIT controllerReady(controller_);
}

void ScannerView::onCameraFailed(const QString& reason) {
    cameraFailed_ = true;
    // Only the first line: a device's message can run long, the placeholder is small.
    failure_ = reason.section(QLatin1Char('\n'), 0, 0).left(200);
    frame_ = MediaFrame();
    picture_ = QImage();
    // Where the camera button can still lead somewhere (another camera, or this one tried
    // again), the controller stays, or comes for a camera that failed before it ever ran;
    // otherwise nothing is left to drive until a camera runs again.
    if (camera_ && camera_->canFlipAfterFailure())
        handOverController();
    else
        dropController();
    // A failed camera is not held paused: the next camera to come, or the one the button
    // leads to, runs.
    if (paused_) {
        paused_ = false;
        pipeline_->setPaused(false);
    }
    update();
}

void ScannerView::dropController() {
    if (!controller_) return;
    Q_EMIT controllerLost();
    // Not deleteLater: a screen holding it by QPointer sees it gone at once.
    delete std::exchange(controller_, nullptr);
}

void ScannerView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Follow the window's size for the cut-out rule even when this view keeps its own.
    if (watchedWindow_ != window()) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        if (watchedWindow_ != this) watchedWindow_->installEventFilter(this);
    }
}

bool ScannerView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == watchedWindow_) {
        if (frame_.isValid()) renderPreview();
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
    if (!picture_.isNull() && picture_.size() == size() && pictureCutOut_ == cutOut) {
        painter.drawImage(0, 0, picture_);
        return;
    }
    painter.fillRect(area, QColor(0x12, 0x12, 0x12));
    if (!picture_.isNull())
        painter.drawImage(ScannerOverlay::coverRect(picture_.size(), area.size()), picture_,
                          picture_.rect());
    if (picture_.isNull() || picture_.size() != size()) {
        ScannerOverlay::Style style;
        style.corners = palette().color(QPalette::Highlight);
        ScannerOverlay::paint(painter, area, cutOut, style);
    }

    const QString text = placeholderText();
    if (!text.isEmpty()) {
        painter.setPen(QColor(0xE0, 0xE0, 0xE0));
        painter.drawText(area.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, text);
    }
}

} // namespace tavrin
