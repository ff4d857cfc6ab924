/*
 * Works out where the scan window and the camera picture go in a view, and paints the mask and
 * corner marks for that window. Both painting entry points share one routine, which restores the
 * painter's state, and differ only in the outer rectangle they give it.
 */
#include "platform/scanner/scanner_overlay.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace ScannerOverlay {

// The shorter side decides: 400 by 400 gives 300, 1200 by 399 gives 150.
int cutOutSide(QSize ruleArea) {
    return ruleArea.width() >= kLargeFrom && ruleArea.height() >= kLargeFrom ? kLargeSide
                                                                             : kSmallSide;
}

QRectF cutOutRect(QSizeF viewSize, int side) {
    return {(viewSize.width() - side) / 2.0, (viewSize.height() - side) / 2.0, qreal(side),
            qreal(side)};
}

QRectF coverRect(QSizeF picture, QSizeF area) {
    if (picture.isEmpty() || area.isEmpty()) return {};
    // A 1280 by 720 picture over a 400 by 400 area becomes about 711 by 400 with its left at about
    // -156, so the overflow is split evenly.
    const QSizeF scaled = picture.scaled(area, Qt::KeepAspectRatioByExpanding);
    return {(area.width() - scaled.width()) / 2.0, (area.height() - scaled.height()) / 2.0,
            scaled.width(), scaled.height()};
}

namespace {

// Each mark follows the cut-out's rounded corner and runs kCornerLength along both edges
// from the corner point.
QPainterPath cornerMarks(const QRectF& cutOut) {
    const qreal r = kCornerRadius, len = kCornerLength;
    const qreal l = cutOut.left(), t = cutOut.top(), rt = cutOut.right(), b = cutOut.bottom();
    QPainterPath marks;
    marks.moveTo(l, t + len);
    marks.lineTo(l, t + r);
    // Qt counts angles anticlockwise from three o'clock, so -90 turns clockwise from the left edge
    // to the top. With l 100 and t 50 this mark runs through (100,80), (100,60), (110,50) and
    // (130,50).
    marks.arcTo(l, t, 2 * r, 2 * r, 180, -90);
    marks.lineTo(l + len, t);
    marks.moveTo(rt - len, t);
    marks.lineTo(rt - r, t);
    marks.arcTo(rt - 2 * r, t, 2 * r, 2 * r, 90, -90);
    marks.lineTo(rt, t + len);
    marks.moveTo(rt, b - len);
    marks.lineTo(rt, b - r);
    marks.arcTo(rt - 2 * r, b - 2 * r, 2 * r, 2 * r, 0, -90);
    marks.lineTo(rt - len, b);
    marks.moveTo(l + len, b);
    marks.lineTo(l + r, b);
    marks.arcTo(l, b - 2 * r, 2 * r, 2 * r, 270, -90);
    marks.lineTo(l, b - len);
    return marks;
}

void drawCornerMarks(QPainter& painter, const QRectF& cutOut, const Style& style) {
    if (!style.corners.isValid()) return;
    QPen pen(style.corners, style.cornerWidth);
    // Qt's default square cap would lengthen each end by half the pen width.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cornerMarks(cutOut));
}

// The mask over `outer` with the rounded cut-out left clear, then the corner marks.
void paintMaskAndMarks(QPainter& painter, const QRectF& outer, const QRectF& cutOut,
                       const Style& style) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath mask;
    // Points inside both shapes count as crossed twice and stay unfilled, which keeps the window
    // clear.
    mask.setFillRule(Qt::OddEvenFill);
    mask.addRect(outer);
    mask.addRoundedRect(cutOut, kCornerRadius, kCornerRadius);
    painter.fillPath(mask, style.mask);
    drawCornerMarks(painter, cutOut, style);
    painter.restore();
}

} // namespace

void paint(QPainter& painter, const QRectF& area, const QRectF& cutOut, const Style& style) {
    paintMaskAndMarks(painter, area, cutOut, style);
}

void paintCutOutCorners(QPainter& painter, const QRectF& cutOut, const Style& style) {
    // With the square itself as the outer edge, only the slivers outside the rounding are filled,
    // so surroundings already dark are not darkened twice.
    paintMaskAndMarks(painter, cutOut, cutOut, style);
}

} // namespace ScannerOverlay

} // namespace tavrin
