#include "platform/scanner/barcode_decoder.h"

#include "platform/module_loader.h"
#include "platform/scanner/barcode_module_api.h"

#include <QImage>
#include <QVideoFrame>

namespace {

// The reader is a module, loaded with the first picture to decode.
std::optional<ScanResult> readWithModule(const PixelView& view) {
    static const BarcodeModuleApi* const reader =
        tavrin::loadModuleApi<BarcodeModuleApi>("barcode");
    return reader ? reader->read(view) : std::nullopt;
}

// The luminance plane of planar and semi-planar YUV frames is a grey image already, and
// packed RGB frames are read in place: no conversion on the common camera formats.
std::optional<PixelView> viewOf(const QVideoFrame& f) {
    using PF = QVideoFrameFormat::PixelFormat;
    using Layout = PixelView::Layout;
    const int w = f.width(), h = f.height();
    const uchar* bits = f.bits(0);
    const int stride = f.bytesPerLine(0);
    switch (f.pixelFormat()) {
    case PF::Format_YUV420P:
    case PF::Format_YUV422P:
    case PF::Format_YV12:
    case PF::Format_NV12:
    case PF::Format_NV21:
    case PF::Format_IMC1:
    case PF::Format_IMC2:
    case PF::Format_IMC3:
    case PF::Format_IMC4:
    case PF::Format_Y8:
        return PixelView{bits, w, h, stride, 1, Layout::Lum};
    case PF::Format_UYVY:
        return PixelView{bits + 1, w, h, stride, 2, Layout::Lum};
    case PF::Format_YUYV:
        return PixelView{bits, w, h, stride, 2, Layout::Lum};
    case PF::Format_ARGB8888:
    case PF::Format_ARGB8888_Premultiplied:
    case PF::Format_XRGB8888:
        return PixelView{bits, w, h, stride, 4, Layout::XRGB};
    case PF::Format_BGRA8888:
    case PF::Format_BGRA8888_Premultiplied:
    case PF::Format_BGRX8888:
        return PixelView{bits, w, h, stride, 4, Layout::BGRX};
    case PF::Format_ABGR8888:
    case PF::Format_XBGR8888:
        return PixelView{bits, w, h, stride, 4, Layout::XBGR};
    case PF::Format_RGBA8888:
    case PF::Format_RGBX8888:
        return PixelView{bits, w, h, stride, 4, Layout::RGBX};
    default:
        return std::nullopt;
    }
}

} // namespace

namespace BarcodeDecoder {

std::optional<ScanResult> decode(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    return readWithModule(PixelView{grey.constBits(), grey.width(), grey.height(),
                                    int(grey.bytesPerLine()), 1, PixelView::Layout::Lum});
}

std::optional<ScanResult> decode(const QVideoFrame& frame) {
    if (!frame.isValid()) return std::nullopt;
    QVideoFrame f = frame; // shallow copy: map() is not const
    if (f.map(QVideoFrame::ReadOnly)) {
        std::optional<ScanResult> result;
        bool handled = false;
        if (const auto view = viewOf(f)) {
            handled = true;
            result = readWithModule(*view);
        }
        f.unmap();
        if (handled) return result;
    }
    // Anything else (10-bit, JPEG, GPU textures) goes through Qt's own conversion.
    return decode(f.toImage());
}

} // namespace BarcodeDecoder
