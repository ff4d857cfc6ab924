/*
 * Builds a rounded card with an optional title, a body and a row of buttons, and shows it through
 * the overlay host found from an anchor widget. Both constructors end in build(); the message form
 * first wraps its text in a label that serves as the body. The dialog is made without a parent and
 * handed to the host, and a button later finds the overlay to dismiss through the dialog's parent.
 */
#include "widgets/alert_dialog.h"

#include "platform/overlay/overlay_host.h"
#include "platform/translation.h"
#include "widgets/fitted_text.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A flat text button in the accent colour, tinted under the pointer or with the focus.
class DialogButton : public QPushButton {
  public:
    explicit DialogButton(const QString& text) : QPushButton(text) {
        // Makes Qt repaint the button when the pointer enters or leaves, which the tint in
        // paintEvent() relies on.
        setAttribute(Qt::WA_Hover);
        setFont(theme::font(theme::text.dialogAction, font()));
    }

    // Text size plus padding on each side: a text of 20 by 16 with 8 all round gives 36 by 32.
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        return QSize(fm.horizontalAdvance(text()), fm.height())
            .grownBy(theme::alertDialog.buttonPadding);
    }
    // Equal to the preferred size, so a layout does not squeeze the button below its text.
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || hasFocus() || isDown()) {
            const qreal radius = theme::alertDialog.buttonRadius;
            p.setPen(Qt::NoPen);
            p.setBrush(theme::colors.accentTint);
            p.drawRoundedRect(QRectF(rect()), radius, radius);
        }
        p.setPen(theme::text.dialogAction.color);
        // Compared with the full width, padding included, so a text that only eats into the
        // padding still counts as fitting.
        noteTextFits(*this, fontMetrics().horizontalAdvance(text()) <= width());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

std::vector<AlertDialog::Action> AlertDialog::okOnly() {
    // The action has a text but no callback, so pressing it only dismisses the dialog.
    return {{Ui::tr("OK")}};
}

AlertDialog::AlertDialog(QString title, QWidget* body, std::vector<Action> actions, QWidget* parent)
    : QFrame(parent) {
    build(title, body, std::move(actions));
}

AlertDialog::AlertDialog(QString title, const QString& message, std::vector<Action> actions,
                         QWidget* parent)
    : QFrame(parent) {
    // Messages may carry text from outside (a server, a scanned code): never markup.
    auto* label = plainLabel(message);
    label->setObjectName(QStringLiteral("dialogMessage"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    theme::applyTextStyle(label, theme::text.dialogBody);
    build(title, label, std::move(actions));
}

void AlertDialog::build(const QString& title, QWidget* body, std::vector<Action> actions) {
    setObjectName(QStringLiteral("alertDialog"));
    //: Accessible name of a dialog that has no title
    setAccessibleName(title.isEmpty() ? Ui::tr("Dialog") : title);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(theme::spacing.dialog);
    layout->setSpacing(theme::spacing.l);
    if (!title.isEmpty()) {
        auto* heading = plainLabel(title);
        heading->setObjectName(QStringLiteral("dialogTitle"));
        theme::applyTextStyle(heading, theme::text.dialogTitle);
        heading->setWordWrap(true);
        layout->addWidget(heading);
    }
    // The layout makes the body a child of the dialog, which then deletes it. A null body is
    // allowed and leaves just the title and buttons.
    if (body) layout->addWidget(body);

    auto* row = new QHBoxLayout;
    // The leading stretch pushes the buttons to the trailing end, in the order of `actions`.
    row->addStretch();
    for (auto& action : actions) {
        auto* button = new DialogButton(action.text);
        button->setObjectName(QStringLiteral("dialogButton_") + action.text);
        button->setAccessibleName(action.text);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(true);
        // The callback is moved into the connection, so it does not depend on the `actions`
        // vector, which ends with build(). The parent is looked up at the click because it is set
        // only after construction; under a parent that is no Overlay, the callback runs and
        // nothing is dismissed.
        connect(button, &QPushButton::clicked, this, [this, fn = std::move(action.onPressed)] {
            // Dismiss first: the action may open another dialog or leave the screen.
            if (auto* overlay = qobject_cast<Overlay*>(parentWidget())) overlay->dismiss();
            if (fn) fn();
        });
        row->addWidget(button);
    }
    layout->addLayout(row);
}

void AlertDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::colors.surface);
    p.drawRoundedRect(QRectF(rect()), theme::alertDialog.radius, theme::alertDialog.radius);
}

QSize AlertDialog::sizeHint() const {
    const QSize base = QFrame::sizeHint();
    // Only the width is limited: with bounds of 280 and 560, a wanted width of 900 becomes 560 and
    // one of 200 becomes 280.
    return {std::clamp(base.width(), theme::alertDialog.minWidth, theme::alertDialog.maxWidth),
            base.height()};
}

Overlay* showAlert(QWidget* anchor, const QString& title, QWidget* body,
                   std::vector<AlertDialog::Action> actions, QObject* owner) {
    auto* host = OverlayHost::of(anchor);
    if (!host) {
        // The call takes over `body` even when it fails: no dialog will own it, so it is deleted
        // here, and the caller must not use it after a null return.
        delete body;
        return nullptr;
    }
    return host->showDialog(new AlertDialog(title, body, std::move(actions)), owner);
}

Overlay* showAlert(QWidget* anchor, const QString& title, const QString& message,
                   std::vector<AlertDialog::Action> actions, QObject* owner) {
    auto* host = OverlayHost::of(anchor);
    // Nothing to free here, as the message's label is made only inside the dialog.
    if (!host) return nullptr;
    return host->showDialog(new AlertDialog(title, message, std::move(actions)), owner);
}

} // namespace tavrin
