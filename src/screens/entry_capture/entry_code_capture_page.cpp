#include "screens/entry_capture/entry_code_capture_page.h"

#include "features/event_capture/repositories/event_capture_repository.h"
#include "platform/overlay/overlay_host.h"
#include "platform/scanner_keyboard.h"
#include "platform/scope.h"
#include "platform/translation.h"
#include "screens/entry_capture/ticket_verdict_reaction.h"
#include "widgets/button.h"
#include "widgets/form/action_area.h"
#include "widgets/form/form_column.h"
#include "widgets/form/home_button.h"
#include "widgets/form/outlined_field.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace tavrin {

QString EntryCodeCapturePage::fieldLabel() {
    //: Label of the field for a ticket's code
    return Ui::tr("Event Code");
}

QString EntryCodeCapturePage::invalidCode() {
    return Ui::tr("Please enter a code.");
}

EntryCodeCapturePage::EntryCodeCapturePage(Scope& scope, QWidget* parent)
    //: Top bar title of the screen where a ticket's code is typed to check it
    : ScreenFrame(scope, Ui::tr("Capture Code"), DrawerPage::codeCapture, parent),
      bloc_(ownedBy(this, EventCaptureBloc::create(scope.shared<EventCaptureRepository>()))) {
    setObjectName(QStringLiteral("entryCodeCapturePage"));
    auto* form = new FormColumn;

    auto* field = new OutlinedField(fieldLabel());
    codeController_ = field->lineEdit();
    codeController_->setObjectName(QStringLiteral("eventCodeField"));
    // A hint for on-screen keyboards only: typed characters are not filtered.
    codeController_->setInputMethodHints(Qt::ImhPreferNumbers);
    ScannerKeyboard::markScanInput(codeController_);
    form->add(field, theme::form.beforeLine);
    errorText_ = form->addValidationLine(invalidCode());
    errorText_->setObjectName(QStringLiteral("eventCodeError"));

    // Never busy: a second code may be sent while the first is being verified.
    actions_ = new ActionArea([this] { _submit(); });
    actions_->setObjectName(QStringLiteral("entryCodeResultArea"));
    form->add(actions_, theme::form.fieldGap);
    form->add(makeHomeButton(scope));
    setBody(form);

    // A scanner types the code and Enter: the same as "Submit".
    connect(field, &OutlinedField::submitted, this, [this] { _submit(); });
    // textEdited, not textChanged: emptying the field after a valid ticket is not a user edit.
    connect(codeController_, &QLineEdit::textEdited, this, [this] {
        typedSinceSubmit_ = true;
        nextKeyStartsCode_ = false;
        _validateCard();
    });
    setFocusProxy(codeController_);

    bloc_->listen(this, [this](const EventCaptureState& state) { react(state); });
    errorText_->setVisible(!isCodeValid_);
    qApp->installEventFilter(this);
}

EntryCodeCapturePage::~EntryCodeCapturePage() {
    qApp->removeEventFilter(this);
}

void EntryCodeCapturePage::_validateCard() {
    isCodeValid_ = codeController_->text().trimmed().size() == kCodeLength;
    errorText_->setVisible(!isCodeValid_);
}

void EntryCodeCapturePage::_submit() {
    const QString code = codeController_->text().trimmed();
    if (code.isEmpty()) return;
    bloc_->add(SubmitEventCodeCaptureEvent{code});
    // The next scan may come before the answer: it replaces this code instead of being
    // appended to it.
    codeController_->selectAll();
    typedSinceSubmit_ = false;
    nextKeyStartsCode_ = true;
}

void EntryCodeCapturePage::react(const EventCaptureState& state) {
    Overlay* dialog = reactToTicketVerdict(this, scope(), state);
    if (!dialog) return;
    track(dialog);
    // A next code already being typed (or scanned) is left alone.
    if (isValidTicket(state) && !typedSinceSubmit_) codeController_->clear();
}

void EntryCodeCapturePage::track(Overlay* dialog) {
    if (!dialog) return;
    dialogs_.append(dialog);
    // A scan made while the verdict is open is read like one made in the field.
    ScannerKeyboard::markScanInput(dialog);
    // The host gives the focus back to what had it before the dialog; the field takes it
    // (with the kept code selected) once that is done and no dialog of this screen is left.
    connect(dialog, &Overlay::dismissed, this,
            [this] { QTimer::singleShot(0, this, [this] { giveFieldBack(); }); });
}

QList<Overlay*> EntryCodeCapturePage::openDialogs() const {
    QList<Overlay*> open;
    for (const auto& dialog : dialogs_)
        if (dialog && !dialog->isDismissing()) open.append(dialog);
    return open;
}

void EntryCodeCapturePage::giveFieldBack() {
    dialogs_.removeIf([](const QPointer<Overlay>& d) { return d.isNull(); });
    if (!openDialogs().isEmpty()) return;
    scanned_.clear();
    // Another layer (the drawer) may have been opened over the screen meanwhile.
    if (const auto* host = OverlayHost::of(this); host && host->count() > 0) return;
    codeController_->setFocus(Qt::OtherFocusReason);
    if (nextKeyStartsCode_) codeController_->selectAll();
}

void EntryCodeCapturePage::noteFieldKey(const QKeyEvent& key) {
    if (isModifierKey(key.key())) return;
    if (nextKeyStartsCode_ && typesCharacter(key)) codeController_->selectAll();
    nextKeyStartsCode_ = false;
}

QString EntryCodeCapturePage::codeTypedSinceSubmit() const {
    return (typedSinceSubmit_ ? codeController_->text() : QString()) + scanned_;
}

bool EntryCodeCapturePage::eventFilter(QObject* watched, QEvent* event) {
    // Keys reach a window first and its focus widget next: taken at the widget, so that
    // whatever reads them at the window (a scanner's US key positions) has done so.
    if (!watched->isWidgetType()) return ScreenFrame::eventFilter(watched, event);
    if (watched == codeController_ && event->type() == QEvent::MouseButtonPress)
        nextKeyStartsCode_ = false; // a click places the cursor: a correction follows
    if (event->type() != QEvent::KeyPress) return ScreenFrame::eventFilter(watched, event);
    if (watched == codeController_) {
        noteFieldKey(*static_cast<QKeyEvent*>(event));
        return ScreenFrame::eventFilter(watched, event);
    }
    const QList<Overlay*> open = openDialogs();
    const auto* host = OverlayHost::of(this);
    // Only while the top layer is one of this screen's dialogs and holds the focus.
    if (open.isEmpty() || !host || host->top() != open.last())
        return ScreenFrame::eventFilter(watched, event);
    auto* focus = QApplication::focusWidget();
    if (!focus || (focus != open.last() && !open.last()->isAncestorOf(focus)))
        return ScreenFrame::eventFilter(watched, event);

    const auto* key = static_cast<QKeyEvent*>(event);
    // A scanner is a keyboard: upper-case letters come with a Shift of their own, which must
    // neither end the scan nor reach the dialog.
    if (isModifierKey(key->key())) return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter) {
        // The dialog may have opened in the middle of a code: its start is in the field.
        const QString code = codeTypedSinceSubmit();
        if (code.trimmed().isEmpty()) {
            scanned_.clear();
            return false; // "OK" by keyboard, as before
        }
        scanned_.clear();
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            (*it)->dismiss();
        codeController_->setText(code);
        _validateCard(); // the scanner typed it: an edit by the user
        codeController_->setFocus(Qt::OtherFocusReason);
        _submit();
        return true;
    }
    // A lone Space still presses the focused button; within a scan it is part of the code.
    if (typesCharacter(*key) &&
        !(codeTypedSinceSubmit().isEmpty() && key->text().at(0).isSpace())) {
        scanned_ += key->text();
        return true;
    }
    // Escape, arrows, Tab...: the dialog's own keys; a half-typed scan is dropped.
    scanned_.clear();
    return false;
}

} // namespace tavrin
