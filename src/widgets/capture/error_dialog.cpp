#include "widgets/capture/error_dialog.h"

#include "widgets/plain_label.h"
#include "widgets/theme.h"

#include <QLabel>

namespace tavrin {

namespace {
QLabel* messageLabel(const QString& message) {
    auto* label = plainLabel(message);
    label->setObjectName(QStringLiteral("dialogMessage"));
    label->setAccessibleName(message);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    theme::applyTextStyle(label, theme::text.dialogBody);
    return label;
}
} // namespace

ErrorDialog::ErrorDialog(const QString& message, QWidget* parent)
    : AlertDialog(kTitle, messageLabel(message), {{QStringLiteral("OK")}}, parent) {
    setObjectName(QStringLiteral("alertDialog"));
    setProperty("dialogKind", QStringLiteral("error"));
}

} // namespace tavrin
