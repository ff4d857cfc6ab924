#pragma once

#include "helpers/scan_submission_gate.h"
#include "platform/scanner/scanner_controller.h"
#include "widgets/screen_frame.h"

#include <QPointer>

class QStackedLayout;
class QVBoxLayout;

namespace tavrin {

class ScannerView;
struct ScanResult;

class ProgressSpinner;
class ScannerPanel;

// The one shape of both camera scan screens: the scanner view in four fifths of the height
// the fixed items leave, the control panel in the last fifth, the black "Home" button; and
// the way from a read code to one submission (`ScanSubmissionGate`). A screen derives from
// it, owns its holder, submits in `submitCode` and tells `resultArrived` for every result.
//
// Scanning goes on while a result dialog is open: a different code read meanwhile is
// submitted at once and its dialog opens above the first, so no read is lost; the same code
// is held back by the gate, so a code left in front of the camera loads or counts once.
class ScanCaptureScreen : public ScreenFrame {
    Q_OBJECT
  public:
    // The top bar's title of both scan screens.
    static QString barTitle();
    using Clock = ScanSubmissionGate::Clock;

    // The clock that scan screens opened from now on measure their quiet and absence times
    // with (the gate's and the view's repeat filter's); empty for the steady clock. Tests
    // move time by hand instead of sitting out seconds.
    static void useClock(Clock clock);

    ~ScanCaptureScreen() override;

    // The running scanner view; nullptr while the screen shows only its spinner.
    ScannerView* scannerView() const { return view_; }
    // The handle the current view handed over; nullptr before that, and without a camera.
    ScannerController* scannerController() const { return scannerController_; }
    ScannerPanel* panel() const { return panel_; }
    bool isShowingSpinner() const;

  protected:
    ScanCaptureScreen(Scope& scope, const DrawerPage& pageName, QWidget* parent = nullptr);

    virtual void submitCode(const QString& code) = 0;
    void resultArrived() { gate_.resultArrived(); }
    // Only the spinner while loading; afterwards a new scanner view (with a new controller).
    void setLoading(bool loading);

  private:
    void createView();
    void onCodeScanned(const ScanResult& result);

    ScanSubmissionGate gate_;
    QStackedLayout* stack_;
    QWidget* scanBody_;
    QVBoxLayout* viewSlot_;
    ProgressSpinner* spinner_;
    ScannerPanel* panel_;
    ScannerView* view_ = nullptr;
    QPointer<ScannerController> scannerController_;
};

} // namespace tavrin
