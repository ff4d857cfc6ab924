#include "widgets/cover_background.h"

#include <QPainter>

namespace tavrin {

CoverBackground::CoverBackground(const QString& imagePath, QWidget* parent)
    : QWidget(parent), image_(imagePath) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CoverBackground::resizeEvent(QResizeEvent*) {
    // Scale once per size, not on every paint.
    scaled_ = image_.isNull() ? QPixmap()
                              : image_.scaled(size() * devicePixelRatioF(),
                                              Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    scaled_.setDevicePixelRatio(devicePixelRatioF());
}

void CoverBackground::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (scaled_.isNull()) {
        p.fillRect(rect(), QColor(0x2b, 0x24, 0x1f));
        return;
    }
    const QSizeF logical = scaled_.deviceIndependentSize();
    p.drawPixmap(QPointF((width() - logical.width()) / 2, (height() - logical.height()) / 2), scaled_);
}

} // namespace tavrin
