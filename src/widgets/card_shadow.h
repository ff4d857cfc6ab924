#pragma once

#include <QMarginsF>
#include <QRectF>

class QPainter;

namespace tavrin {

// The soft shadow a little below a raised surface (cards, list rows, buttons), painted as a
// few rings rather than by a graphics effect, which renders its widget offscreen and blurs
// it again on every repaint.

// A widget leaves theme::cardShadow.room free around its surface, inside its own box, for
// the rings.

// Paints the rings under `card` (corner radius `radius`); the pen is left off.
void paintCardShadow(QPainter& painter, const QRectF& card, qreal radius);

} // namespace tavrin
