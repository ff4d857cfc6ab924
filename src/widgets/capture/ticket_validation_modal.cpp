#include "widgets/capture/ticket_validation_modal.h"

#include "platform/lottie_view.h"
#include "platform/overlay/overlay_host.h"
#include "platform/sound.h"
#include "platform/translation.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QWidget* verdictBody(const QString& message, bool isValid) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(theme::spacing.m);

    // Shown at the animation's own size; an animation that cannot be loaded leaves an empty
    // square and the texts work as before.
    auto* animation = new LottieView(isValid ? TicketValidationModal::kSuccessAnimation
                                             : TicketValidationModal::kErrorAnimation);
    animation->setObjectName(QStringLiteral("ticketValidationAnimation"));
    // It stands on the card: an opaque view repaints itself alone at each frame.
    animation->setBackdrop(theme::colors.surface);
    animation->setProperty("animationPath", isValid ? TicketValidationModal::kSuccessAnimation
                                                    : TicketValidationModal::kErrorAnimation);
    animation->setAccessibleName(isValid ? Ui::tr("Success animation") : Ui::tr("Error animation"));
    column->addWidget(animation, 0, Qt::AlignHCenter);

    auto* verdict =
        plainLabel(isValid ? TicketValidationModal::granted() : TicketValidationModal::denied());
    verdict->setObjectName(QStringLiteral("ticketVerdict"));
    verdict->setWordWrap(true);
    verdict->setAlignment(Qt::AlignCenter);
    const theme::TextStyle style{theme::text.successTitle.pixelSize, QFont::Bold,
                                 isValid ? theme::colors.success : theme::colors.error};
    verdict->setStyleSheet(theme::styleSheet(style));
    theme::applyTextStyle(verdict, style);
    column->addWidget(verdict);

    auto* text = plainLabel(message);
    text->setObjectName(QStringLiteral("dialogMessage"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    theme::applyTextStyle(text, theme::text.dialogBody);
    column->addWidget(text);
    return body;
}

} // namespace

QString TicketValidationModal::validTitle() {
    //: Title of the verdict on a scanned ticket that lets the holder in
    return Ui::tr("Ticket Valid");
}

QString TicketValidationModal::invalidTitle() {
    //: Title of the verdict on a scanned ticket that is refused
    return Ui::tr("Ticket Invalid");
}

QString TicketValidationModal::validMessage() {
    return Ui::tr("The ticket is valid!");
}

QString TicketValidationModal::invalidMessage() {
    return Ui::tr("This ticket is not recognized. Please try again.");
}

QString TicketValidationModal::granted() {
    return Ui::tr("Valid Ticket! Access Granted.");
}

QString TicketValidationModal::denied() {
    return Ui::tr("Invalid Ticket! Access Denied.");
}

TicketValidationModal::TicketValidationModal(const QString& title, const QString& message,
                                             bool isValid, QWidget* parent)
    : AlertDialog(title, verdictBody(message, isValid), AlertDialog::okOnly(), parent),
      isValid_(isValid) {
    setProperty("dialogKind",
                isValid ? QStringLiteral("ticketValid") : QStringLiteral("ticketInvalid"));
    animation_ = findChild<LottieView*>(QStringLiteral("ticketValidationAnimation"));
    // Rung as the content is built; the dialog never waits for it, and a second verdict
    // rings in full beside the first.
    SoundPlayer::instance().play(kSoundPath);
}

Overlay* showTicketValidationModal(QWidget* context, bool isValid) {
    auto* host = OverlayHost::of(context);
    if (!host) return nullptr;
    auto* modal = isValid
                      ? new TicketValidationModal(TicketValidationModal::validTitle(),
                                                  TicketValidationModal::validMessage(), true)
                      : new TicketValidationModal(TicketValidationModal::invalidTitle(),
                                                  TicketValidationModal::invalidMessage(), false);
    return host->showDialog(modal, context);
}

} // namespace tavrin
