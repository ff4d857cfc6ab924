#pragma once

#include "features/event_capture/bloc/event_capture_bloc.h"
#include "platform/bloc.h"
#include "widgets/screen_frame.h"

#include <QList>
#include <QPointer>

class QKeyEvent;
class QLabel;
class QLineEdit;

namespace tavrin {

class ActionArea;
class Overlay;

// "/codecapture": the door attendant types (or scans) a ticket code and verifies it for the
// event selected on this terminal. The screen owns its EventCaptureBloc; "Submit" stays
// pressable while a verification runs (no spinner), and each answer opens its own dialog.
//
// Built for keyboard-wedge scanners, which type the code and Enter into whatever has the
// focus: the field has it when the screen opens and gets it back after every result; after a
// refused ticket or an error the kept code is selected, so the next scan replaces it; and a
// scan that arrives while a verdict or error dialog is open closes the screen's dialogs and
// is submitted instead of being lost on the dialog's button.
class EntryCodeCapturePage : public ScreenFrame {
    Q_OBJECT
  public:
    static QString fieldLabel();
    static QString invalidCode();
    static constexpr int kCodeLength = 16;

    explicit EntryCodeCapturePage(Scope& scope, QWidget* parent = nullptr);
    ~EntryCodeCapturePage() override;

    bool isCodeValid() const { return isCodeValid_; }
    EventCaptureBloc& bloc() const { return *bloc_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Re-checks the length after an edit by the user (not after the screen clears the field).
    void _validateCard();
    // "Submit" and Enter in the field: the trimmed code, unless blank.
    void _submit();
    void react(const EventCaptureState& state);
    // Keeps track of a dialog this screen opened, to give the field back when the last goes.
    void track(Overlay* dialog);
    QList<Overlay*> openDialogs() const;
    void giveFieldBack();

    // Watches the keys meant for the field: the first key after a submit starts a new code.
    void noteFieldKey(const QKeyEvent& key);
    // What Enter sends while one of the screen's dialogs is on top: everything typed since
    // the last Enter, in the field before the dialog opened and on the dialog since.
    QString codeTypedSinceSubmit() const;

    Owned<EventCaptureBloc> bloc_;
    bool isCodeValid_ = false;
    // Whether the user (or a scanner) has typed since the last submit.
    bool typedSinceSubmit_ = false;
    // The field still holds the code sent last (or kept after a refusal): the next printable
    // key replaces it rather than joining it, wherever the field's selection went meanwhile
    // (a field that loses the focus to a dialog loses its selection). Cleared by any edit or
    // cursor movement, so a person correcting the kept code is not overruled.
    bool nextKeyStartsCode_ = false;
    QLineEdit* codeController_;
    QLabel* errorText_;
    ActionArea* actions_;
    QList<QPointer<Overlay>> dialogs_;
    // Printable keys typed while one of the screen's dialogs has the focus: a scan under way
    // (its start may be in the field, typed before the dialog opened).
    QString scanned_;
};

} // namespace tavrin
