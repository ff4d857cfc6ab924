#include "widgets/button.h"
#include "widgets/fitted_text.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr const auto& kButtonLook = theme::button;
constexpr int kButtonIconGap = kButtonLook.iconGap;
constexpr int kIconDrawnGap = kButtonLook.iconDrawnGap;
constexpr qreal kShadowDrop = kButtonLook.shadowDrop;
constexpr qreal kShadowBlur = kButtonLook.shadowBlur;
constexpr int kShadowRings = kButtonLook.shadowRings;

// The soft rings under `surface`: together they are as dark as `color` just below its edge,
// fading to nothing a blur's width further out. Painted, not a graphics effect, which would
// render the button offscreen and blur it again on every repaint.
void paintElevationShadow(QPainter& p, const QRectF& surface, qreal radius, qreal elevation,
                          const QColor& color) {
    if (elevation <= 0 || color.alpha() == 0) return;
    const qreal blur = elevation * kShadowBlur;
    QColor ring = color;
    ring.setAlphaF(1.0 - std::pow(1.0 - color.alphaF(), 1.0 / kShadowRings));
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    const QRectF dropped = surface.translated(0, elevation * kShadowDrop);
    for (int i = kShadowRings; i >= 1; --i) {
        const qreal grow = blur * i / kShadowRings;
        p.drawRoundedRect(dropped.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
}

} // namespace

QMargins Button::shadowMargins(qreal elevation) {
    if (elevation <= 0) return {};
    const qreal blur = elevation * kShadowBlur;
    const qreal drop = elevation * kShadowDrop;
    const int side = int(std::ceil(blur));
    return {side, int(std::ceil(std::max(0.0, blur - drop))), side, int(std::ceil(drop + blur))};
}

ButtonStyle ButtonStyle::home(qreal minWidth) {
    ButtonStyle style;
    style.color = theme::colors.black;
    style.textColor = theme::text.plainButtonLabel.color;
    style.fontPixelSize = theme::text.plainButtonLabel.pixelSize;
    style.fontWeight = theme::text.plainButtonLabel.weight;
    style.width = minWidth;
    return style;
}

Button::Button(std::function<void()> onPressed, const QString& text, ButtonStyle style,
               QWidget* parent)
    : QPushButton(text, parent), style_(std::move(style)) {
    setObjectName(QStringLiteral("button_") + text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAutoDefault(true); // Enter on a focused button presses it
    if (onPressed) connect(this, &QPushButton::clicked, this, std::move(onPressed));
    applyStyle();
}

void Button::setLabelPixelSize(int pixelSize) {
    style_.fontPixelSize = pixelSize;
    applyStyle();
}

void Button::applyStyle() {
    QFont f = font();
    f.setPixelSize(style_.fontPixelSize);
    f.setWeight(QFont::Weight(style_.fontWeight));
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Button, style_.color);
    pal.setColor(QPalette::ButtonText, style_.textColor);
    setPalette(pal);
    // The minimum is the surface's; the shadow's room comes on top of it.
    const QMargins shadow = shadowMargins();
    setMinimumHeight(int(std::ceil(style_.height)) + shadow.top() + shadow.bottom());
    // A finite width is a minimum the label may widen (minimumSizeHint): a longer language's
    // label is not cut to the width the English one needed.
    setSizePolicy(std::isfinite(style_.width) ? QSizePolicy::Minimum : QSizePolicy::Expanding,
                  QSizePolicy::Fixed);
    updateGeometry();
    update();
}

QSize Button::sizeHint() const {
    QSize size = labelSize().expandedTo(minimumSize());
    if (std::isfinite(style_.width)) {
        const QMargins shadow = shadowMargins();
        size.setWidth(
            std::max(size.width(), int(std::ceil(style_.width)) + shadow.left() + shadow.right()));
    }
    return size;
}

QSize Button::labelSize() const {
    const QFontMetrics fm(font());
    // Rounded up: the painted label is cut once it is wider than its room by any fraction.
    int w = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
    int h = fm.height();
    if (!icon().isNull()) {
        w += iconSize().width() + kButtonIconGap;
        h = std::max(h, iconSize().height());
    }
    w += style_.padding.left() + style_.padding.right();
    h += style_.padding.top() + style_.padding.bottom();
    return QSize(w, h).grownBy(shadowMargins());
}

QSize Button::minimumSizeHint() const {
    return sizeHint();
}

void Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor background = style_.color;
    if (isDown())
        background = background.darker(kButtonLook.pressedDarker);
    else if (underMouse())
        background = background.lighter(kButtonLook.hoverLighter);
    const QRectF box = QRectF(surface());
    paintElevationShadow(p, box, style_.borderRadius, style_.elevation, style_.shadowColor);
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawRoundedRect(box, style_.borderRadius, style_.borderRadius);
    if (hasFocus()) {
        // A translucent white line inside the edge.
        p.setPen(QPen(theme::colors.buttonFocusRing, kButtonLook.focusRingWidth));
        p.setBrush(Qt::NoBrush);
        const qreal inset = kButtonLook.focusRingWidth / 2;
        p.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), style_.borderRadius - inset,
                          style_.borderRadius - inset);
    }

    const QRect face = surface();
    const QRect content = face.marginsRemoved(style_.padding);
    const QFontMetrics fm(font());
    const QString label =
        fittedText(*this, fm, text(),
                   content.width() - (icon().isNull() ? 0 : iconSize().width() + kButtonIconGap));
    int contentWidth = fm.horizontalAdvance(label);
    if (!icon().isNull()) contentWidth += iconSize().width() + kIconDrawnGap;
    int x = face.center().x() + 1 - contentWidth / 2;
    if (!icon().isNull()) {
        const QRect iconBox(QPoint(x, face.center().y() + 1 - iconSize().height() / 2), iconSize());
        icon().paint(&p, iconBox);
        x += iconSize().width() + kIconDrawnGap;
    }
    p.setPen(style_.textColor);
    p.drawText(QRect(x, face.top(), face.right() + 1 - x, face.height()),
               Qt::AlignLeft | Qt::AlignVCenter, label);
}

} // namespace tavrin
