#include "widgets/cover_background.h"

#include "widgets/theme.h"

#include <QImageReader>
#include <QPainter>

namespace tavrin {

CoverBackground::CoverBackground(const QString& imagePath, QWidget* parent)
    : QWidget(parent), imagePath_(imagePath) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CoverBackground::resizeEvent(QResizeEvent*) {
    // Decode once per size, straight at the covering size: the JPEG reader scales while it
    // decodes, far cheaper than decoding the full image and scaling it afterwards.
    QImageReader reader(imagePath_);
    const QSize full = reader.size();
    if (!full.isValid() || width() <= 0 || height() <= 0) {
        scaled_ = QPixmap();
        return;
    }
    const QSize target = full.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding);
    reader.setScaledSize(target);
    reader.setQuality(80);
    scaled_ = QPixmap::fromImage(reader.read());
    scaled_.setDevicePixelRatio(devicePixelRatioF());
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
