#pragma once

#include "platform/scanner/scan_result.h"

#include <QtGlobal>

#include <optional>

namespace tavrin {

// What the barcode module (platform/modules/barcode_module.cpp, linking ZXing) gives the
// barcode decoder: one read of one picture, described without any type of the reader's.
struct PixelView {
    // How a pixel is laid out: one grey byte, or four bytes in the named order.
    enum class Layout { Lum, XRGB, BGRX, XBGR, RGBX };
    const uchar* bits = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    int bytesPerPixel = 1; // 2 reads every other byte of a packed YUV frame as grey
    Layout layout = Layout::Lum;
};

struct BarcodeModuleApi {
    static constexpr int kVersion = 1;
    int version;
    std::optional<ScanResult> (*read)(const PixelView& view);
};

} // namespace tavrin
