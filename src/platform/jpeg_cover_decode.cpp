#include "platform/jpeg_cover_decode.h"

#include "platform/large_image.h"

#include <csetjmp>
#include <cstring>

#include <jpeglib.h>

namespace tavrin {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the decode. Everything the jump passes over lives in this struct (plain memory whose
// address libjpeg holds), so nothing with a destructor is skipped.
struct Decode {
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    QByteArray row;
};

[[noreturn]] void jumpBack(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<Decode*>(cinfo->err)->failed, 1);
}

// Warnings (a truncated file, extraneous bytes) would be printed on stderr by default.
void quiet(j_common_ptr, int) {}

#ifdef JCS_EXTENSIONS
// Qt's RGB32 is 0xffRRGGBB in a 32-bit word, so its byte order follows the machine's.
constexpr J_COLOR_SPACE kRgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
#endif

// A DCT scale may overshoot the covering size by up to a fifth (at 6/8 when 5/8 was just too
// small). Up to this much the picture is only cropped a little more than exactly covering
// would: at most 1 % on each side.
constexpr double kCropTolerance = 1.02;

// Fills `image` (and `covering`, the picture's size scaled to just cover `pixels`) or leaves
// it null. When the DCT scale overshoots `covering` by more than the tolerance, the whole
// scaled picture is returned for the caller to scale down; otherwise only the centred window
// of `pixels`. With `pixels` empty only the header is read and `covering` is the picture's own
// size. Nothing with a destructor is made after setjmp.
void decodeInto(QImage& image, QSize& covering, const QByteArray& jpeg, QSize pixels) {
#ifdef JCS_EXTENSIONS
    Decode decode;
    jpeg_decompress_struct cinfo{};
    cinfo.err = jpeg_std_error(&decode.errors);
    decode.errors.error_exit = jumpBack;
    decode.errors.emit_message = quiet;
    if (setjmp(decode.failed)) {
        jpeg_destroy_decompress(&cinfo);
        image = QImage();
        return;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (pixels.isEmpty()) {
        covering = QSize(int(cinfo.image_width), int(cinfo.image_height));
        jpeg_destroy_decompress(&cinfo);
        return;
    }
    cinfo.out_color_space = kRgb32;
    cinfo.scale_denom = 8;
    for (cinfo.scale_num = 1; cinfo.scale_num <= 16; ++cinfo.scale_num) {
        jpeg_calc_output_dimensions(&cinfo);
        if (int(cinfo.output_width) >= pixels.width() &&
            int(cinfo.output_height) >= pixels.height())
            break;
    }
    if (cinfo.scale_num > 16) {
        jpeg_destroy_decompress(&cinfo);
        return;
    }
    covering = QSize(int(cinfo.image_width), int(cinfo.image_height))
                   .scaled(pixels, Qt::KeepAspectRatioByExpanding);
    const QSize scaled(int(cinfo.output_width), int(cinfo.output_height));
    const QSize keep = scaled.width() <= covering.width() * kCropTolerance &&
                               scaled.height() <= covering.height() * kCropTolerance
                           ? pixels
                           : scaled;
    jpeg_start_decompress(&cinfo);
    // Only the centred window that is kept is decoded: columns outside it are not (the
    // decoder widens the window to its block edges), rows above it are skipped and rows below
    // it never read.
    const int left = (scaled.width() - keep.width()) / 2;
    const int top = (scaled.height() - keep.height()) / 2;
    JDIMENSION cropLeft = JDIMENSION(left);
    JDIMENSION cropWidth = JDIMENSION(keep.width());
    jpeg_crop_scanline(&cinfo, &cropLeft, &cropWidth);
    const int shift = (left - int(cropLeft)) * 4;
    image = newLargeImage(keep, QImage::Format_RGB32);
    decode.row.resize(qsizetype(cropWidth) * 4);
    if (image.isNull() || decode.row.isNull()) { // out of memory
        jpeg_destroy_decompress(&cinfo);
        image = QImage();
        return;
    }
    if (top > 0) jpeg_skip_scanlines(&cinfo, JDIMENSION(top));
    for (int y = 0; y < keep.height(); ++y) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(decode.row.data());
        jpeg_read_scanlines(&cinfo, &row, 1);
        std::memcpy(image.scanLine(y), decode.row.constData() + shift, size_t(keep.width()) * 4);
    }
    jpeg_destroy_decompress(&cinfo);
#else
    Q_UNUSED(image);
    Q_UNUSED(covering);
    Q_UNUSED(jpeg);
    Q_UNUSED(pixels);
#endif
}

} // namespace

QSize jpegSize(const QByteArray& jpeg) {
    QImage none;
    QSize size;
    if (!jpeg.isEmpty()) decodeInto(none, size, jpeg, QSize());
    return size;
}

QImage decodeJpegToCover(const QByteArray& jpeg, QSize pixels) {
    QImage image;
    QSize covering;
    if (jpeg.isEmpty() || pixels.isEmpty()) return image;
    decodeInto(image, covering, jpeg, pixels);
    if (image.isNull() || image.size() == pixels) return image;
    return image.scaled(covering, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace tavrin
