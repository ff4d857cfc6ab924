/*
 * Draws barcodes, sets them into made-up camera scenes and packs the result as video frames. The
 * usual path runs from renderCode to composeFrame, which paints the code over emptyFrame's
 * background and adds noise last, and then to toVideoFrame. Random shapes and noise come from
 * generators seeded by the caller's values, so equal arguments give equal pictures. No state is
 * kept between calls.
 */
#include "support/barcode_frames.h"

#include <QPainter>
#include <QRandomGenerator>

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <cstring>

namespace BarcodeFrames {

namespace {
constexpr int kQuietModules = 6;

bool isLinear(ZXing::BarcodeFormat format) {
    return (ZXing::BarcodeFormats(ZXing::BarcodeFormat::LinearCodes) & format) == format;
}

void addNoise(QImage& image, int amplitude, quint32 seed) {
    if (amplitude <= 0) return;
    QRandomGenerator rng(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // An amplitude of 10 draws from 0 to 20 and shifts that to -10 to 10. All three
            // channels get the same shift, so the noise alters brightness; the bounds keep a
            // channel from wrapping past 0 or 255.
            const int d = int(rng.bounded(2 * amplitude + 1)) - amplitude;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + d, 255), qBound(0, qGreen(p) + d, 255),
                           qBound(0, qBlue(p) + d, 255));
        }
    }
}
} // namespace

QImage renderCode(ZXing::BarcodeFormat format, const std::string& text, int module, int barHeight) {
    const bool linear = isLinear(format);
    ZXing::MultiFormatWriter writer(format);
    writer.setMargin(0);
    writer.setEncoding(ZXing::CharacterSet::UTF8);
    // The minimal size makes the writer give one cell per module, so all scaling is left to the
    // fillRect calls below.
    const ZXing::BitMatrix bits =
        writer.encode(QString::fromStdString(text).toStdWString(), 0, linear ? 1 : 0);
    const int cols = bits.width(), rows = linear ? 1 : bits.height();
    // For a 21-module square code at 4 pixels per module the quiet zone is 24 pixels a side and
    // the image 21 * 4 + 48 = 132 pixels wide.
    const int quiet = (linear ? 10 : kQuietModules) * module;
    const int w = cols * module + 2 * quiet;
    const int h = (linear ? barHeight : rows * module) + 2 * quiet;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            if (bits.get(x, y))
                p.fillRect(quiet + x * module, quiet + y * module, module,
                           linear ? barHeight : module, Qt::black);
    return image;
}

QImage emptyFrame(QSize size, int noise, quint32 seed) {
    QImage frame(size, QImage::Format_RGB32);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(92, 74, 60));
    g.setColorAt(1, QColor(170, 160, 140));
    QPainter p(&frame);
    p.fillRect(frame.rect(), g);
    // A counter with things on it: edges and blobs the decoder has to look past.
    QRandomGenerator rng(seed);
    for (int i = 0; i < 40; ++i) {
        p.setPen(QPen(QColor::fromHsv(int(rng.bounded(360)), 80, int(rng.bounded(60, 220))),
                      rng.bounded(1, 6)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(rng.bounded(size.width()), rng.bounded(size.height())),
                      rng.bounded(10, 120), rng.bounded(10, 120));
    }
    // The painter must let go of the image before addNoise writes to its scan lines.
    p.end();
    addNoise(frame, noise, seed + 1);
    return frame;
}

QImage withNoise(QImage picture, int noise, quint32 seed) {
    addNoise(picture, noise, seed);
    return picture;
}

QImage composeFrame(const QImage& code, const Placement& placement, QSize size) {
    // The background is made without noise, so that one pass at the end covers code and scene
    // alike.
    QImage frame = emptyFrame(size, 0, placement.seed);
    QPainter p(&frame);
    // Moving to the centre before rotating, then drawing at minus half the size, turns the code
    // about its own middle. Rotating first would swing its position around the frame's corner.
    p.translate(placement.centre);
    p.rotate(placement.rotation);
    p.drawImage(QPointF(-code.width() / 2.0, -code.height() / 2.0), code);
    p.end();
    addNoise(frame, placement.noise, placement.seed + 1);
    return frame;
}

QVideoFrame toVideoFrame(const QImage& image, QVideoFrameFormat::PixelFormat format) {
    using PF = QVideoFrameFormat::PixelFormat;
    const QSize size = image.size();
    QVideoFrame frame(QVideoFrameFormat(size, format));
    // A frame that cannot be mapped gives an invalid QVideoFrame, which callers can test for.
    if (!frame.map(QVideoFrame::WriteOnly)) return {};
    if (format == PF::Format_YUV420P || format == PF::Format_NV12) {
        // Rows are copied one by one because a plane's line may be longer than the picture is
        // wide.
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), grey.constScanLine(y),
                        size_t(size.width()));
        // Neutral chroma: a grey picture.
        for (int plane = 1; plane < frame.planeCount(); ++plane)
            std::memset(frame.bits(plane), 128, size_t(frame.mappedBytes(plane)));
    } else {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32); // bytes B,G,R,X
        Q_ASSERT(format == PF::Format_BGRX8888 || format == PF::Format_BGRA8888);
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), rgb.constScanLine(y),
                        size_t(size.width()) * 4);
    }
    frame.unmap();
    return frame;
}

} // namespace BarcodeFrames
