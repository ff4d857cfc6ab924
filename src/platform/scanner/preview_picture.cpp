#include "platform/scanner/preview_picture.h"

#include "platform/scanner/scanner_overlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrin {

namespace {

// YUV to RGB in 1/64ths of a level, for the four cases Qt's own conversion knows, in 16-bit
// arithmetic so that eight pixels go through each vector instruction: the conversion is
// most of the preview's cost. Within one level of the exact colours.
struct YuvCoefficients {
    // Luma scale in 1/16384ths (it is applied as (y << 7) * scale >> 16, then doubled).
    short yOffset, yScale, rv, gu, gv, bu;

    YuvCoefficients(bool bt601, bool fullRange) {
        const auto k = [](double c) { return short(std::lround(c * 64)); };
        const double ys = fullRange ? 1.0 : 255.0 / 219.0, cs = fullRange ? 1.0 : 255.0 / 224.0;
        const double kr = bt601 ? 0.299 : 0.2126, kb = bt601 ? 0.114 : 0.0722;
        const double kg = 1 - kr - kb;
        yOffset = short(fullRange ? 0 : 16);
        yScale = short(std::lround(ys * 16384));
        rv = k(2 * (1 - kr) * cs);
        gu = k(-2 * (1 - kb) * kb / kg * cs);
        gv = k(-2 * (1 - kr) * kr / kg * cs);
        bu = k(2 * (1 - kb) * cs);
    }
};

// The samples under one row's target pixels, and how much of the picture is kept there
// (256: all of it; less: darkened as black at the mask's alpha drawn over it would leave
// it, so the mask costs no pass of its own).
struct YuvSpan {
    const uchar* y;
    const uchar* u;
    const uchar* v;
    uint* out;
    int keep256;
};

// The one formula, pixel by pixel; the vector version below computes exactly this.
void convertScalar(const YuvSpan& s, const YuvCoefficients& c, int from, int to) {
    const auto channel = [&](int value) {
        return uint((std::clamp(value >> 6, 0, 255) * s.keep256 + 128) >> 8);
    };
    for (int i = from; i < to; ++i) {
        const int luma = ((int(s.y[i]) - c.yOffset) * 128 * c.yScale >> 16) * 2 + 32;
        const int cu = int(s.u[i]) - 128, cv = int(s.v[i]) - 128;
        s.out[i] = 0xff000000u | channel(luma + c.rv * cv) << 16 |
                   channel(luma + c.gu * cu + c.gv * cv) << 8 | channel(luma + c.bu * cu);
    }
}

void convertSpan(const YuvSpan& s, const YuvCoefficients& c, int from, int to) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), c128 = _mm_set1_epi16(128);
    const __m128i yOffset = _mm_set1_epi16(c.yOffset), yScale = _mm_set1_epi16(c.yScale);
    const __m128i half = _mm_set1_epi16(32), top = _mm_set1_epi16(255);
    const __m128i rv = _mm_set1_epi16(c.rv), gu = _mm_set1_epi16(c.gu), gv = _mm_set1_epi16(c.gv),
                  bu = _mm_set1_epi16(c.bu);
    const __m128i keep = _mm_set1_epi16(short(s.keep256)), alpha = _mm_set1_epi8(char(0xff));
    const auto load = [&](const uchar* p) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    };
    // A sum that leaves the 16 bits lies far outside 0..255 and saturates to the same clamp.
    const auto channel = [&](__m128i sum) {
        const __m128i v = _mm_min_epi16(_mm_max_epi16(_mm_srai_epi16(sum, 6), zero), top);
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(v, keep), c128), 8);
    };
    for (; from + 8 <= to; from += 8) {
        const __m128i y = _mm_sub_epi16(load(s.y + from), yOffset);
        const __m128i u = _mm_sub_epi16(load(s.u + from), c128);
        const __m128i v = _mm_sub_epi16(load(s.v + from), c128);
        const __m128i luma =
            _mm_add_epi16(_mm_slli_epi16(_mm_mulhi_epi16(_mm_slli_epi16(y, 7), yScale), 1), half);
        const __m128i r = channel(_mm_adds_epi16(luma, _mm_mullo_epi16(v, rv)));
        const __m128i g = channel(
            _mm_adds_epi16(luma, _mm_adds_epi16(_mm_mullo_epi16(u, gu), _mm_mullo_epi16(v, gv))));
        const __m128i b = channel(_mm_adds_epi16(luma, _mm_mullo_epi16(u, bu)));
        // Bytes B, G, R, 255 per pixel: RGB32 on a little-endian machine.
        const __m128i bg = _mm_unpacklo_epi8(_mm_packus_epi16(b, zero), _mm_packus_epi16(g, zero));
        const __m128i ra = _mm_unpacklo_epi8(_mm_packus_epi16(r, zero), alpha);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(s.out + from), _mm_unpacklo_epi16(bg, ra));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(s.out + from + 4), _mm_unpackhi_epi16(bg, ra));
    }
#endif
    convertScalar(s, c, from, to);
}

// The frame's samples under one row's target pixels. Luma is gathered only when the row is
// scaled (else it is read in place); chroma only when the row needs another chroma row than
// the last one (two rows share one in 4:2:0).
class RowSamples {
  public:
    RowSamples(const std::vector<int>& xs, int uvStep)
        : xs_(xs), y_(xs.size()), u_(xs.size(), 128), v_(xs.size(), 128), chroma_(xs.size()) {
        contiguous_ = true;
        for (size_t i = 0; i < xs.size(); ++i) {
            chroma_[i] = qsizetype(xs[i] >> 1) * uvStep;
            contiguous_ = contiguous_ && xs[i] == xs[0] + int(i);
        }
    }

    const uchar* luma(const uchar* row) {
        if (contiguous_) return row + (xs_.empty() ? 0 : xs_[0]);
        uchar* __restrict out = y_.data();
        for (size_t i = 0; i < xs_.size(); ++i)
            out[i] = row[xs_[i]];
        return y_.data();
    }

    void chroma(const uchar* u, const uchar* v) {
        if (!u || u == lastU_) return;
        lastU_ = u;
        uchar* __restrict uo = u_.data();
        uchar* __restrict vo = v_.data();
        for (size_t i = 0; i < chroma_.size(); ++i) {
            uo[i] = u[chroma_[i]];
            vo[i] = v[chroma_[i]];
        }
    }
    const uchar* u() const { return u_.data(); }
    const uchar* v() const { return v_.data(); }

  private:
    const std::vector<int>& xs_;
    std::vector<uchar> y_, u_, v_;
    std::vector<qsizetype> chroma_;
    bool contiguous_ = false;
    const uchar* lastU_ = nullptr;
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

// Packed RGB frames need no conversion: only the pixel under each target pixel, darkened
// where the mask lies.
void bgrxSpan(const uint* px, const std::vector<int>& xs, int keep256, uint* out, int from,
              int to) {
    const auto channel = [keep256](uint p, int shift) {
        return (((p >> shift) & 0xff) * uint(keep256) + 128) >> 8 << shift;
    };
    for (int tx = from; tx < to; ++tx) {
        const uint p = px[xs[size_t(tx)]];
        out[tx] = 0xff000000u | channel(p, 16) | channel(p, 8) | channel(p, 0);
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
    // Grey frames are full range; the luma then passes through unchanged.
    const bool grey = f.layout == FramePlanes::Layout::Grey;
    const YuvCoefficients coefficients(f.bt601, f.fullRange || grey);
    const bool packed = f.layout == FramePlanes::Layout::Bgrx;
    RowSamples samples(xs, f.uvStep);
    const int w = target.width();
    const int cutLeft = std::clamp(int(std::lround(cutOut.left())), 0, w);
    const int cutRight = std::clamp(int(std::lround(cutOut.right())), cutLeft, w);
    const int cutTop = int(std::lround(cutOut.top())),
              cutBottom = int(std::lround(cutOut.bottom()));

    for (int ty = 0; ty < target.height(); ++ty) {
        const int sy = ys[size_t(ty)];
        auto* line = reinterpret_cast<uint*>(out.scanLine(ty));
        const uchar* row = f.y + qsizetype(sy) * f.yStride;
        YuvSpan yuv{nullptr, samples.u(), samples.v(), line, 256};
        if (!packed) {
            yuv.y = samples.luma(row);
            samples.chroma(f.u ? f.u + qsizetype(sy / 2) * f.uvStride : nullptr,
                           f.v ? f.v + qsizetype(sy / 2) * f.uvStride : nullptr);
        }
        const bool inside = ty >= cutTop && ty < cutBottom;
        // Darkened left of the cut-out, as it is inside, darkened right of it.
        const int spans[4] = {0, inside ? cutLeft : w, inside ? cutRight : w, w};
        for (int i = 0; i < 3; ++i) {
            const int kept = i == 1 ? 256 : keep;
            if (spans[i] >= spans[i + 1]) continue;
            if (packed) {
                bgrxSpan(reinterpret_cast<const uint*>(row), xs, kept, line, spans[i],
                         spans[i + 1]);
            } else {
                yuv.keep256 = kept;
                convertSpan(yuv, coefficients, spans[i], spans[i + 1]);
            }
        }
    }
    return true;
}

} // namespace PreviewPicture

} // namespace tavrin
