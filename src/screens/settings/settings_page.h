#pragma once

#include "widgets/screen_frame.h"

namespace tavrin {

class Scope;
class ProgramEventSelection;

// "/settings": the screen where the terminal's loyalty program and event are chosen. Framed
// with the bar title and drawer page "Settings"; the white body is the selection area. Like
// every framed screen it leaves for the sign-in when the session logs out.
class SettingsPage : public ScreenFrame {
    Q_OBJECT
  public:
    explicit SettingsPage(Scope& scope, QWidget* parent = nullptr);

    ProgramEventSelection& selection() const { return *selection_; }

  private:
    ProgramEventSelection* selection_;
};

} // namespace tavrin
