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

    // The w x h pixels from (left, top), every `step`-th pixel of every `step`-th row: the
    // same bytes, nothing copied. The part lies inside the picture.
    PixelView part(int left, int top, int w, int h, int step = 1) const {
        PixelView v = *this;
        v.bits = bits + qsizetype(top) * bytesPerLine + qsizetype(left) * bytesPerPixel;
        v.width = w / step;
        v.height = h / step;
        v.bytesPerLine = bytesPerLine * step;
        v.bytesPerPixel = bytesPerPixel * step;
        return v;
    }
};

struct BarcodeModuleApi {
    static constexpr int kVersion = 2;
    int version;
    // `thorough`: linear codes looked for on every row, in both directions. A quick read
    // looks for them only across the middle rows of the picture (where a code aimed at the
    // cut-out is) and costs a fraction of a thorough one.
    std::optional<ScanResult> (*read)(const PixelView& view, bool thorough);
};

} // namespace tavrin
