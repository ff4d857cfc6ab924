#include "platform/scanner/barcode_decoder.h"

#include "platform/media_module_api.h"
#include "platform/module_loader.h"
#include "platform/scanner/barcode_module_api.h"

#include <QImage>

namespace tavrin {

namespace {

// The reader is a module, loaded with the first picture to decode.
std::optional<ScanResult> readWithModule(const PixelView& view) {
    static const BarcodeModuleApi* const reader =
        tavrin::loadModuleApi<BarcodeModuleApi>("barcode");
    return reader ? reader->read(view) : std::nullopt;
}

} // namespace

namespace BarcodeDecoder {

std::optional<ScanResult> decode(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    return readWithModule(PixelView{grey.constBits(), grey.width(), grey.height(),
                                    int(grey.bytesPerLine()), 1, PixelView::Layout::Lum});
}

std::optional<ScanResult> decode(const MediaFrame& frame) {
    const auto* media = tavrin::mediaModule();
    if (!frame.isValid() || !media) return std::nullopt;
    std::optional<ScanResult> result;
    if (media->withPixels(frame,
                          [&result](const PixelView& view) { result = readWithModule(view); }))
        return result;
    // Anything else (10-bit, JPEG, GPU textures) goes through Qt's own conversion.
    return decode(media->frameToImage(frame));
}

} // namespace BarcodeDecoder

} // namespace tavrin
