#include "widgets/button.h"
#include "widgets/card_shadow.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrin {

namespace {

// Gap between the icon and the label, as QPushButton leaves it.
constexpr int kIconGap = 4;
// Drawn closer than measured: an icon glyph has its own side bearing.
constexpr int kIconDrawnGap = 1;
// The focus ring: a translucent white line inside the edge.
constexpr qreal kFocusRingWidth = 2;
constexpr int kFocusRingAlpha = 178;

} // namespace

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
    setMinimumHeight(int(style_.height));
    if (std::isfinite(style_.width)) {
        setMinimumWidth(int(style_.width));
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    updateGeometry();
    update();
}

QSize Button::sizeHint() const {
    const QFontMetrics fm(font());
    int w = fm.horizontalAdvance(text());
    int h = fm.height();
    if (!icon().isNull()) {
        w += iconSize().width() + kIconGap;
        h = std::max(h, iconSize().height());
    }
    w += style_.padding.left() + style_.padding.right();
    h += style_.padding.top() + style_.padding.bottom();
    return QSize(w, h).expandedTo(minimumSize());
}

QSize Button::minimumSizeHint() const {
    return sizeHint();
}

void Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor background = style_.color;
    if (isDown())
        background = background.darker(115);
    else if (underMouse())
        background = background.lighter(112);
    const QRectF box = QRectF(rect()).marginsRemoved(kCardShadowMargins);
    paintCardShadow(p, box, style_.borderRadius);
    p.setBrush(background);
    p.drawRoundedRect(box, style_.borderRadius, style_.borderRadius);
    if (hasFocus()) {
        QColor ring = theme::colors.white;
        ring.setAlpha(kFocusRingAlpha);
        p.setPen(QPen(ring, kFocusRingWidth));
        p.setBrush(Qt::NoBrush);
        const qreal inset = kFocusRingWidth / 2;
        p.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), style_.borderRadius - inset,
                          style_.borderRadius - inset);
    }

    const QRect content = rect().marginsRemoved(style_.padding);
    const QFontMetrics fm(font());
    const QString label =
        fm.elidedText(text(), Qt::ElideRight,
                      content.width() - (icon().isNull() ? 0 : iconSize().width() + kIconGap));
    int contentWidth = fm.horizontalAdvance(label);
    if (!icon().isNull()) contentWidth += iconSize().width() + kIconDrawnGap;
    int x = rect().center().x() + 1 - contentWidth / 2;
    if (!icon().isNull()) {
        const QRect iconBox(QPoint(x, rect().center().y() + 1 - iconSize().height() / 2),
                            iconSize());
        icon().paint(&p, iconBox);
        x += iconSize().width() + kIconDrawnGap;
    }
    p.setPen(style_.textColor);
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}

} // namespace tavrin
