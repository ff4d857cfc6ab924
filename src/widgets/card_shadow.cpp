#include "widgets/card_shadow.h"

#include "widgets/theme.h"

#include <QPainter>

namespace tavrin {

void paintCardShadow(QPainter& painter, const QRectF& card, qreal radius) {
    painter.setPen(Qt::NoPen);
    for (int i = 3; i >= 1; --i) {
        QColor ring = theme::colors.cardShadow;
        ring.setAlpha(ring.alpha() * (4 - i));
        painter.setBrush(ring);
        painter.drawRoundedRect(card.adjusted(-i * 0.5, i * 0.25, i * 0.5, i * 0.75), radius + i,
                                radius + i);
    }
}

} // namespace tavrin
