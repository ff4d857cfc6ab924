#pragma once

#include "platform/scanner/media_frame.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>

namespace tavrin {

// The scanner's preview made straight from a camera frame's planes: each pixel of the view
// is converted once, from the frame pixel under it (the frame scaled to cover the view,
// centred, the overflow cut off), and darkened by `mask` where it lies outside the cut-out.
// No full-size RGB copy of the frame is made, no second scaling pass and no blending pass:
// at 30 frames a second those cost more than the conversion itself.
namespace PreviewPicture {

// Renders into `out` (reused when it has `target` size and format RGB32 and no other
// owner, else made anew). The cut-out's rounded corners and marks are not drawn here
// (ScannerOverlay::paintCutOutCorners). False when the planes have no pixels.
bool render(const FramePlanes& planes, QSize target, const QRectF& cutOut, QColor mask,
            QImage& out);

} // namespace PreviewPicture

} // namespace tavrin
