/*
 * Builds the error dialog by handing AlertDialog a translated title, a label made from the message
 * and the single OK button, then sets the object name and the dialogKind property on the result.
 */
#include "widgets/capture/error_dialog.h"

#include "platform/translation.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

#include <QLabel>

namespace tavrin {

namespace {
// Runs while the base class arguments are evaluated, so it cannot use the dialog it builds for.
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

QString ErrorDialog::title() {
    //: Title of the dialog that reports a failed request
    return Ui::tr("Error!");
}

ErrorDialog::ErrorDialog(const QString& message, QWidget* parent)
    : AlertDialog(title(), messageLabel(message), AlertDialog::okOnly(), parent) {
    setObjectName(QStringLiteral("alertDialog"));
    setProperty("dialogKind", QStringLiteral("error"));
}

} // namespace tavrin
