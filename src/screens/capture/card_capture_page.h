#pragma once

#include "features/stamp_capture/bloc/stamp_capture_bloc.h"
#include "platform/bloc.h"
#include "widgets/screen_frame.h"

class QLabel;
class QLineEdit;

namespace tavrin {

class ActionArea;

// "/cardcapture": the staff member types (or scans) a customer's card number and loads one
// point onto it. The screen owns its StampCaptureBloc, draws "Submit" or a spinner from its
// states, and reacts to a result as every loyalty capture screen does.
class CardCapturePage : public ScreenFrame {
    Q_OBJECT
  public:
    static QString prompt();
    static QString fieldLabel();
    static QString invalidCard();
    static constexpr int kCardLength = 16;

    explicit CardCapturePage(Scope& scope, QWidget* parent = nullptr);

    bool isCardValid() const { return isCardValid_; }
    StampCaptureBloc& bloc() const { return *bloc_; }

  private:
    // Re-checks the length after an edit by the user (not after the screen clears the field).
    void _validateCard();
    // "Submit" and Enter in the field: the trimmed number, unless blank or a load is running.
    void _submit();

    Owned<StampCaptureBloc> bloc_;
    bool isCardValid_ = false;
    QLineEdit* cardController_;
    QLabel* errorText_;
    ActionArea* actions_;
};

} // namespace tavrin
