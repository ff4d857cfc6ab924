#include "platform/large_image.h"

#include <climits>
#include <cstdlib>

#include <sys/mman.h>

namespace tavrin {

namespace {

constexpr qsizetype kHugePage = qsizetype(2) * 1024 * 1024;

void freeBuffer(void* buffer) {
    std::free(buffer);
}

} // namespace

QImage newLargeImage(QSize size, QImage::Format format) {
    // The row length of a QImage of its own: 32-bit aligned.
    const qsizetype bytesPerLine =
        ((qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32) * 4;
    const qsizetype bytes = bytesPerLine * size.height();
    if (size.isEmpty() || bytes < kHugePage || bytesPerLine > INT_MAX) return QImage(size, format);
    const qsizetype rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* buffer = std::aligned_alloc(size_t(kHugePage), size_t(rounded));
    if (!buffer) return {};
    // Advice only: without huge pages the buffer is the same memory in small pages.
    madvise(buffer, size_t(rounded), MADV_HUGEPAGE);
    QImage image(static_cast<uchar*>(buffer), size.width(), size.height(), bytesPerLine, format,
                 freeBuffer, buffer);
    if (image.isNull()) std::free(buffer);
    return image;
}

} // namespace tavrin
