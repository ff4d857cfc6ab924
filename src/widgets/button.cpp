#include "widgets/button.h"

#include <QGraphicsDropShadowEffect>

#include <cmath>

namespace tavrin {

Button::Button(std::function<void()> onPressed, const QString& text, ButtonStyle style,
               QWidget* parent)
    : QPushButton(text, parent), style_(std::move(style)) {
    setObjectName(QStringLiteral("button_") + text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(true); // Enter on a focused button presses it
    if (onPressed) connect(this, &QPushButton::clicked, this, std::move(onPressed));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(style_.shadowColor);
    shadow->setBlurRadius(style_.elevation * 2.5);
    shadow->setOffset(0, style_.elevation * 0.6);
    setGraphicsEffect(shadow);
    applyStyle();
}

void Button::setLabelPixelSize(int pixelSize) {
    style_.fontPixelSize = pixelSize;
    applyStyle();
}

void Button::applyStyle() {
    const auto hover = style_.color.lighter(112);
    const auto pressed = style_.color.darker(115);
    setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px;"
                       " padding: %4px %5px %6px %7px; font-size: %8px; font-weight: %9; }"
                       "QPushButton:hover { background: %10; }"
                       "QPushButton:pressed { background: %11; }"
                       "QPushButton:focus { border: 2px solid rgba(255,255,255,0.7); }")
            .arg(style_.color.name(QColor::HexArgb), style_.textColor.name(QColor::HexArgb))
            .arg(style_.borderRadius)
            .arg(style_.padding.top())
            .arg(style_.padding.right())
            .arg(style_.padding.bottom())
            .arg(style_.padding.left())
            .arg(style_.fontPixelSize)
            .arg(style_.fontWeight)
            .arg(hover.name(QColor::HexArgb), pressed.name(QColor::HexArgb)));
    setMinimumHeight(int(style_.height));
    if (std::isfinite(style_.width)) {
        setMinimumWidth(int(style_.width));
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

} // namespace tavrin
