#pragma once

#include <QColor>
#include <QRectF>
#include <QSize>

class QPainter;

namespace tavrin {

// Geometry and painting of the scan-window mask. Pure functions, so the size rule is
// testable without a widget.
namespace ScannerOverlay {

constexpr int kLargeSide = 300;
constexpr int kSmallSide = 150;
constexpr int kLargeFrom = 400; // both sides of the rule's area at least this
constexpr qreal kCornerLength = 30;
constexpr qreal kCornerRadius = 10;

// The corner marks take the colour their caller gives: the view passes its palette's
// highlight, which the application sets to its accent. Without one they are not drawn.
struct Style {
    QColor mask{0, 0, 0, 140};
    QColor corners;
    qreal cornerWidth = 6;
};

// Side of the square cut-out for an area of this size (the window the screen lives in).
int cutOutSide(QSize ruleArea);

// The cut-out, centred in the view, without margin or offset.
QRectF cutOutRect(QSizeF viewSize, int side);

// Where a picture of `picture` size goes so that it covers `area`, keeping its proportions
// and centred; the overflow is cut off.
QRectF coverRect(QSizeF picture, QSizeF area);

// Darkens `area` outside the rounded cut-out and draws its four corner marks.
void paint(QPainter& painter, const QRectF& area, const QRectF& cutOut, const Style& style = {});

// What `paint` adds to a picture already darkened outside the cut-out's square: the mask
// in the square's corners, outside their rounding, and the corner marks. It touches only
// the pixels near the four corners.
void paintCutOutCorners(QPainter& painter, const QRectF& cutOut, const Style& style = {});

} // namespace ScannerOverlay

} // namespace tavrin
