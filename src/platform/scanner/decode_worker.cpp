#include "platform/scanner/decode_worker.h"

#include "platform/scanner/barcode_module_api.h"

#include <cstdlib>

namespace tavrin {

void SceneCells::measure(const PixelView& v) {
    // Every other pixel of every other row: 4 x 4 samples a cell. Packed RGB is judged by
    // one of its bytes, which is as good a picture of the scene as the grey.
    constexpr int kGrid = 2, kSamples = kCell / kGrid;
    const int channel = v.layout == PixelView::Layout::Lum ? 0 : 1;
    columns_ = v.width / kCell;
    rows_ = v.height / kCell;
    brightness_.assign(size_t(columns_) * size_t(rows_), 0);
    detail_.assign(brightness_.size(), 0);
    std::vector<int> above(size_t(columns_) * kSamples), here(above.size());
    for (int sy = 0; sy < rows_ * kSamples; ++sy) {
        const uchar* row = v.bits + qsizetype(sy * kGrid) * v.bytesPerLine + channel;
        const size_t cellRow = size_t(sy / kSamples) * size_t(columns_);
        for (int sx = 0; sx < columns_ * kSamples; ++sx) {
            const int p = row[qsizetype(sx * kGrid) * v.bytesPerPixel];
            here[size_t(sx)] = p;
            const size_t cell = cellRow + size_t(sx / kSamples);
            brightness_[cell] += p;
            if (sx % kSamples) detail_[cell] += std::abs(p - here[size_t(sx) - 1]);
            if (sy % kSamples) detail_[cell] += std::abs(p - above[size_t(sx)]);
        }
        std::swap(above, here);
    }
}

bool SceneCells::sameSceneAs(const SceneCells& other) const {
    if (isEmpty() || columns_ != other.columns_ || rows_ != other.rows_) return false;
    int changed = 0;
    for (size_t i = 0; i < brightness_.size() && changed < kChangedCells; ++i)
        changed += std::abs(brightness_[i] - other.brightness_[i]) > kBrightnessChange ||
                   std::abs(detail_[i] - other.detail_[i]) > kDetailChange;
    return changed < kChangedCells;
}

FrameReader::Outcome FrameReader::read(const PixelView& view, const DecodeRegion& region,
                                       Clock::time_point now) {
    Outcome out;
    scene_.measure(view);
    const bool still = region == lastRegion_ && scene_.sameSceneAs(lastRead_);
    const bool thoroughDue = !lastThorough_ || now - *lastThorough_ >= kThoroughEvery;
    if (still) {
        // The scene last read, with a camera's noise on it: what was read then is still
        // there, or still is not, so the quick read is not made again. A code that only a
        // thorough read finds, held still, is still looked for as often as ever.
        out.reused = true;
        out.result = lastResult_;
        if (out.result || !thoroughDue) return out;
    } else {
        out.result = BarcodeDecoder::read(view, false);
        std::swap(scene_, lastRead_);
        lastRegion_ = region;
    }
    if (!out.result && thoroughDue) {
        lastThorough_ = now;
        out.thorough = true;
        out.result = BarcodeDecoder::read(view, true);
    }
    lastResult_ = out.result;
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
