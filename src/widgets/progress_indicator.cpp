/*
 * Paints a 270-degree arc whose start angle comes from an endlessly looping animation. Each tick
 * stores the new angle and asks for a repaint; the show and hide events start and stop the loop.
 */
#include "widgets/progress_indicator.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tavrin {

ProgressIndicator::ProgressIndicator(QWidget* parent, QColor color, int diameter)
    : QWidget(parent), color_(color), diameter_(diameter), spin_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("progressIndicator"));
    setAccessibleName(QStringLiteral("Loading"));
    setFixedSize(diameter_, diameter_);
    spin_->setStartValue(0.0);
    spin_->setEndValue(360.0);
    spin_->setDuration(1100);
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        angle_ = v.toReal();
        update();
    });
}

void ProgressIndicator::showEvent(QShowEvent*) { spin_->start(); }
void ProgressIndicator::hideEvent(QHideEvent*) { spin_->stop(); }

void ProgressIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = diameter_ / 9.0;
    const QRectF ring = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    p.setPen(QPen(color_, stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arc angles counter-clockwise in sixteenths of a degree, so the negated angle
    // turns the arc clockwise: at 90 degrees it starts at -1440 and still spans 4320.
    p.drawArc(ring, int(-angle_ * 16), 270 * 16);
}

} // namespace tavrin
