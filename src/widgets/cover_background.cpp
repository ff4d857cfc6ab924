#include "widgets/cover_background.h"

#include "platform/jpeg_cover_decode.h"
#include "widgets/theme.h"

#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace tavrin {

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first rendering whose own size covers `pixels` without enlarging, or the last.
QByteArray coveringRendering(const QStringList& renderings, QSize pixels) {
    for (qsizetype i = 0; i + 1 < renderings.size(); ++i) {
        QByteArray bytes = fileBytes(renderings[i]);
        const QSize size = jpegSize(bytes);
        if (size.isValid() &&
            size.scaled(pixels, Qt::KeepAspectRatioByExpanding).width() <= size.width())
            return bytes;
    }
    return renderings.isEmpty() ? QByteArray() : fileBytes(renderings.last());
}

// Decodes straight at a covering size: the JPEG decoder scales while it decodes, far cheaper
// than decoding the full image and scaling it afterwards. Other pictures go through the
// general reader. A null image when the picture cannot be read.
QImage decodeCovering(const QStringList& renderings, QSize pixels) {
    if (pixels.isEmpty()) return {};
    const QByteArray bytes = coveringRendering(renderings, pixels);
    if (bytes.isEmpty()) return {};
    QImage image = decodeJpegToCover(bytes, pixels);
    if (!image.isNull()) return image;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    if (!full.isValid()) return {};
    reader.setScaledSize(full.scaled(pixels, Qt::KeepAspectRatioByExpanding));
    return reader.read();
}

} // namespace

QImage CoverBackground::decode(const QStringList& renderings, QSize pixels) {
    return decodeCovering(renderings, pixels);
}

CoverBackground::CoverBackground(QStringList renderings, QWidget* parent)
    : QWidget(parent), renderings_(std::move(renderings)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CoverBackground::takeDecode(QSize pixels, std::future<QImage> decode) {
    if (!decode.valid()) return;
    if (ahead_.valid()) ahead_.wait();
    aheadSize_ = pixels;
    ahead_ = std::move(decode);
}

CoverBackground::~CoverBackground() {
    if (ahead_.valid()) ahead_.wait();
}

bool CoverBackground::event(QEvent* event) {
    // The first screen is made before its window is shown: its picture then decodes on another
    // core while the rest of the window is built, instead of inside the first show.
    if (event->type() == QEvent::ParentChange && !isVisible() && !window()->isVisible() &&
        window() != this)
        decodeAheadFor(window()->size() * window()->devicePixelRatioF());
    return QWidget::event(event);
}

void CoverBackground::decodeAheadFor(QSize pixels) {
    if (ahead_.valid() || pixels.isEmpty()) return;
    aheadSize_ = pixels;
    ahead_ = std::async(std::launch::async, decodeCovering, renderings_, pixels);
}

void CoverBackground::resizeEvent(QResizeEvent*) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    QImage image;
    if (ahead_.valid()) {
        QImage decoded = ahead_.get();
        if (aheadSize_ == pixels) image = std::move(decoded);
    }
    if (image.isNull()) image = decodeCovering(renderings_, pixels);
    if (image.isNull()) {
        scaled_ = QPixmap();
        return;
    }
    scaled_ = QPixmap::fromImage(std::move(image));
    scaled_.setDevicePixelRatio(ratio);
}

void CoverBackground::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (scaled_.isNull()) {
        p.fillRect(rect(), theme::colors.coverFallback);
        return;
    }
    const QSizeF logical = scaled_.deviceIndependentSize();
    p.drawPixmap(QPointF((width() - logical.width()) / 2, (height() - logical.height()) / 2),
                 scaled_);
}

} // namespace tavrin
