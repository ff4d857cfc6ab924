/*
 * Paints a button as a gradient card with an icon stacked on a label, and provides the card
 * painting that LinkTile shares. The action hangs on the button's clicked signal, and keys that
 * clickOnEnter() does not take go to QAbstractButton.
 */
#include "widgets/gradient_tile.h"

#include "widgets/click_on_enter.h"
#include "widgets/fitted_text.h"
#include "widgets/theme.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

namespace tavrin {

GradientTile::GradientTile(QColor start, QColor end, MaterialIcon icon, std::function<void()> onTap,
                           const QString& label, QWidget* parent)
    : QAbstractButton(parent), start_(start), end_(end), icon_(icon) {
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(theme::font(theme::text.tileLabel, font()));
    // Calling an empty std::function throws, so a tile without an action gets no connection.
    if (onTap) connect(this, &QAbstractButton::clicked, this, std::move(onTap));
}

void GradientTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintGradientCard(p, *this, start_, end_, kRadius);
    p.setRenderHint(QPainter::Antialiasing);
    // Icon above label, the pair centred.
    const QFontMetrics fm(font());
    // With a height of 100, an icon of 40, a gap of 8 and a line of 20, top is (100 - 68) / 2 = 16
    // and the label starts at 64.
    const int top = (height() - (kIconSize + kIconGap + fm.height())) / 2;
    p.setPen(theme::text.tileLabel.color);
    p.setFont(materialIconFont(kIconSize));
    p.drawText(QRect(0, top, width(), kIconSize), Qt::AlignCenter, glyph(icon_));
    p.setFont(font());
    noteTextFits(*this, fm.horizontalAdvance(text()) <= width());
    p.drawText(QRect(0, top + kIconSize + kIconGap, width(), fm.height()), Qt::AlignCenter, text());
}

void paintGradientCard(QPainter& p, const QWidget& tile, QColor start, QColor end, qreal radius) {
    // Restoring at the end also undoes the antialiasing hint, so callers set it again for their
    // own drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(tile.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, start);
    g.setColorAt(1, end);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(box, radius, radius);
    if (tile.hasFocus()) {
        const qreal in = theme::gradientTile.focusRingInset;
        p.setPen(QPen(theme::colors.onAccentFocus, theme::gradientTile.focusRingWidth));
        p.setBrush(Qt::NoBrush);
        // The radius shrinks with the inset to keep the corners concentric: 16 with an inset of 4
        // gives 12.
        p.drawRoundedRect(box.adjusted(in, in, -in, -in), radius - in, radius - in);
    }
    p.restore();
}

void GradientTile::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(this, event)) QAbstractButton::keyPressEvent(event);
}

} // namespace tavrin
