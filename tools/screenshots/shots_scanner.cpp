// The scanner view on its own: over a camera picture with a printed code, its cut-out large
// and small as the window's height allows, and without a camera.
#include "screenshots.h"

#include "platform/scanner/camera_choice.h"
#include "platform/scanner/scanner_view.h"
#include "support/barcode_frames.h"
#include "support/scanner_window.h"

#include <QScopeGuard>
#include <QTest>
#include <QVideoSink>

namespace tavrin::shots {
namespace {

// The view above a strip, as a scan screen has its buttons below it, in a window of `size`;
// the picture is a camera frame with a printed card number where the cut-out looks.
QImage withCode(QSize size) {
    test::ScannerWindow shown(size);
    ScannerView* view = shown.view;
    (void)QTest::qWaitForWindowExposed(&shown.top);
    view->videoSink()->setVideoFrame(BarcodeFrames::toVideoFrame(BarcodeFrames::composeFrame(
        BarcodeFrames::renderCode(ZXing::BarcodeFormat::QRCode, "4000123412341234", 5),
        {QPointF(640, 360), 0, 0, 5})));
    (void)QTest::qWaitFor([view] { return view->hasPicture(); }, 10000);
    return grabWindow(shown.top);
}

TAVRIN_SHOT("scanner_view", [] { return withCode({1024, 768}); });
TAVRIN_SHOT("scanner_view_small", [] { return withCode({1024, 380}); });

TAVRIN_SHOT("scanner_view_no_camera", [] {
    CameraChoice::useNone();
    const auto restore = qScopeGuard([] { CameraChoice::useSystem(); });
    ScannerView view;
    view.resize(640, 480);
    view.show();
    (void)QTest::qWaitForWindowExposed(&view);
    (void)QTest::qWaitFor(
        [&view] { return view.placeholderText() == ScannerView::noCameraText(); });
    return grabWindow(view);
});

} // namespace
} // namespace tavrin::shots
