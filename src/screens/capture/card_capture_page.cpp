#include "screens/capture/card_capture_page.h"

#include "app_scope.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "features/stamp_capture/repositories/stamp_capture_repository.h"
#include "helpers/modal_utils.h"
#include "router.h"
#include "widgets/button.h"
#include "widgets/progress_spinner.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {
constexpr int kColumnMaxWidth = 640;
}

CardCapturePage::CardCapturePage(AppScope& scope, QWidget* parent)
    : ScreenFrame(scope, QStringLiteral("Capture Card Number"), QStringLiteral("CardCapture"),
                  parent),
      bloc_(std::make_shared<StampCaptureBloc>(scope.shared<StampCaptureRepository>())) {
    setObjectName(QStringLiteral("cardCapturePage"));

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("cardCaptureColumn"));
    column->setMaximumWidth(kColumnMaxWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(0);

    auto* prompt = new QLabel(kPrompt);
    prompt->setObjectName(QStringLiteral("cardCapturePrompt"));
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setWordWrap(true);
    prompt->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600; color: #212121;"));
    layout->addWidget(prompt);
    layout->addSpacing(20);

    auto* fieldLabel = new QLabel(kFieldLabel);
    fieldLabel->setObjectName(QStringLiteral("cardNumberLabel"));
    fieldLabel->setStyleSheet(QStringLiteral("font-size: 13px; color: #5F6B7A;"));
    layout->addWidget(fieldLabel);
    layout->addSpacing(6);

    cardController_ = new QLineEdit;
    cardController_->setObjectName(QStringLiteral("cardNumberField"));
    cardController_->setAccessibleName(kFieldLabel);
    cardController_->setPlaceholderText(kFieldLabel);
    // A hint for on-screen keyboards only: typed characters are not filtered.
    cardController_->setInputMethodHints(Qt::ImhPreferNumbers);
    cardController_->setMinimumHeight(48);
    cardController_->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; color: black; font-size: 15px; padding: 0 14px;"
        " border: 1px solid #9E9E9E; border-radius: 6px; }"
        "QLineEdit:focus { border: 2px solid #0AB39C; padding: 0 13px; }"));
    fieldLabel->setBuddy(cardController_);
    layout->addWidget(cardController_);
    layout->addSpacing(6);

    errorText_ = new QLabel(kInvalidCard);
    errorText_->setObjectName(QStringLiteral("cardNumberError"));
    errorText_->setAccessibleName(kInvalidCard);
    errorText_->setStyleSheet(QStringLiteral("font-size: 12px; color: #D32F2F;"));
    layout->addWidget(errorText_);
    layout->addSpacing(24);

    resultArea_ = new QStackedWidget;
    resultArea_->setObjectName(QStringLiteral("cardCaptureResultArea"));
    submit_ = new Button([this] { _submit(); }, QStringLiteral("Submit"));
    submit_->setObjectName(QStringLiteral("submitButton"));
    submit_->setAccessibleName(QStringLiteral("Submit"));
    spinner_ = new ProgressSpinner;
    spinner_->setObjectName(QStringLiteral("captureSpinner"));
    spinner_->setAccessibleName(QStringLiteral("Loading"));
    auto* spinnerBox = new QWidget;
    auto* spinnerRow = new QHBoxLayout(spinnerBox);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    spinnerRow->addWidget(spinner_, 0, Qt::AlignCenter);
    resultArea_->addWidget(submit_);
    resultArea_->addWidget(spinnerBox);
    resultArea_->setFixedHeight(
        std::max(submit_->sizeHint().height(), spinner_->sizeHint().height()));
    layout->addWidget(resultArea_);
    layout->addSpacing(16);

    ButtonStyle homeStyle;
    homeStyle.color = Qt::black;
    home_ = new Button([&scope] { scope.router().replaceWith(QStringLiteral("/home")); },
                       QStringLiteral("Home"), homeStyle);
    home_->setObjectName(QStringLiteral("homeButton"));
    home_->setAccessibleName(QStringLiteral("Home"));
    layout->addWidget(home_);

    // Centred, scrolling when the window is too small.
    auto* centre = new QWidget;
    auto* rows = new QVBoxLayout(centre);
    rows->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(column);
    rows->addLayout(row);
    rows->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("cardCaptureScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, #cardCaptureCentre { background: transparent; }"));
    centre->setObjectName(QStringLiteral("cardCaptureCentre"));
    scroll->setWidget(centre);
    setBody(scroll);

    // A scanner types the number and Enter: the same as "Submit".
    connect(cardController_, &QLineEdit::returnPressed, this, [this] { _submit(); });
    // textEdited, not textChanged: clearing the field after a load is not a user edit.
    connect(cardController_, &QLineEdit::textEdited, this, [this] { _validateCard(); });

    setFocusProxy(cardController_);
    bloc_->listen(this, [this](const StampCaptureState& state) {
        _buildResultArea(state);
        _onState(state);
    });
    _buildResultArea(bloc_->state());
    errorText_->setVisible(!isCardValid_);
}

CardCapturePage::~CardCapturePage() {
    // A load still in flight finishes on the backend; its result is dropped.
    bloc_->close();
}

void CardCapturePage::_validateCard() {
    isCardValid_ = cardController_->text().trimmed().size() == kCardLength;
    errorText_->setVisible(!isCardValid_);
}

void CardCapturePage::_submit() {
    // No "Submit" is shown while loading, so Enter does nothing then either.
    if (std::holds_alternative<LoadingCardCaptureState>(bloc_->state())) return;
    const QString cardNumber = cardController_->text().trimmed();
    if (cardNumber.isEmpty()) return;
    bloc_->add(SubmitCardCaptureEvent{cardNumber, 1});
}

void CardCapturePage::_buildResultArea(const StampCaptureState& state) {
    const bool loading = std::holds_alternative<LoadingCardCaptureState>(state);
    const bool hadFocus = submit_->hasFocus();
    resultArea_->setCurrentIndex(loading ? 1 : 0);
    if (hadFocus && loading) cardController_->setFocus();
}

void CardCapturePage::_onState(const StampCaptureState& state) {
    if (const auto* success = std::get_if<SuccessCardCaptureState>(&state)) {
        const LoadLoyaltyResponse& r = success->response;
        if (r.goalAchieved)
            showGoalReachedDialog(this, r.balanceScore, r.programGoal);
        else
            showGoalProgressDialog(this, r.balanceScore, r.programGoal);
        scope().get<SessionBloc>().add(SetStampCountEvent{1});
        cardController_->clear();
    } else if (const auto* error = std::get_if<ErrorCardCaptureState>(&state)) {
        showErrorDialog(this, error->message);
    }
}

} // namespace tavrin
