#include "widgets/alert_dialog.h"

#include "platform/overlay/overlay_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

AlertDialog::AlertDialog(QString title, QWidget* body, std::vector<Action> actions, QWidget* parent)
    : QFrame(parent) {
    build(title, body, std::move(actions));
}

AlertDialog::AlertDialog(QString title, const QString& message, std::vector<Action> actions,
                         QWidget* parent)
    : QFrame(parent) {
    auto* label = new QLabel(message);
    label->setObjectName(QStringLiteral("dialogMessage"));
    // Messages may carry text from outside (a server, a scanned code): never markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(QStringLiteral("font-size: 15px; color: #424242;"));
    build(title, label, std::move(actions));
}

void AlertDialog::build(const QString& title, QWidget* body, std::vector<Action> actions) {
    setObjectName(QStringLiteral("alertDialog"));
    setAccessibleName(title.isEmpty() ? QStringLiteral("Dialog") : title);
    setStyleSheet(QStringLiteral(
        "#alertDialog { background: white; border-radius: 12px; }"
        "#alertDialog QPushButton { background: transparent; border: none; color: #0AB39C;"
        " font-size: 15px; font-weight: 600; padding: 8px 14px; border-radius: 6px; }"
        "#alertDialog QPushButton:hover, #alertDialog QPushButton:focus"
        " { background: rgba(10,179,156,0.12); }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 12);
    layout->setSpacing(16);
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title);
        heading->setObjectName(QStringLiteral("dialogTitle"));
        heading->setStyleSheet(
            QStringLiteral("font-size: 20px; font-weight: 600; color: #212121;"));
        heading->setWordWrap(true);
        layout->addWidget(heading);
    }
    if (body) layout->addWidget(body);

    auto* row = new QHBoxLayout;
    row->addStretch();
    for (auto& action : actions) {
        auto* button = new QPushButton(action.text);
        button->setObjectName(QStringLiteral("dialogButton_") + action.text);
        button->setAccessibleName(action.text);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, fn = std::move(action.onPressed)] {
            // Dismiss first: the action may open another dialog or leave the screen.
            if (auto* overlay = qobject_cast<Overlay*>(parentWidget())) overlay->dismiss();
            if (fn) fn();
        });
        row->addWidget(button);
    }
    layout->addLayout(row);
}

QSize AlertDialog::sizeHint() const {
    const QSize base = QFrame::sizeHint();
    return {std::clamp(base.width(), 320, 560), base.height()};
}

Overlay* showAlert(QWidget* anchor, const QString& title, QWidget* body,
                   std::vector<AlertDialog::Action> actions, QObject* owner) {
    auto* host = OverlayHost::of(anchor);
    if (!host) {
        delete body;
        return nullptr;
    }
    return host->showDialog(new AlertDialog(title, body, std::move(actions)), owner);
}

Overlay* showAlert(QWidget* anchor, const QString& title, const QString& message,
                   std::vector<AlertDialog::Action> actions, QObject* owner) {
    auto* host = OverlayHost::of(anchor);
    if (!host) return nullptr;
    return host->showDialog(new AlertDialog(title, message, std::move(actions)), owner);
}

} // namespace tavrin
