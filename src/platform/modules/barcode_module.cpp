// The barcode module: ZXing reads the codes, loaded with the first picture to decode.
#define ZX_USE_UTF8
#include "platform/module_loader.h"
#include "platform/scanner/barcode_module_api.h"

#include <QStringDecoder>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/ReadBarcode.h>

namespace {

using tavrin::BarcodeModuleApi;
using tavrin::PixelView;
using tavrin::ScanResult;

// Both sets of hints are built on the first call and live for the run, so the returned reference
// stays valid and later calls only choose between them.
const ZXing::DecodeHints& hints(bool thorough) {
    static const auto make = [](bool harder) {
        ZXing::DecodeHints x;
        x.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::DataMatrix |
                     ZXing::BarcodeFormat::Code128 | ZXing::BarcodeFormat::Code39 |
                     ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::EAN8 |
                     ZXing::BarcodeFormat::UPCA | ZXing::BarcodeFormat::ITF);
        // A card held sideways is normal at a counter.
        x.setTryRotate(true);
        x.setTryHarder(harder);
        x.setTryDownscale(true);
        return x;
    };
    static const ZXing::DecodeHints quick = make(false), harder = make(true);
    return thorough ? harder : quick;
}

// Lum leaves the switch by break and shares the final return, so a layout without a case of its
// own would be read as grey too.
ZXing::ImageFormat formatOf(PixelView::Layout layout) {
    switch (layout) {
    case PixelView::Layout::XRGB:
        return ZXing::ImageFormat::XRGB;
    case PixelView::Layout::BGRX:
        return ZXing::ImageFormat::BGRX;
    case PixelView::Layout::XBGR:
        return ZXing::ImageFormat::XBGR;
    case PixelView::Layout::RGBX:
        return ZXing::ImageFormat::RGBX;
    case PixelView::Layout::Lum:
        break;
    }
    return ZXing::ImageFormat::Lum;
}

std::optional<ScanResult> read(const PixelView& v, bool thorough) {
    // The view points at the caller's pixels without copying them, so v.bits must stay valid until
    // ReadBarcode returns. Passing bytesPerLine lets rows carry padding at their end.
    const ZXing::ImageView view(v.bits, v.width, v.height, formatOf(v.layout), v.bytesPerLine,
                                v.bytesPerPixel);
    const ZXing::Result r = ZXing::ReadBarcode(view, hints(thorough));
    if (!r.isValid()) return std::nullopt;
    ScanResult result{QString::fromStdString(r.text()),
                      QString::fromLatin1(ZXing::ToString(r.format()))};
    if (r.contentType() == ZXing::ContentType::Binary) {
        // Binary bytes are read as UTF-8 when they are that, never as a guessed code page.
        const ZXing::ByteArray& bytes = r.bytes();
        // The bytes C3 A9 decode to one accented letter and replace the text; a lone FF is an
        // error, so isText becomes false and the text from r.text() stays.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        result.isText = !utf8.hasError();
        if (result.isText) result.text = text;
    }
    return result;
}

// The version comes first because loadModule reads the table's first int before anything else and
// refuses the module when it differs from the one expected.
const BarcodeModuleApi kApi{BarcodeModuleApi::kVersion, read};

} // namespace

TAVRIN_MODULE_API(kApi)
