#pragma once

#include "features/stamp_capture/bloc/stamp_capture_bloc.h"
#include "platform/bloc.h"
#include "widgets/screen_frame.h"

#include <optional>

namespace tavrin {

class ActionArea;
class PhoneNumberField;

// "/phonecapture": the staff member identifies a customer by phone number (country picked in
// the field, the home country first) and loads one point. The twin of the card screen: its own
// StampCaptureBloc, "Submit" or a spinner, and the shared reaction to a result.
class PhoneCapturePage : public ScreenFrame {
    Q_OBJECT
  public:
    static QString prompt();

    explicit PhoneCapturePage(Scope& scope, QWidget* parent = nullptr);

    // The dial code of the last edit of the number ("+27"), absent before the first one. Not
    // what is sent: that takes the country the field shows at the press.
    const std::optional<QString>& countryCode() const;
    PhoneNumberField* phoneField() const { return phoneController_; }
    StampCaptureBloc& bloc() const { return *bloc_; }

  private:
    // "Submit" and Enter in the number: composePhoneNumber for the shown country (dial digits
    // + national significant number), unless blank or a load is running.
    void _submit();

    Owned<StampCaptureBloc> bloc_;
    PhoneNumberField* phoneController_;
    ActionArea* actions_;
};

} // namespace tavrin
