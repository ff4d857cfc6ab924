#include "platform/scanner/scanner_controller.h"

#include "platform/scanner/camera_source.h"
#include "platform/scanner/scanner_view.h"
#include "platform/scanner/signal_wait.h"

namespace tavrin {

using namespace std::chrono_literals;
using ScannerDetail::waitUntil;
using ScannerDetail::waitUntilOrGiveUp;

namespace {
constexpr auto kFlashGrace = 1s;
constexpr auto kCameraGrace = 5s;
} // namespace

void ScannerController::useClock(Clock clock) {
    clockSetFor<ScannerController>() = std::move(clock);
}

ScannerController::ScannerController(ScannerView* view, CameraSource* camera)
    : QObject(view), view_(view), camera_(camera) {
    if (!camera) return;
    connect(camera, &CameraSource::activeChanged, this, &ScannerController::changed);
    connect(camera, &CameraSource::flashChanged, this, &ScannerController::changed);
    connect(camera, &CameraSource::failed, this, &ScannerController::changed);
}

std::optional<bool> ScannerController::flashState() const {
    return camera_ ? camera_->flash() : std::nullopt;
}

std::optional<QString> ScannerController::cameraDirection() const {
    if (!camera_) return std::nullopt;
    return camera_->direction();
}

bool ScannerController::isPaused() const {
    return view_ && view_->isPaused();
}

// The view, and this controller with it, may be gone when a wait resumes: nothing here
// touches `this` after a suspension. The predicates capture plain pointers (waitUntil
// calls them only while the camera exists); g++ 12 mishandles coroutine arguments whose
// copies own something, such as a lambda holding a QPointer.
QCoro::Task<> ScannerController::toggleFlash() {
    QPointer<CameraSource> camera = camera_;
    // Without a torch there is nothing to wait for: the state stays as it was.
    if (!camera || !camera->hasFlash()) co_return;
    const auto state = camera->flash();
    if (!state) co_return;
    const bool wanted = !*state;
    camera->setFlash(wanted);
    if (CameraSource* c = camera.get())
        co_await waitUntil(
            c, &CameraSource::flashChanged, [c, wanted] { return c->flash() == wanted; },
            kFlashGrace, &clockSetFor<ScannerController>());
}

QCoro::Task<> ScannerController::flipCamera() {
    QPointer<CameraSource> camera = camera_;
    if (!camera || !camera->flip()) co_return;
    if (CameraSource* c = camera.get())
        co_await waitUntilOrGiveUp(
            c, &CameraSource::activeChanged, &CameraSource::failed, [c] { return c->isActive(); },
            kCameraGrace, &clockSetFor<ScannerController>());
}

QCoro::Task<> ScannerController::pause() {
    QPointer<ScannerView> view = view_;
    QPointer<CameraSource> camera = camera_;
    if (!view) co_return;
    view->pause();
    if (CameraSource* c = camera.get())
        co_await waitUntil(
            c, &CameraSource::activeChanged, [c] { return !c->isActive(); }, kCameraGrace,
            &clockSetFor<ScannerController>());
}

QCoro::Task<> ScannerController::resume() {
    QPointer<ScannerView> view = view_;
    QPointer<CameraSource> camera = camera_;
    if (!view) co_return;
    view->resume();
    if (CameraSource* c = camera.get())
        co_await waitUntil(
            c, &CameraSource::activeChanged, [c] { return c->isActive(); }, kCameraGrace,
            &clockSetFor<ScannerController>());
}

} // namespace tavrin
