/*
 * Paints a track and thumb, with an optional title, from a single position between 0 and 1. The
 * button's toggled signal moves that position, through an animation while the switch is visible
 * and in one step otherwise. Track colour and thumb place are both computed from it, so they stay
 * in step during a slide.
 */
#include "widgets/switch.h"

#include "widgets/fitted_text.h"
#include "widgets/theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tavrin {

Switch::Switch(const QString& title, QWidget* parent)
    : QAbstractButton(parent), slide_(new QVariantAnimation(this)) {
    setText(title);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(theme::font(theme::text.switchTitle, font()));
    setSizePolicy(title.isEmpty() ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                  QSizePolicy::Fixed);

    slide_->setDuration(theme::switchRow.slideMs);
    slide_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        thumbPosition_ = value.toReal();
        update();
    });
    // Reacts to the checked state itself, so clicks, keys and calls from code take the same path.
    // Any slide under way is stopped first, or its later ticks would overwrite the new position.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        slide_->stop();
        const qreal target = on ? 1.0 : 0.0;
        if (!isVisible()) {
            thumbPosition_ = target;
            return;
        }
        // Starting from the present position avoids a jump when the switch is toggled in
        // mid-slide: turned off at 0.4, the thumb goes back from 0.4 to 0.
        slide_->setStartValue(thumbPosition_);
        slide_->setEndValue(target);
        slide_->start();
    });
}

QSize Switch::sizeHint() const {
    const auto& s = theme::switchRow;
    int width = kTrackWidth + 2 * s.inset;
    if (!text().isEmpty()) width += fontMetrics().horizontalAdvance(text()) + s.titleGap;
    return {width, std::max(s.rowHeight, fontMetrics().height())};
}

QSize Switch::minimumSizeHint() const {
    // The title is left out of the minimum width, so a layout may squeeze the row down to the
    // track and its insets.
    return {kTrackWidth + 2 * theme::switchRow.inset, sizeHint().height()};
}

QRectF Switch::trackRect() const {
    const int inset = theme::switchRow.inset;
    // Without a title the track sits one inset from the left edge; with one it is pushed against
    // the right edge, whatever the row's width.
    const qreal right = text().isEmpty() ? inset + kTrackWidth : width() - inset;
    return {right - kTrackWidth, (height() - kTrackHeight) / 2.0, qreal(kTrackWidth),
            qreal(kTrackHeight)};
}

bool Switch::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void Switch::paintEvent(QPaintEvent*) {
    const auto& s = theme::switchRow;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();

    if (!text().isEmpty()) {
        theme::applyTextStyle(&p, theme::text.switchTitle, font());
        const QRectF title(s.inset, 0, track.left() - s.titleGap - s.inset, height());
        p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                   fittedText(*this, fontMetrics(), text(), int(title.width())));
    }

    // The track takes the accent colour as the thumb travels across.
    const QColor off = theme::colors.switchTrackOff;
    const QColor on = theme::colors.accent;
    const qreal t = thumbPosition_;
    // Each channel is blended linearly: at position 0.25 the colour is three parts off and one
    // part on.
    const QColor trackColor =
        QColor::fromRgbF(float(off.redF() + (on.redF() - off.redF()) * t),
                         float(off.greenF() + (on.greenF() - off.greenF()) * t),
                         float(off.blueF() + (on.blueF() - off.blueF()) * t));
    p.setPen(Qt::NoPen);
    p.setBrush(trackColor);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    const qreal diameter = track.height() - 2 * s.thumbMargin;
    // The distance the thumb's centre covers. For a track of 40 by 20 with a margin of 2, the
    // thumb is 16 wide and travels 20, so its centre runs from 10 to 30 within the track.
    const qreal travel = track.width() - 2 * s.thumbMargin - diameter;
    const QPointF centre(track.left() + s.thumbMargin + diameter / 2 + travel * t,
                         track.center().y());
    // The halo and the shadow are painted before the thumb, so only what extends beyond the white
    // disc stays visible.
    if (hasFocus()) {
        p.setBrush(theme::colors.accentHalo);
        p.drawEllipse(centre, diameter / 2 + s.haloGrowth, diameter / 2 + s.haloGrowth);
    }
    p.setBrush(theme::colors.shadowSoft);
    p.drawEllipse(centre + QPointF(0, s.thumbShadowDrop), diameter / 2 + s.thumbShadowGrowth,
                  diameter / 2 + s.thumbShadowGrowth);
    p.setBrush(theme::colors.white);
    p.drawEllipse(centre, diameter / 2, diameter / 2);
}

} // namespace tavrin
