/*
 * Passes camera controls on to a media module camera and turns its reports into Qt signals. A
 * subclass makes that camera with the callbacks from events() and hands it to setCamera(). With no
 * camera, the controls do nothing or answer false, nullopt or an empty string, except start(),
 * which reports a failure.
 */
#include "platform/scanner/camera_source.h"

#include <QTimer>

namespace tavrin {

using tavrin::MediaCamera;

ModuleCameraSource::ModuleCameraSource(QObject* parent) : CameraSource(parent) {}

// The module's camera goes first: it reports nothing once gone.
ModuleCameraSource::~ModuleCameraSource() = default;

// The callbacks hold a bare `this`, so the camera must not outlive this object; setCamera() takes
// ownership of it.
MediaCamera::Events ModuleCameraSource::events() {
    return {[this](bool active) { Q_EMIT activeChanged(active); },
            [this] { Q_EMIT flashChanged(); },
            [this](const QString& reason) { Q_EMIT failed(reason); }};
}

void ModuleCameraSource::setCamera(MediaCamera* camera) {
    camera_.reset(camera);
}

// The sink is not kept: one set before setCamera() never reaches the camera.
void ModuleCameraSource::setVideoSink(QVideoSink* sink) {
    if (camera_) camera_->setVideoSink(sink);
}

void ModuleCameraSource::start() {
    if (camera_) {
        camera_->start();
        return;
    }
    // As a device that cannot open: reported on a later turn, never inside the call.
    QTimer::singleShot(0, this, [this] { Q_EMIT failed(noModuleText()); });
}

void ModuleCameraSource::stop() {
    if (camera_) camera_->stop();
}
bool ModuleCameraSource::isActive() const {
    return camera_ && camera_->isActive();
}
std::optional<bool> ModuleCameraSource::flash() const {
    return camera_ ? camera_->flash() : std::nullopt;
}
void ModuleCameraSource::setFlash(bool on) {
    if (camera_) camera_->setFlash(on);
}
bool ModuleCameraSource::hasFlash() const {
    return camera_ && camera_->hasFlash();
}
bool ModuleCameraSource::flip() {
    return camera_ && camera_->flip();
}
QString ModuleCameraSource::direction() const {
    return camera_ ? camera_->direction() : QString();
}

} // namespace tavrin
