#pragma once

#include <QColor>
#include <QLineEdit>

namespace tavrin {

// A line edit whose text cursor has a colour of its own. QLineEdit draws its cursor in the
// text colour, and the login fields want black text with a grey-blue cursor, so the native
// cursor is made zero wide and this one is drawn over the text instead (steady, not
// blinking). Hidden characters (password mode) show as "•".
class TintedCursorEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TintedCursorEdit(QColor cursorColor, QWidget* parent = nullptr);

    const QColor& cursorColor() const { return cursorColor_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor cursorColor_;
};

} // namespace tavrin
