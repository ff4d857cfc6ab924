#pragma once

#include "platform/scanner/scanner_view.h"
#include "screens/capture/scan_capture_screen.h"
#include "support/manual_clock.h"

#include <QPointer>
#include <QTest>

#include <chrono>

namespace tavrin::test {

// The clock of the scan screens opened while it lives (their gate's quiet time and their
// view's repeat filter): time passes there only when the test moves it.
using ScanScreensClock = ClockFor<&ScanCaptureScreen::useClock>;

// Lets `duration` pass on `clock` while the screen's camera goes on delivering frames, one
// step a frame. The step stays under the frame gap and the repeat filter's absence, so a
// code held in front of the camera stays in view the whole time, as it would in real time.
inline bool passWhileInView(ScanCaptureScreen& screen, ManualClock& clock,
                            std::chrono::milliseconds duration) {
    constexpr std::chrono::milliseconds step{400};
    for (std::chrono::milliseconds passed{0}; passed < duration;) {
        // A load shows only the spinner for a while; its new view goes on.
        if (!QTest::qWaitFor([&screen] { return screen.scannerView() != nullptr; })) return false;
        QPointer<ScannerView> view = screen.scannerView();
        int frames = 0;
        const auto counting =
            QObject::connect(view, &ScannerView::frameRead, [&frames] { ++frames; });
        const bool read = QTest::qWaitFor([&] { return frames > 0 || !view; }, 5000);
        QObject::disconnect(counting);
        if (!read) return false;
        if (frames > 0) {
            clock.advance(step);
            passed += step;
        }
    }
    return true;
}

} // namespace tavrin::test
