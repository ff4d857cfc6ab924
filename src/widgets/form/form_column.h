#pragma once

#include <QScrollArea>

class QLabel;
class QVBoxLayout;

namespace tavrin {

// The body of a form screen: one column of full-width controls, centred in the screen and at
// most `maxWidth` wide, that scrolls when the window is too low to show it whole.
class FormColumn : public QScrollArea {
    Q_OBJECT
  public:
    static constexpr int kDefaultMaxWidth = 640;

    explicit FormColumn(int maxWidth = kDefaultMaxWidth, QWidget* parent = nullptr);

    // Appends a control at the full width of the column, then `spacingAfter` of space.
    void add(QWidget* control, int spacingAfter = 0);
    void addSpacing(int spacing);
    // A centred, wrapping prompt line above the fields.
    QLabel* addPrompt(const QString& text, int spacingAfter = 20);
    // The validation line under a field: small red text whose room stays reserved when it is
    // hidden, so that showing it never pushes the form about.
    QLabel* addValidationLine(const QString& text, int spacingAfter = 24);

    QWidget* column() const { return column_; }

  private:
    QWidget* column_;
    QVBoxLayout* rows_;
};

} // namespace tavrin
