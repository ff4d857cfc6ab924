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
    : CameraSource(parent), m_camera(camera), m_session(std::make_unique<QMediaCaptureSession>()) {
    m_camera->setParent(this);
    m_session->setCamera(m_camera);
    connect(m_camera, &QCamera::activeChanged, this, &CameraSource::activeChanged);
    connect(m_camera, &QCamera::torchModeChanged, this, &CameraSource::flashChanged);
    connect(m_camera, &QCamera::errorOccurred, this,
            [this](QCamera::Error error, const QString& text) {
                if (error != QCamera::NoError) Q_EMIT failed(text);
            });
}

QtCameraSource::~QtCameraSource() {
    // Stop delivering before the sink's owner goes away.
    m_camera->stop();
    m_session->setVideoSink(nullptr);
}

void QtCameraSource::setVideoSink(QVideoSink* sink) {
    m_session->setVideoSink(sink);
}
void QtCameraSource::start() {
    m_camera->start();
}
void QtCameraSource::stop() {
    m_camera->stop();
}
bool QtCameraSource::isActive() const {
    return m_camera->isActive();
}

std::optional<bool> QtCameraSource::flash() const {
    if (!m_camera->isActive()) return std::nullopt;
    return m_camera->torchMode() == QCamera::TorchOn;
}

void QtCameraSource::setFlash(bool on) {
    const auto mode = on ? QCamera::TorchOn : QCamera::TorchOff;
    if (m_camera->isTorchModeSupported(mode)) m_camera->setTorchMode(mode);
}

bool QtCameraSource::flip() {
    const auto current = m_camera->cameraDevice().position();
    if (current == QCameraDevice::UnspecifiedPosition) return false;
    const auto wanted =
        current == QCameraDevice::FrontFace ? QCameraDevice::BackFace : QCameraDevice::FrontFace;
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        if (device.position() == wanted) {
            m_camera->setCameraDevice(device);
            m_camera->start();
            return true;
        }
    }
    return false;
}

QString QtCameraSource::direction() const {
    const QCameraDevice device = m_camera->cameraDevice();
    switch (device.position()) {
    case QCameraDevice::FrontFace:
        return QStringLiteral("front");
    case QCameraDevice::BackFace:
        return QStringLiteral("back");
    default:
        return device.description();
    }
}
