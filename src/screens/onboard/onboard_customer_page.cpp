#include "screens/onboard/onboard_customer_page.h"

#include "features/customer/repositories/customer_repository.h"
#include "helpers/phone_number.h"
#include "platform/scope.h"
#include "platform/translation.h"
#include "widgets/form/action_area.h"
#include "widgets/form/form_column.h"
#include "widgets/form/home_button.h"
#include "widgets/form/outlined_field.h"
#include "widgets/phone_field.h"
#include "widgets/snack_bar.h"
#include "widgets/switch.h"
#include "widgets/theme.h"
#include "widgets/top_bar.h"

#include <QLineEdit>

namespace tavrin {

QString OnboardCustomerPage::barTitle() {
    //: Top bar title of the form that registers a new customer in the loyalty program
    return Ui::tr("Onboard Customer");
}

QString OnboardCustomerPage::nameLabel() {
    return Ui::tr("Customer Name");
}

QString OnboardCustomerPage::emailLabel() {
    return Ui::tr("Email (Optional)");
}

QString OnboardCustomerPage::optInTitle() {
    //: Switch on the new customer's form: the customer agrees to receive marketing
    return Ui::tr("Opt-in for Marketing");
}

QString OnboardCustomerPage::requiredFields() {
    return Ui::tr("Enter all required fields!");
}

QString OnboardCustomerPage::onboarded() {
    return Ui::tr("Customer successfully onboarded!");
}

QString OnboardCustomerPage::failed(const QString& message) {
    //: Notice after the backend refused a new customer; %1 is its reason, as it sends it
    return Ui::tr("Error: %1").arg(message);
}

OnboardCustomerPage::OnboardCustomerPage(Scope& scope, QWidget* parent)
    : ScreenFrame(scope, new PlainTopBar(barTitle()), DrawerPage::home, parent),
      bloc_(ownedBy(this, CustomerBloc::create(scope.shared<CustomerRepository>()))) {
    setObjectName(QStringLiteral("onboardCustomerPage"));
    auto* form = new FormColumn;
    form->addSpacing(theme::form.top);

    auto* name = new OutlinedField(nameLabel());
    nameController_ = name->lineEdit();
    nameController_->setObjectName(QStringLiteral("customerNameField"));
    form->add(name, theme::form.fieldGap);

    auto* email = new OutlinedField(emailLabel());
    emailController_ = email->lineEdit();
    emailController_->setObjectName(QStringLiteral("customerEmailField"));
    emailController_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    form->add(email, theme::form.fieldGap);

    phoneController_ = new PhoneNumberField;
    phoneController_->setObjectName(QStringLiteral("customerPhoneField"));
    form->add(phoneController_, theme::form.beforeSwitch);

    optInSwitch_ = new Switch(optInTitle());
    optInSwitch_->setObjectName(QStringLiteral("optInMarketingSwitch"));
    form->add(optInSwitch_, theme::form.fieldGap);

    actions_ = new ActionArea([this] { _submit(); });
    actions_->setObjectName(QStringLiteral("onboardCustomerResultArea"));
    form->add(actions_, theme::form.fieldGap);
    form->add(makeHomeButton(scope));
    setBody(form);

    // Enter walks down the form; in the last field it submits.
    connect(name, &OutlinedField::submitted, emailController_,
            [this] { emailController_->setFocus(Qt::TabFocusReason); });
    connect(email, &OutlinedField::submitted, phoneController_,
            [this] { phoneController_->input()->setFocus(Qt::TabFocusReason); });
    connect(phoneController_, &PhoneNumberField::submitted, this, [this] { _submit(); });
    setFocusProxy(nameController_);

    bloc_->listen(this, [this](const CustomerState& state) { _react(state); });
}

const std::optional<QString>& OnboardCustomerPage::countryCode() const {
    return phoneController_->editedDialCode();
}

bool OnboardCustomerPage::optInMarketing() const {
    return optInSwitch_->isChecked();
}

void OnboardCustomerPage::_submit() {
    // No "Submit" is shown while a save runs, so Enter does nothing then either.
    if (actions_->isBusy()) return;
    const QString name = nameController_->text().trimmed();
    const QString emailText = emailController_->text();
    const std::optional<QString> email =
        emailText.isEmpty() ? std::nullopt : std::optional<QString>(emailText);
    // The country shown at the press, even when it was picked after the last edit.
    const QString phoneNumber =
        composePhoneNumber(phoneController_->country(), phoneController_->number());
    if (phoneNumber.isEmpty() || name.isEmpty()) {
        showSnackBar(this, requiredFields());
        return;
    }
    bloc_->add(SubmitCustomerDetails{name, phoneNumber, email, optInMarketing()});
}

void OnboardCustomerPage::_react(const CustomerState& state) {
    actions_->setBusy(std::holds_alternative<CustomerSubmitting>(state), nameController_);
    if (std::holds_alternative<CustomerSubmittedSuccess>(state)) {
        showSnackBar(this, onboarded());
        emailController_->clear();
        nameController_->clear();
        // Silent, and back on the home country for the next customer.
        phoneController_->reset();
        optInSwitch_->setChecked(false);
    } else if (const auto* failure = std::get_if<CustomerSubmitFailure>(&state)) {
        showSnackBar(this, failed(failure->message));
    }
}

} // namespace tavrin
