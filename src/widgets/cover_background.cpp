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

// Decodes straight at a covering size: the JPEG decoder scales while it decodes, far cheaper
// than decoding the full image and scaling it afterwards. Other pictures go through the
// general reader. A null image when the picture cannot be read.
QImage decodeCovering(const QString& path, QSize pixels) {
    if (pixels.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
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

QImage CoverBackground::decode(const QString& imagePath, QSize pixels) {
    return decodeCovering(imagePath, pixels);
}

CoverBackground::CoverBackground(const QString& imagePath, QWidget* parent)
    : QWidget(parent), imagePath_(imagePath) {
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
    ahead_ = std::async(std::launch::async, decodeCovering, imagePath_, pixels);
}

void CoverBackground::resizeEvent(QResizeEvent*) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    QImage image;
    if (ahead_.valid()) {
        QImage decoded = ahead_.get();
        if (aheadSize_ == pixels) image = std::move(decoded);
    }
    if (image.isNull()) image = decodeCovering(imagePath_, pixels);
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
