#include "screens/capture/phone_capture_page.h"

#include "features/stamp_capture/repositories/stamp_capture_repository.h"
#include "helpers/phone_number.h"
#include "platform/scope.h"
#include "platform/translation.h"
#include "screens/capture/point_capture_reaction.h"
#include "widgets/button.h"
#include "widgets/country_picker.h"
#include "widgets/form/action_area.h"
#include "widgets/form/form_column.h"
#include "widgets/form/home_button.h"
#include "widgets/phone_field.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QLineEdit>

namespace tavrin {

QString PhoneCapturePage::prompt() {
    return Ui::tr("Please enter customer phone number:");
}

PhoneCapturePage::PhoneCapturePage(Scope& scope, QWidget* parent)
    //: Top bar title of the screen where a phone number is typed to load a stamp
    : ScreenFrame(scope, Ui::tr("Capture Phone Number"), DrawerPage::phoneCapture, parent),
      bloc_(ownedBy(this, StampCaptureBloc::create(scope.shared<StampCaptureRepository>()))) {
    setObjectName(QStringLiteral("phoneCapturePage"));
    auto* form = new FormColumn;
    form->addPrompt(prompt())->setObjectName(QStringLiteral("phoneCapturePrompt"));

    phoneController_ = new PhoneNumberField;
    form->add(phoneController_, theme::form.fieldGap);

    actions_ = new ActionArea([this] { _submit(); });
    actions_->setObjectName(QStringLiteral("phoneCaptureResultArea"));
    form->add(actions_, theme::form.fieldGap);
    form->add(makeHomeButton(scope));
    setBody(form);

    connect(phoneController_, &PhoneNumberField::submitted, this, [this] { _submit(); });
    setFocusProxy(phoneController_);

    bloc_->listen(this, [this](const StampCaptureState& state) {
        actions_->setBusy(std::holds_alternative<LoadingPhoneCaptureState>(state),
                          phoneController_->input());
        // The next customer's number is read for the home country again, whatever country
        // this one's number chose.
        reactToPointCapture(this, this->scope(), state, [this] { phoneController_->reset(); });
    });
}

const std::optional<QString>& PhoneCapturePage::countryCode() const {
    return phoneController_->editedDialCode();
}

void PhoneCapturePage::_submit() {
    // No "Submit" is shown while loading, so Enter does nothing then either.
    if (actions_->isBusy()) return;
    // The country shown at the press, even when it was picked after the last edit.
    const QString phoneNumber =
        composePhoneNumber(phoneController_->country(), phoneController_->number());
    if (phoneNumber.isEmpty()) return;
    bloc_->add(SubmitPhoneCaptureEvent{phoneNumber, 1});
}

} // namespace tavrin
