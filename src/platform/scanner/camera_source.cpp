#include "platform/scanner/camera_source.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>

std::unique_ptr<QtCameraSource> QtCameraSource::createDefault(QObject* parent) {
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) return nullptr;
    return std::unique_ptr<QtCameraSource>(new QtCameraSource(new QCamera(device), parent));
}

QtCameraSource::QtCameraSource(QCamera* camera, QObject* parent)
    : CameraSource(parent), camera_(camera), session_(std::make_unique<QMediaCaptureSession>()) {
    camera_->setParent(this);
    session_->setCamera(camera_);
    connect(camera_, &QCamera::activeChanged, this, &CameraSource::activeChanged);
    connect(camera_, &QCamera::torchModeChanged, this, &CameraSource::flashChanged);
    connect(camera_, &QCamera::errorOccurred, this,
            [this](QCamera::Error error, const QString& text) {
                if (error != QCamera::NoError) Q_EMIT failed(text);
            });
}

QtCameraSource::~QtCameraSource() {
    // Stop delivering before the sink's owner goes away.
    camera_->stop();
    session_->setVideoSink(nullptr);
}

void QtCameraSource::setVideoSink(QVideoSink* sink) {
    session_->setVideoSink(sink);
}
void QtCameraSource::start() {
    camera_->start();
}
void QtCameraSource::stop() {
    camera_->stop();
}
bool QtCameraSource::isActive() const {
    return camera_->isActive();
}

std::optional<bool> QtCameraSource::flash() const {
    if (!camera_->isActive()) return std::nullopt;
    return camera_->torchMode() == QCamera::TorchOn;
}

void QtCameraSource::setFlash(bool on) {
    const auto mode = on ? QCamera::TorchOn : QCamera::TorchOff;
    if (camera_->isTorchModeSupported(mode)) camera_->setTorchMode(mode);
}

bool QtCameraSource::hasFlash() const {
    return camera_->isTorchModeSupported(QCamera::TorchOn);
}

bool QtCameraSource::flip() {
    const auto current = camera_->cameraDevice().position();
    if (current == QCameraDevice::UnspecifiedPosition) return false;
    const auto wanted =
        current == QCameraDevice::FrontFace ? QCameraDevice::BackFace : QCameraDevice::FrontFace;
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        if (device.position() == wanted) {
            camera_->setCameraDevice(device);
            camera_->start();
            return true;
        }
    }
    return false;
}

QString QtCameraSource::direction() const {
    const QCameraDevice device = camera_->cameraDevice();
    switch (device.position()) {
    case QCameraDevice::FrontFace:
        return QStringLiteral("front");
    case QCameraDevice::BackFace:
        return QStringLiteral("back");
    default:
        return device.description();
    }
}
