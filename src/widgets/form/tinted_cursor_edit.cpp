#include "widgets/form/tinted_cursor_edit.h"

#include "widgets/theme.h"

#include <QPainter>
#include <QProxyStyle>

namespace tavrin {

namespace {

// The application's style, but with a cursor of no width, and "•" for hidden characters
// whatever the style would choose.
class NoCursorStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return 0x2022;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth) return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

TintedCursorEdit::TintedCursorEdit(QColor cursorColor, QWidget* parent)
    : QLineEdit(parent), cursorColor_(std::move(cursorColor)) {
    // Parented to the edit: it goes with the edit, after the edit has stopped using it.
    auto* style = new NoCursorStyle;
    style->setParent(this);
    setStyle(style);
}

void TintedCursorEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!hasFocus() || isReadOnly()) return;
    const QRect r = cursorRect();
    QPainter p(this);
    p.fillRect(QRect(r.center().x(), r.top(), theme::input.cursorWidth, r.height()), cursorColor_);
}

} // namespace tavrin
