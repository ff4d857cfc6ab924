#pragma once

#include "features/stamp_capture/bloc/stamp_capture_bloc.h"
#include "platform/bloc.h"
#include "screens/capture/scan_capture_screen.h"

namespace tavrin {

// "/scancapture": a customer's card code held to the camera loads one point. While the load
// runs only a spinner shows (the camera is off); after it a new scanner view starts, with
// the goal or error dialog above it.
class ScanCapturePage : public ScanCaptureScreen {
    Q_OBJECT
  public:
    explicit ScanCapturePage(Scope& scope, QWidget* parent = nullptr);

    StampCaptureBloc& bloc() const { return *bloc_; }

  private:
    void submitCode(const QString& code) override;

    Owned<StampCaptureBloc> bloc_;
};

} // namespace tavrin
