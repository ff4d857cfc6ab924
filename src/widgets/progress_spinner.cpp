/*
 * Draws a faint full ring with a brighter arc travelling round it. A looping animation feeds whole
 * degrees into the angle that the paint code reads, and each change schedules a repaint. Showing
 * the widget starts the animation and hiding it stops it, so the spinning state is read straight
 * from the animation and no separate flag is kept.
 */
#include "widgets/progress_spinner.h"

#include "platform/translation.h"
#include "widgets/theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tavrin {

ProgressSpinner::ProgressSpinner(QWidget* parent, int diameter, QColor color)
    : QWidget(parent), diameter_(diameter), color_(color), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("progressSpinner"));
    //: Accessible name of a spinner while a request runs
    setAccessibleName(Ui::tr("Loading"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The size comes from the diameter, which must be initialised by now.
    setFixedSize(sizeHint());
    animation_->setStartValue(0);
    animation_->setEndValue(360);
    animation_->setDuration(theme::spinner.turnMs);
    animation_->setLoopCount(-1);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        angle_ = v.toInt();
        update();
    });
}

QSize ProgressSpinner::sizeHint() const {
    return {diameter_, diameter_};
}

bool ProgressSpinner::isSpinning() const {
    return animation_->state() == QAbstractAnimation::Running;
}

void ProgressSpinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = diameter_ / theme::spinner.strokeShare;
    // The pen is centred on its path, so half the stroke falls outside the ring's rectangle; the
    // inset of a whole stroke keeps that half inside the widget.
    const QRectF ring = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    QColor track = color_;
    track.setAlphaF(theme::spinner.trackAlpha);
    p.setPen(QPen(track, stroke));
    p.drawEllipse(ring);
    p.setPen(QPen(color_, stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt angles are counter-clockwise in 1/16 degree; turn clockwise.
    p.drawArc(ring, -angle_ * 16, theme::spinner.arcDegrees * 16);
}

void ProgressSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    animation_->start();
}

void ProgressSpinner::hideEvent(QHideEvent* event) {
    animation_->stop();
    QWidget::hideEvent(event);
}

} // namespace tavrin
