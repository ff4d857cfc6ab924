/*
 * Draws a field's border and label in one pass, either with the label set into a gap in the top
 * border or resting inside the box. Error takes precedence over focus, and focus over idle, for
 * both the line's colour and its width. The painter's state is saved and restored around the work,
 * so the caller's pen, font and clip survive.
 */
#include "widgets/form/outline.h"

#include "widgets/theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

bool paintOutline(QPainter& p, const QRectF& box, const QString& label, const QRectF& restingLabel,
                  const QFont& font, OutlineState state, const OutlineLook& look) {
    const auto& c = theme::colors;
    const QColor idle = look.idleBorder.isValid() ? look.idleBorder : c.idleFieldBorder;
    const QColor labelColor = look.restingLabel.isValid() ? look.restingLabel : c.fieldLabel;
    const QColor focus = look.focusColor.isValid() ? look.focusColor : c.accent;
    p.save();
    p.setBrush(Qt::NoBrush); // only the line: what the field drew inside stays
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = state.error ? c.error : state.focused ? focus : idle;
    const qreal penWidth = (state.error || state.focused) ? look.focusWidth : look.idleWidth;
    // A stroke is centred on its path, so moving it in by half its width keeps it inside the box:
    // a width of 2 moves it by 1.
    const QRectF outline = box.adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);

    QFont labelFont = font;
    bool fits = true;
    if (state.floating) {
        labelFont.setPixelSize(look.floatingPixelSize);
        const QFontMetrics fm(labelFont);
        // Centred vertically on the top line, half above and half below it.
        const QRectF labelRect(outline.left() + look.labelInset, outline.top() - fm.height() / 2.0,
                               fm.horizontalAdvance(label), fm.height());
        // The inset is kept free on the right too: with the outline from 1 to 199 and an inset of
        // 12, a label 100 wide ends at 113, within the limit of 187.
        fits = labelRect.right() <= outline.right() - look.labelInset;
        QPainterPath visible;
        const int overhang = theme::outline.clipOverhang;
        visible.addRect(box.adjusted(-overhang, -theme::outline.labelLift, overhang, overhang));
        QPainterPath gap;
        const int gapPadding = theme::outline.labelGapPadding;
        gap.addRect(labelRect.adjusted(-gapPadding, 0, gapPadding, 0));
        // Clipping the label's area out of the line, rather than painting over it, lets whatever
        // lies behind the field show through the gap.
        p.setClipPath(visible.subtracted(gap));
        p.setPen(QPen(accent, penWidth));
        p.drawRoundedRect(outline, look.cornerRadius, look.cornerRadius);
        // The label sits in the very gap that was clipped out, so the clip must go before it is
        // drawn.
        p.setClipping(false);
        p.setFont(labelFont);
        p.setPen(state.error || state.focused ? accent : labelColor);
        p.drawText(labelRect, Qt::AlignCenter, label);
    } else {
        p.setPen(QPen(accent, penWidth));
        p.drawRoundedRect(outline, look.cornerRadius, look.cornerRadius);
        labelFont.setPixelSize(look.restingPixelSize);
        p.setFont(labelFont);
        // Unlike the floating label, a resting one does not take the focus colour.
        p.setPen(state.error ? c.error : labelColor);
        // Only the left edge moves, so the indent also reduces the width the label is checked
        // against.
        const QRectF resting = restingLabel.adjusted(theme::outline.textIndent, 0, 0, 0);
        fits = QFontMetricsF(labelFont).horizontalAdvance(label) <= resting.width();
        p.drawText(resting, Qt::AlignVCenter | Qt::AlignLeft, label);
    }
    p.restore();
    return fits;
}

} // namespace tavrin
