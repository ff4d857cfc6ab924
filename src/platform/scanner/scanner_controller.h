#pragma once

#include "platform/clock_timer.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace tavrin {

class CameraSource;
class ScannerView;

// The handle through which a scan screen drives a running scanner view: flash, camera
// direction, pause and resume. The view hands one over when its camera runs and takes it
// back (deletes it) when the camera fails or the view goes away; hold it in a QPointer.
// Each operation completes once the camera has answered, or after a short grace time, so
// a screen can redraw its labels after `co_await`.
class ScannerController : public QObject {
    Q_OBJECT
  public:
    using Clock = ClockTimer::Clock;

    // The clock the grace times of the operations started from now on run on; empty: the
    // steady clock. Tests set one and pass the time on it instead of waiting.
    static void useClock(Clock clock);

    // True or false once the camera has said; nullopt while it is not known.
    std::optional<bool> flashState() const;
    // "front", "back" or the device's own word; nullopt while not known.
    std::optional<QString> cameraDirection() const;
    bool isPaused() const;

    QCoro::Task<> toggleFlash();
    // To the next camera, also from one that failed; over once it runs or fails too.
    QCoro::Task<> flipCamera();
    QCoro::Task<> pause();
    QCoro::Task<> resume();

  Q_SIGNALS:
    // The camera started, stopped, failed or its flash changed: the labels may read anew.
    void changed();

  private:
    friend class ScannerView;
    ScannerController(ScannerView* view, CameraSource* camera);

    QPointer<ScannerView> view_;
    QPointer<CameraSource> camera_;
};

} // namespace tavrin
