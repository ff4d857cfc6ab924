#include "platform/scanner/preview_picture.h"

#include "platform/scanner/scanner_overlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tavrin {

namespace {

// YUV to RGB through tables, in 1/1024ths, for the four cases Qt's own conversion knows;
// one clip table for the picture as it is and one darkened as black at the mask's alpha
// drawn over it would leave it, so the mask costs no pass of its own.
struct PreviewTables {
    static constexpr int kClipOffset = 512; // (value >> 10) lies in -400..700
    std::array<int, 256> y{}, rv{}, gu{}, gv{}, bu{};
    std::array<uchar, 1536> clip{}, dim{};

    PreviewTables(bool bt601, bool fullRange, int keep256) {
        const auto k = [](double c) { return int(std::lround(c * 1024)); };
        const double ys = fullRange ? 1.0 : 255.0 / 219.0, cs = fullRange ? 1.0 : 255.0 / 224.0;
        const double kr = bt601 ? 0.299 : 0.2126, kb = bt601 ? 0.114 : 0.0722;
        const double kg = 1 - kr - kb;
        for (int i = 0; i < 256; ++i) {
            const double c = (i - 128) * cs;
            y[size_t(i)] = k((i - (fullRange ? 0 : 16)) * ys) + 512; // + 0.5 for rounding
            rv[size_t(i)] = k(2 * (1 - kr) * c);
            gu[size_t(i)] = k(-2 * (1 - kb) * kb / kg * c);
            gv[size_t(i)] = k(-2 * (1 - kr) * kr / kg * c);
            bu[size_t(i)] = k(2 * (1 - kb) * c);
        }
        for (int i = 0; i < int(clip.size()); ++i) {
            const int v = std::clamp(i - kClipOffset, 0, 255);
            clip[size_t(i)] = uchar(v);
            dim[size_t(i)] = uchar((v * keep256 + 128) >> 8);
        }
    }
};

// For each target pixel along one axis, the frame pixel under its centre.
std::vector<int> previewSourceIndex(int targetLength, double shownStart, double shownLength,
                                    int sourceLength) {
    std::vector<int> at(size_t(std::max(targetLength, 0)));
    const double scale = sourceLength / shownLength;
    for (int i = 0; i < targetLength; ++i)
        at[size_t(i)] = std::clamp(int((i + 0.5 - shownStart) * scale), 0, sourceLength - 1);
    return at;
}

inline uint previewPixel(const uchar* clip, int c, int r, int g, int b) {
    constexpr int o = PreviewTables::kClipOffset;
    return 0xff000000u | uint(clip[((c + r) >> 10) + o]) << 16 |
           uint(clip[((c + g) >> 10) + o]) << 8 | uint(clip[((c + b) >> 10) + o]);
}

struct PreviewRow {
    uint* out;
    const int* xs;
    const uchar* y;
    const uchar* u;
    const uchar* v;
    int uvStep;
};

// Target pixels [from, to) of one row, through `clip`.
void previewYuvSpan(const PreviewRow& row, const PreviewTables& t, const uchar* clip, int from,
                    int to) {
    int chroma = -1, r = 0, g = 0, b = 0;
    for (int tx = from; tx < to; ++tx) {
        const int sx = row.xs[tx];
        if ((sx >> 1) != chroma) { // neighbours usually share their chroma sample
            chroma = sx >> 1;
            const uchar u = row.u[chroma * row.uvStep], v = row.v[chroma * row.uvStep];
            r = t.rv[v];
            g = t.gu[u] + t.gv[v];
            b = t.bu[u];
        }
        row.out[tx] = previewPixel(clip, t.y[row.y[sx]], r, g, b);
    }
}

void previewGreySpan(const PreviewRow& row, const PreviewTables& t, const uchar* clip, int from,
                     int to) {
    for (int tx = from; tx < to; ++tx)
        row.out[tx] = previewPixel(clip, t.y[row.y[row.xs[tx]]], 0, 0, 0);
}

void previewBgrxSpan(const PreviewRow& row, const uchar* clip, int from, int to) {
    constexpr int o = PreviewTables::kClipOffset;
    const auto* px = reinterpret_cast<const uint*>(row.y);
    for (int tx = from; tx < to; ++tx) {
        const uint p = px[row.xs[tx]];
        row.out[tx] = 0xff000000u | uint(clip[((p >> 16) & 0xff) + o]) << 16 |
                      uint(clip[((p >> 8) & 0xff) + o]) << 8 | uint(clip[(p & 0xff) + o]);
    }
}

} // namespace

namespace PreviewPicture {

bool render(const FramePlanes& f, QSize target, const QRectF& cutOut, QColor mask, QImage& out) {
    if (f.width <= 0 || f.height <= 0 || !f.y || target.isEmpty()) return false;
    const QRectF shown = ScannerOverlay::coverRect(QSizeF(f.width, f.height), QSizeF(target));
    if (shown.isEmpty()) return false;
    if (out.size() != target || out.format() != QImage::Format_RGB32 || !out.isDetached())
        out = QImage(target, QImage::Format_RGB32);
    const std::vector<int> xs =
        previewSourceIndex(target.width(), shown.left(), shown.width(), f.width);
    const std::vector<int> ys =
        previewSourceIndex(target.height(), shown.top(), shown.height(), f.height);
    // Only black masks are made: the picture keeps (255 - alpha) / 255 of itself.
    const int keep = int(std::lround((255 - mask.alpha()) * 256.0 / 255.0));
    // Grey frames are full range; the tables' luma then passes through unchanged.
    const bool grey = f.layout == FramePlanes::Layout::Grey;
    const PreviewTables tables(f.bt601, f.fullRange || grey, keep);
    const int w = target.width();
    const int cutLeft = std::clamp(int(std::lround(cutOut.left())), 0, w);
    const int cutRight = std::clamp(int(std::lround(cutOut.right())), cutLeft, w);
    const int cutTop = int(std::lround(cutOut.top())),
              cutBottom = int(std::lround(cutOut.bottom()));

    for (int ty = 0; ty < target.height(); ++ty) {
        const int sy = ys[size_t(ty)];
        const PreviewRow row{reinterpret_cast<uint*>(out.scanLine(ty)),
                             xs.data(),
                             f.y + qsizetype(sy) * f.yStride,
                             f.u ? f.u + qsizetype(sy / 2) * f.uvStride : nullptr,
                             f.v ? f.v + qsizetype(sy / 2) * f.uvStride : nullptr,
                             f.uvStep};
        const bool inside = ty >= cutTop && ty < cutBottom;
        // Darkened left of the cut-out, as it is inside, darkened right of it.
        const int spans[4] = {0, inside ? cutLeft : w, inside ? cutRight : w, w};
        for (int i = 0; i < 3; ++i) {
            const uchar* clip = i == 1 ? tables.clip.data() : tables.dim.data();
            if (spans[i] >= spans[i + 1]) continue;
            switch (f.layout) {
            case FramePlanes::Layout::Yuv420:
                previewYuvSpan(row, tables, clip, spans[i], spans[i + 1]);
                break;
            case FramePlanes::Layout::Grey:
                previewGreySpan(row, tables, clip, spans[i], spans[i + 1]);
                break;
            case FramePlanes::Layout::Bgrx:
                previewBgrxSpan(row, clip, spans[i], spans[i + 1]);
                break;
            }
        }
    }
    return true;
}

} // namespace PreviewPicture

} // namespace tavrin
