#pragma once

#include "widgets/theme.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QFont;
class QPainter;

namespace tavrin {

// How an outlined text box is drawn at a moment: the label rests inside the empty box, and
// floats onto the top border (which breaks around it) once the box has focus or text.
struct OutlineState {
    bool floating = false;
    bool focused = false;
    bool error = false;
};

// The measures and colours of one kind of outlined box. The defaults are those of the capture
// and registration forms; the login fields (`Input`) have their own.
struct OutlineLook {
    qreal cornerRadius = theme::outline.cornerRadius;
    qreal idleWidth = theme::outline.idleWidth;
    qreal focusWidth = theme::outline.focusWidth;
    QColor idleBorder;   // the theme's idle field border when invalid
    QColor restingLabel; // the theme's field label colour when invalid
    QColor focusColor;   // the accent when invalid
    int floatingPixelSize = theme::outline.floatingPixelSize;
    int restingPixelSize = theme::outline.restingPixelSize;
    qreal labelInset =
        theme::outline.labelInset; // from the box's leading edge to the floating label
};

// Paints the outline of `box` and its label. `restingLabel` is where the label sits when it
// does not float (the text area of the box). Every outlined field of the forms draws through
// this, so they all look and behave alike. Returns whether the label fitted: a floating label
// within the box, a resting one within `restingLabel`.
bool paintOutline(QPainter& painter, const QRectF& box, const QString& label,
                  const QRectF& restingLabel, const QFont& font, OutlineState state,
                  const OutlineLook& look = {});

} // namespace tavrin
