#include "widgets/form/outline.h"

#include "widgets/theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

void paintOutline(QPainter& p, const QRectF& box, const QString& label, const QRectF& restingLabel,
                  const QFont& font, OutlineState state) {
    const auto& c = theme::colors;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = state.error ? c.error : state.focused ? c.accent : c.idleFieldBorder;
    const qreal penWidth = (state.error || state.focused) ? 2.0 : 1.0;
    const QRectF outline = box.adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);

    QFont labelFont = font;
    if (state.floating) {
        labelFont.setPixelSize(12);
        const QFontMetrics fm(labelFont);
        const QRectF labelRect(outline.left() + kOutlineLabelInset,
                               outline.top() - fm.height() / 2.0, fm.horizontalAdvance(label),
                               fm.height());
        QPainterPath visible;
        visible.addRect(box.adjusted(-2, -kOutlineLabelLift, 2, 2));
        QPainterPath gap;
        gap.addRect(labelRect.adjusted(-4, 0, 4, 0));
        p.setClipPath(visible.subtracted(gap));
        p.setPen(QPen(accent, penWidth));
        p.drawRoundedRect(outline, 4, 4);
        p.setClipping(false);
        p.setFont(labelFont);
        p.setPen(state.error || state.focused ? accent : c.fieldLabel);
        p.drawText(labelRect, Qt::AlignCenter, label);
    } else {
        p.setPen(QPen(accent, penWidth));
        p.drawRoundedRect(outline, 4, 4);
        labelFont.setPixelSize(16);
        p.setFont(labelFont);
        p.setPen(state.error ? c.error : c.fieldLabel);
        p.drawText(restingLabel.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
    }
    p.restore();
}

} // namespace tavrin
