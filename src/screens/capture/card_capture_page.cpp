#include "screens/capture/card_capture_page.h"

#include "features/stamp_capture/repositories/stamp_capture_repository.h"
#include "platform/scanner_keyboard.h"
#include "platform/scope.h"
#include "platform/translation.h"
#include "screens/capture/point_capture_reaction.h"
#include "widgets/button.h"
#include "widgets/form/action_area.h"
#include "widgets/form/form_column.h"
#include "widgets/form/home_button.h"
#include "widgets/form/outlined_field.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QLineEdit>

namespace tavrin {

QString CardCapturePage::prompt() {
    return Ui::tr("Please enter customer card number:");
}

QString CardCapturePage::fieldLabel() {
    //: Label of the field for a loyalty card's number
    return Ui::tr("Card Number");
}

QString CardCapturePage::invalidCard() {
    return Ui::tr("Please enter a valid 16-digit card number");
}

CardCapturePage::CardCapturePage(Scope& scope, QWidget* parent)
    //: Top bar title of the screen where a card number is typed to load a stamp
    : ScreenFrame(scope, Ui::tr("Capture Card Number"), DrawerPage::cardCapture, parent),
      bloc_(ownedBy(this, StampCaptureBloc::create(scope.shared<StampCaptureRepository>()))) {
    setObjectName(QStringLiteral("cardCapturePage"));
    auto* form = new FormColumn;
    form->addPrompt(prompt())->setObjectName(QStringLiteral("cardCapturePrompt"));

    auto* field = new OutlinedField(fieldLabel());
    cardController_ = field->lineEdit();
    cardController_->setObjectName(QStringLiteral("cardNumberField"));
    ScannerKeyboard::markScanInput(cardController_);
    // A hint for on-screen keyboards only: typed characters are not filtered.
    cardController_->setInputMethodHints(Qt::ImhPreferNumbers);
    form->add(field, theme::form.beforeLine);
    errorText_ = form->addValidationLine(invalidCard());
    errorText_->setObjectName(QStringLiteral("cardNumberError"));

    actions_ = new ActionArea([this] { _submit(); });
    actions_->setObjectName(QStringLiteral("cardCaptureResultArea"));
    form->add(actions_, theme::form.fieldGap);
    form->add(makeHomeButton(scope));
    setBody(form);

    // A scanner types the number and Enter: the same as "Submit".
    connect(field, &OutlinedField::submitted, this, [this] { _submit(); });
    // textEdited, not textChanged: clearing the field after a load is not a user edit.
    connect(cardController_, &QLineEdit::textEdited, this, [this] { _validateCard(); });
    setFocusProxy(cardController_);

    bloc_->listen(this, [this](const StampCaptureState& state) {
        actions_->setBusy(std::holds_alternative<LoadingCardCaptureState>(state), cardController_);
        reactToPointCapture(this, this->scope(), state, [this] { cardController_->clear(); });
    });
    errorText_->setVisible(!isCardValid_);
}

void CardCapturePage::_validateCard() {
    isCardValid_ = cardController_->text().trimmed().size() == kCardLength;
    errorText_->setVisible(!isCardValid_);
}

void CardCapturePage::_submit() {
    // No "Submit" is shown while loading, so Enter does nothing then either.
    if (actions_->isBusy()) return;
    const QString cardNumber = cardController_->text().trimmed();
    if (cardNumber.isEmpty()) return;
    bloc_->add(SubmitCardCaptureEvent{cardNumber, 1});
}

} // namespace tavrin
