#pragma once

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

// Room above the box that the floating label needs.
inline constexpr int kOutlineLabelLift = 8;
// Height of the outlined box and the inset of the label from its leading edge.
inline constexpr int kOutlineBoxHeight = 56;
inline constexpr int kOutlineLabelInset = 12;

// Paints the outline of `box` and its label. `restingLabel` is where the label sits when it
// does not float (the text area of the box). Every outlined field of the forms draws through
// this, so they all look and behave alike.
void paintOutline(QPainter& painter, const QRectF& box, const QString& label,
                  const QRectF& restingLabel, const QFont& font, OutlineState state);

} // namespace tavrin
