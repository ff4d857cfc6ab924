#pragma once

#include "platform/scanner/scan_result.h"

#include <QRect>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>

class QImage;

namespace tavrin {

class MediaFrame;
struct PixelView;

// Where a person aims a code: the scanner view's size and its cut-out, in the view's
// pixels. The frame is shown scaled to cover the view (ScannerOverlay::coverRect). Empty:
// the whole frame.
struct ScanArea {
    QSizeF view;
    QRectF cutOut;
    bool isEmpty() const { return view.isEmpty() || cutOut.isEmpty(); }
    friend bool operator==(const ScanArea&, const ScanArea&) = default;
};

// The pixels of a frame that are read, and every how many pixels.
struct DecodeRegion {
    QRect rect;
    int step = 1;
    friend bool operator==(const DecodeRegion&, const DecodeRegion&) = default;
};

// Reads one code from a picture. Only the symbologies printed on loyalty cards and
// tickets are searched for, so that camera noise is not taken for some rare format.
// Pure and thread-safe: the scanner calls it on its worker thread.
namespace BarcodeDecoder {

// A code is aimed at the cut-out, but rarely dead centre, and a linear code held in it may
// be wider than it: a band of a quarter of its side on each side is read as well (an
// EAN-13 at four pixels a bar fits in the large cut-out with its band). What lies further
// out is not read: that is most of the frame, and most of the cost.
constexpr double kBand = 0.25;
// Fewer pixels across the cut-out than this and a code that fills a third of it has
// modules under three pixels wide, too few to read; above it every other pixel is enough.
constexpr int kSamplesAcross = 400;

// The cut-out of `area` mapped onto a frame of `frame` size, widened by the band and cut to
// the frame, with the step that keeps at least kSamplesAcross pixels across the cut-out.
// An empty area, or one that does not meet the frame, gives the whole frame.
DecodeRegion regionFor(QSize frame, const ScanArea& area);

using RegionReader = std::function<void(const PixelView& pixels, const DecodeRegion& region)>;
// Calls `read` with the pixels of `frame` inside the region for `area` (and that region), in
// place where the frame's layout allows (grey plane of YUV, packed RGB), else from a grey
// copy. False when the frame has no pixels to read.
bool withRegion(const MediaFrame& frame, const ScanArea& area, const RegionReader& read);

// One read of `view` (see BarcodeModuleApi::read for `thorough`).
std::optional<ScanResult> read(const PixelView& view, bool thorough = true);

std::optional<ScanResult> decode(const MediaFrame& frame, const ScanArea& area = {},
                                 bool thorough = true);
std::optional<ScanResult> decode(const QImage& image, const ScanArea& area = {},
                                 bool thorough = true);

} // namespace BarcodeDecoder

} // namespace tavrin
