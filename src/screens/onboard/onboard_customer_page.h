#pragma once

#include "features/customer/bloc/customer_bloc.h"
#include "platform/bloc.h"
#include "widgets/screen_frame.h"

#include <optional>

class QLineEdit;

namespace tavrin {

class ActionArea;
class PhoneNumberField;
class Switch;

// "/onboardcustomer": the staff member registers a new customer into the selected program:
// name, e-mail (optional), phone number and the marketing consent. The screen owns its
// CustomerBloc; the outcome is told in a notice at the bottom of the window, and a success
// empties the form for the next customer (the phone field back on the home country).
class OnboardCustomerPage : public ScreenFrame {
    Q_OBJECT
  public:
    static QString barTitle();
    static QString nameLabel();
    static QString emailLabel();
    static QString optInTitle();
    // The notices at the bottom of the window: a blank name or phone number, a success, and a
    // refusal with the backend's `message`.
    static QString requiredFields();
    static QString onboarded();
    static QString failed(const QString& message);

    explicit OnboardCustomerPage(Scope& scope, QWidget* parent = nullptr);

    QLineEdit* nameController() const { return nameController_; }
    QLineEdit* emailController() const { return emailController_; }
    PhoneNumberField* phoneField() const { return phoneController_; }
    Switch* optInSwitch() const { return optInSwitch_; }
    bool optInMarketing() const;
    // The dial code of the last edit of the number ("+27"), absent before the first one. Not
    // what is sent: that takes the country the field shows at the press.
    const std::optional<QString>& countryCode() const;
    CustomerBloc& bloc() const { return *bloc_; }

  private:
    // "Submit" (and Enter in the phone number): what is sent is fixed at the press.
    void _submit();
    void _react(const CustomerState& state);

    Owned<CustomerBloc> bloc_;
    QLineEdit* nameController_;
    QLineEdit* emailController_;
    PhoneNumberField* phoneController_;
    Switch* optInSwitch_;
    ActionArea* actions_;
};

} // namespace tavrin
