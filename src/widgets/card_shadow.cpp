/*
 * Paints a card's shadow as nested rounded rectangles, the widest first and each smaller one over
 * it.
 */
#include "widgets/card_shadow.h"

#include "widgets/theme.h"

#include <QPainter>

namespace tavrin {

void paintCardShadow(QPainter& painter, const QRectF& card, qreal radius) {
    painter.setPen(Qt::NoPen);
    const auto& s = theme::cardShadow;
    for (int i = s.rings; i >= 1; --i) {
        // The outermost ring is the faintest.
        QColor ring = theme::colors.cardShadow;
        // With three rings, the theme's alpha is multiplied by 1, 2 and 3 going inward.
        ring.setAlpha(ring.alpha() * (s.rings + 1 - i));
        painter.setBrush(ring);
        painter.drawRoundedRect(
            card.adjusted(-i * s.spread, i * s.dropTop, i * s.spread, i * s.dropBottom), radius + i,
            radius + i);
    }
}

} // namespace tavrin
