#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace tavrin {

// Decodes a JPEG to cover `pixels` (centred, cropped, never stretched) as an opaque RGB32
// image, scaling inside the decoder: at the smallest of its DCT scales (n/8 of its size, n
// from 1 to 16) that covers `pixels`. When that scale is within 2 % of just covering, only
// the centred `pixels` window is decoded and returned (a 1920x1080 picture for a 1280x800
// window: the middle 1280x800 of its 6/8 scale, about half of the memory and a fraction of
// the work of decoding it whole and scaling it down); otherwise the picture at that scale is
// smoothed down to just cover `pixels`, for the caller to centre.
//
// A null image when the data is not a JPEG this decoder can turn into RGB (a corrupt file, a
// CMYK picture, a size of zero) or when even 16/8 does not cover `pixels`: the caller then
// falls back on the general image reader.
QImage decodeJpegToCover(const QByteArray& jpeg, QSize pixels);

// The picture's size from its header alone (no pixels decoded); invalid when it is no JPEG.
QSize jpegSize(const QByteArray& jpeg);

} // namespace tavrin
