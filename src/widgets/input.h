#pragma once

#include "widgets/form/outlined_field.h"
#include "widgets/material_icon.h"
#include "widgets/theme.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace tavrin {

// The outlined single-line text field of the forms: white, a leading icon, corners of 8,
// a border of `borderColor` that turns teal (1.5 wide) while the field has focus, and a label
// that sits inside the empty field and floats onto the top border once the field has focus
// or text. With `obscureText` every character shows as "•" (the text itself is kept).
//
// The field's text lives in `lineEdit()` (the "controller" the screen reads). `onTap` runs on
// a click into the field, `onChanged` on every change of the text, and `submitted` is emitted
// on Enter. The label is the accessible name, so a screen reader announces it.
class Input : public OutlinedField {
    Q_OBJECT
  public:
    static inline const QColor kDefaultBorderColor = theme::colors.divider;
    static inline const QColor kCursorColor = theme::colors.greyBlue;

    Input(QString label, MaterialIcon prefixIcon, std::function<void()> onTap = {},
          std::function<void(const QString&)> onChanged = {},
          QColor borderColor = kDefaultBorderColor, bool obscureText = false,
          QWidget* parent = nullptr);

    bool obscureText() const { return obscureText_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    QRectF boxRect() const override;
    QRectF restingLabelRect() const override;
    void paintInside(QPainter& painter, const QRectF& box, bool focused) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    MaterialIcon icon_;
    std::function<void()> onTap_;
    bool obscureText_;
};

} // namespace tavrin
