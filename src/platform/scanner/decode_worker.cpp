#include "platform/scanner/decode_worker.h"

#include "platform/scanner/barcode_module_api.h"

#include <algorithm>
#include <cstring>

namespace tavrin {

namespace {

// Every this many pixels of every this many rows are compared: enough for a hand, a card
// or a camera's noise to change some of them, and a few thousand bytes for a whole region.
constexpr int kSampleGrid = 8;

void sampleInto(const PixelView& v, std::vector<uchar>& out) {
    out.clear();
    for (int y = kSampleGrid / 2; y < v.height; y += kSampleGrid) {
        const uchar* row = v.bits + qsizetype(y) * v.bytesPerLine;
        for (int x = kSampleGrid / 2; x < v.width; x += kSampleGrid) {
            const uchar* p = row + qsizetype(x) * v.bytesPerPixel;
            // All four bytes of a packed RGB pixel, the grey byte otherwise.
            out.insert(out.end(), p, p + (v.layout == PixelView::Layout::Lum ? 1 : 4));
        }
    }
}

} // namespace

bool FrameReader::sameAsLast(const PixelView& view, const DecodeRegion& region) {
    sampleInto(view, samples_);
    const bool same = haveLast_ && region == lastRegion_ && samples_ == previous_;
    std::swap(samples_, previous_);
    lastRegion_ = region;
    return same;
}

FrameReader::Outcome FrameReader::read(const PixelView& view, const DecodeRegion& region,
                                       Clock::time_point now) {
    Outcome out;
    if (sameAsLast(view, region)) {
        out.result = lastResult_;
        out.reused = true;
        return out;
    }
    out.result = BarcodeDecoder::read(view, false);
    if (!out.result && (!lastThorough_ || now - *lastThorough_ >= kThoroughEvery)) {
        lastThorough_ = now;
        out.thorough = true;
        out.result = BarcodeDecoder::read(view, true);
    }
    lastResult_ = out.result;
    haveLast_ = true;
    return out;
}

FrameReader::Outcome FrameReader::read(const MediaFrame& frame, const ScanArea& area,
                                       Clock::time_point now) {
    Outcome out;
    BarcodeDecoder::withRegion(frame, area, [&](const PixelView& view, const DecodeRegion& region) {
        out = read(view, region, now);
    });
    return out;
}

void DecodeWorker::decode(const MediaFrame& frame, const ScanArea& area, quint64 ticket) {
    Q_EMIT decoded(ticket, reader_.read(frame, area, FrameReader::Clock::now()).result);
}

} // namespace tavrin
