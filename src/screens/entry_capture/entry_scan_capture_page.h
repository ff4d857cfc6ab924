#pragma once

#include "features/event_capture/bloc/event_capture_bloc.h"
#include "platform/bloc.h"
#include "screens/capture/scan_capture_screen.h"

namespace tavrin {

// "/entryscancapture": a ticket's code held to the camera is verified for the event selected
// on this terminal. The body never changes while a verification runs; each answer opens its
// own dialog, and a valid ticket adds one to the session's ticket counter.
class EntryScanCapturePage : public ScanCaptureScreen {
    Q_OBJECT
  public:
    explicit EntryScanCapturePage(Scope& scope, QWidget* parent = nullptr);

    EventCaptureBloc& bloc() const { return *bloc_; }

  private:
    void submitCode(const QString& code) override;

    Owned<EventCaptureBloc> bloc_;
};

} // namespace tavrin
