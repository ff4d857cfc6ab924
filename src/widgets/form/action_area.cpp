/*
 * Swaps a button and a spinner in one fixed spot by switching between two stacked pages. The page
 * index is the only busy state: the button must be added first and the spinner second, since
 * setBusy() and isBusy() rely on 0 and 1.
 */
#include "widgets/form/action_area.h"

#include "platform/translation.h"
#include "widgets/button.h"
#include "widgets/progress_spinner.h"

#include <QHBoxLayout>

namespace tavrin {

ActionArea::ActionArea(std::function<void()> onSubmit, const QString& label, QWidget* parent)
    : QStackedWidget(parent) {
    button_ = new Button(std::move(onSubmit), label);
    button_->setObjectName(QStringLiteral("submitButton"));
    button_->setAccessibleName(label);
    spinner_ = new ProgressSpinner;
    spinner_->setObjectName(QStringLiteral("captureSpinner"));
    spinner_->setAccessibleName(Ui::tr("Loading"));
    auto* spinnerBox = new QWidget;
    auto* spinnerRow = new QHBoxLayout(spinnerBox);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    spinnerRow->addWidget(spinner_, 0, Qt::AlignCenter);
    addWidget(button_);
    addWidget(spinnerBox);
    // Room for the taller of the two, so switching does not move the rest of the form.
    setFixedHeight(std::max(button_->sizeHint().height(), spinner_->sizeHint().height()));
}

void ActionArea::setBusy(bool busy, QWidget* focusAfter) {
    // Must be read before the switch, because hiding the button takes its focus away.
    const bool hadFocus = button_->hasFocus();
    setCurrentIndex(busy ? 1 : 0);
    if (busy && hadFocus && focusAfter) focusAfter->setFocus();
}

} // namespace tavrin
