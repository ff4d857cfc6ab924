#pragma once

#include "widgets/alert_dialog.h"

namespace tavrin {

// "Error!" with a message shown as plain text (never interpreted as markup) and "OK".
class ErrorDialog : public AlertDialog {
    Q_OBJECT
  public:
    static QString title();

    explicit ErrorDialog(const QString& message, QWidget* parent = nullptr);
};

} // namespace tavrin
