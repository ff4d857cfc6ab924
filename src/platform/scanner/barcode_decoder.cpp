#define ZX_USE_UTF8
#include "platform/scanner/barcode_decoder.h"

#include <QImage>
#include <QStringDecoder>
#include <QVideoFrame>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/ReadBarcode.h>

namespace {

const ZXing::DecodeHints& hints() {
    static const ZXing::DecodeHints h = [] {
        ZXing::DecodeHints x;
        x.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::DataMatrix |
                     ZXing::BarcodeFormat::Code128 | ZXing::BarcodeFormat::Code39 |
                     ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::EAN8 |
                     ZXing::BarcodeFormat::UPCA | ZXing::BarcodeFormat::ITF);
        // A card held sideways is normal at a counter.
        x.setTryRotate(true);
        x.setTryHarder(true);
        x.setTryDownscale(true);
        return x;
    }();
    return h;
}

std::optional<ScanResult> read(const ZXing::ImageView& view) {
    const ZXing::Result r = ZXing::ReadBarcode(view, hints());
    if (!r.isValid()) return std::nullopt;
    ScanResult result{QString::fromStdString(r.text()),
                      QString::fromLatin1(ZXing::ToString(r.format()))};
    if (r.contentType() == ZXing::ContentType::Binary) {
        // Binary bytes are read as UTF-8 when they are that, never as a guessed code page.
        const ZXing::ByteArray& bytes = r.bytes();
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        result.isText = !utf8.hasError();
        if (result.isText) result.text = text;
    }
    return result;
}

// The luminance plane of planar and semi-planar YUV frames is a grey image already, and
// packed RGB frames are read in place: no conversion on the common camera formats.
std::optional<ZXing::ImageView> viewOf(const QVideoFrame& f) {
    using PF = QVideoFrameFormat::PixelFormat;
    using ZXing::ImageFormat;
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
        return ZXing::ImageView(bits, w, h, ImageFormat::Lum, stride);
    case PF::Format_UYVY:
        return ZXing::ImageView(bits + 1, w, h, ImageFormat::Lum, stride, 2);
    case PF::Format_YUYV:
        return ZXing::ImageView(bits, w, h, ImageFormat::Lum, stride, 2);
    case PF::Format_ARGB8888:
    case PF::Format_ARGB8888_Premultiplied:
    case PF::Format_XRGB8888:
        return ZXing::ImageView(bits, w, h, ImageFormat::XRGB, stride);
    case PF::Format_BGRA8888:
    case PF::Format_BGRA8888_Premultiplied:
    case PF::Format_BGRX8888:
        return ZXing::ImageView(bits, w, h, ImageFormat::BGRX, stride);
    case PF::Format_ABGR8888:
    case PF::Format_XBGR8888:
        return ZXing::ImageView(bits, w, h, ImageFormat::XBGR, stride);
    case PF::Format_RGBA8888:
    case PF::Format_RGBX8888:
        return ZXing::ImageView(bits, w, h, ImageFormat::RGBX, stride);
    default:
        return std::nullopt;
    }
}

} // namespace

namespace BarcodeDecoder {

std::optional<ScanResult> decode(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    return read(ZXing::ImageView(grey.constBits(), grey.width(), grey.height(),
                                 ZXing::ImageFormat::Lum, int(grey.bytesPerLine())));
}

std::optional<ScanResult> decode(const QVideoFrame& frame) {
    if (!frame.isValid()) return std::nullopt;
    QVideoFrame f = frame; // shallow copy: map() is not const
    if (f.map(QVideoFrame::ReadOnly)) {
        std::optional<ScanResult> result;
        bool handled = false;
        if (const auto view = viewOf(f)) {
            handled = true;
            result = read(*view);
        }
        f.unmap();
        if (handled) return result;
    }
    // Anything else (10-bit, JPEG, GPU textures) goes through Qt's own conversion.
    return decode(f.toImage());
}

} // namespace BarcodeDecoder
