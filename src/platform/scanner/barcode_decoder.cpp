/*
 * Cuts the aimed-at part out of a picture and has the barcode module read it. Both decode
 * overloads work out a region with regionFor, hand its pixels to a callback, and take the result
 * from there. A camera frame is read in place if the media module can expose its pixels, else
 * through a grey image.
 */
#include "platform/scanner/barcode_decoder.h"

#include "platform/media_module_api.h"
#include "platform/module_loader.h"
#include "platform/scanner/barcode_module_api.h"
#include "platform/scanner/scanner_overlay.h"

#include <QImage>

#include <cmath>

namespace tavrin {

namespace BarcodeDecoder {

DecodeRegion regionFor(QSize frame, const ScanArea& area) {
    const QRect whole(QPoint(), frame);
    if (frame.isEmpty() || area.isEmpty()) return {whole, 1};
    // Where the frame lies in the view, so the cut-out maps back onto the frame's pixels.
    const QRectF shown = ScannerOverlay::coverRect(QSizeF(frame), area.view);
    // Also guards the division by the shown width below.
    if (shown.isEmpty()) return {whole, 1};
    const double scale = frame.width() / shown.width();
    const QRectF cut((area.cutOut.left() - shown.left()) * scale,
                     (area.cutOut.top() - shown.top()) * scale, area.cutOut.width() * scale,
                     area.cutOut.height() * scale);
    const double band = kBand * std::max(cut.width(), cut.height());
    // A 1920x1080 frame shown at 960x540 has scale 2. A 400x400 cut-out at (280, 70) becomes
    // 800x800 at (560, 140), and the band of 200 widens it to 1200x1200 at (360, -60), which the
    // frame clips to 1200x1080 at (360, 0). The step is 800 / 400 = 2.
    const QRect wanted = cut.adjusted(-band, -band, band, band).toAlignedRect() & whole;
    if (wanted.isEmpty()) return {whole, 1};
    const int step = std::max(1, int(std::min(cut.width(), cut.height()) / kSamplesAcross));
    return {wanted, step};
}

std::optional<ScanResult> read(const PixelView& view, bool thorough) {
    // The reader is a module, loaded with the first picture to decode.
    static const BarcodeModuleApi* const reader =
        tavrin::loadModuleApi<BarcodeModuleApi>("barcode");
    // The static pointer is set once, so a module that failed to load is not tried again and every
    // later read gives nullopt.
    if (!reader || view.width <= 0 || view.height <= 0) return std::nullopt;
    return reader->read(view, thorough);
}

namespace {

void readRegion(const PixelView& whole, const ScanArea& area, const RegionReader& read) {
    const DecodeRegion r = regionFor(QSize(whole.width, whole.height), area);
    read(whole.part(r.rect.left(), r.rect.top(), r.rect.width(), r.rect.height(), r.step), r);
}

bool withImageRegion(const QImage& image, const ScanArea& area, const RegionReader& read) {
    if (image.isNull()) return false;
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The view points into `grey`, which lives only until this function returns: the callback must
    // not keep it. Rows may be padded, hence bytesPerLine rather than the width.
    readRegion(PixelView{grey.constBits(), grey.width(), grey.height(), int(grey.bytesPerLine()), 1,
                         PixelView::Layout::Lum},
               area, read);
    return true;
}

} // namespace

// True means that pixels were handed to `read`, not that a code was found.
bool withRegion(const MediaFrame& frame, const ScanArea& area, const RegionReader& read) {
    const auto* media = tavrin::mediaModule();
    if (!frame.isValid() || !media) return false;
    if (media->withPixels(frame, [&](const PixelView& whole) { readRegion(whole, area, read); }))
        return true;
    // Anything else (10-bit, JPEG, GPU textures) goes through Qt's own conversion.
    return withImageRegion(media->frameToImage(frame), area, read);
}

std::optional<ScanResult> decode(const QImage& image, const ScanArea& area, bool thorough) {
    std::optional<ScanResult> result;
    withImageRegion(image, area,
                    [&](const PixelView& v, const DecodeRegion&) { result = read(v, thorough); });
    return result;
}

std::optional<ScanResult> decode(const MediaFrame& frame, const ScanArea& area, bool thorough) {
    std::optional<ScanResult> result;
    withRegion(frame, area,
               [&](const PixelView& v, const DecodeRegion&) { result = read(v, thorough); });
    return result;
}

} // namespace BarcodeDecoder

} // namespace tavrin
