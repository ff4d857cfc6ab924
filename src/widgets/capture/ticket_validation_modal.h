#pragma once

#include "widgets/alert_dialog.h"

class QWidget;

namespace tavrin {

class LottieView;
class Overlay;

// The verdict on a ticket: the title, the looping success or error animation, the verdict
// line in green or red, bold, and the message. Building it rings the bell, for a refused
// ticket as for an accepted one: the attendant at the door hears that an answer came. Expiry
// and entry counts are never shown.
class TicketValidationModal : public AlertDialog {
    Q_OBJECT
  public:
    static QString validTitle();
    static QString invalidTitle();
    static QString validMessage();
    static QString invalidMessage();
    static QString granted();
    static QString denied();
    static inline const QString kSuccessAnimation =
        QStringLiteral(":/assets/animations/success.json");
    static inline const QString kErrorAnimation = QStringLiteral(":/assets/animations/error.json");
    static inline const QString kSoundPath = QStringLiteral(":/assets/sounds/bicycle-bell_08.wav");

    TicketValidationModal(const QString& title, const QString& message, bool isValid,
                          QWidget* parent = nullptr);

    bool isValid() const { return isValid_; }
    LottieView* animation() const { return animation_; }

  private:
    bool isValid_;
    LottieView* animation_ = nullptr;
};

// Opens the verdict dialog for `isValid` over the window of `context`, left with it, and
// returns at once; "OK", a click outside or Escape closes it, and a second verdict stacks
// above the first. nullptr when the window has no overlay host.
Overlay* showTicketValidationModal(QWidget* context, bool isValid);

} // namespace tavrin
