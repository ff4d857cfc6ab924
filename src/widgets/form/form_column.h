#pragma once

#include "widgets/theme.h"

#include <QScrollArea>

class QLabel;
class QVBoxLayout;

namespace tavrin {

// The body of a form screen: one column of full-width controls, centred in the screen and at
// most `maxWidth` wide, that scrolls when the window is too low to show it whole.
class FormColumn : public QScrollArea {
    Q_OBJECT
  public:
    static constexpr int kDefaultMaxWidth = theme::form.maxWidth;

    explicit FormColumn(int maxWidth = kDefaultMaxWidth, QWidget* parent = nullptr);

    // Appends a control at the full width of the column, then `spacingAfter` of space.
    void add(QWidget* control, int spacingAfter = 0);
    void addSpacing(int spacing);
    // A centred, wrapping prompt line above the fields.
    QLabel* addPrompt(const QString& text, int spacingAfter = theme::form.afterPrompt);
    // The validation line under a field: small red text whose room stays reserved when it is
    // hidden, so that showing it never pushes the form about.
    QLabel* addValidationLine(const QString& text, int spacingAfter = theme::form.afterLine);

    QWidget* column() const { return column_; }

  private:
    QWidget* column_;
    QVBoxLayout* rows_;
};

} // namespace tavrin
