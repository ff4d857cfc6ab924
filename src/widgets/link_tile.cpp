#include "widgets/link_tile.h"

#include "widgets/click_on_enter.h"

#include "widgets/material_icon.h"
#include "widgets/theme.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

namespace tavrin {

namespace {
constexpr int kTileIconSize = 28;
constexpr int kGap = 10;
constexpr qreal kRadius = 14;
} // namespace

LinkTile::LinkTile(MaterialIcon icon, std::function<void()> onTap, const QString& label,
                   QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kSize);
    setFont(theme::font(theme::text.tileLabel, font()));
    if (onTap) connect(this, &QAbstractButton::clicked, this, std::move(onTap));
}

void LinkTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, theme::colors.accent);
    g.setColorAt(1, theme::colors.accentGradientEnd);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(box, kRadius, kRadius);
    if (hasFocus()) {
        p.setPen(QPen(theme::colors.onAccentFocus, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(3, 3, -3, -3), kRadius - 3, kRadius - 3);
    }

    // Icon and label as one centred row.
    const QFontMetrics fm(font());
    const int maxText = width() - 2 * 16 - kTileIconSize - kGap;
    const QString shown = fm.elidedText(text(), Qt::ElideRight, maxText);
    const int textWidth = fm.horizontalAdvance(shown);
    const int rowWidth = kTileIconSize + kGap + textWidth;
    const int x = (width() - rowWidth) / 2;
    p.setPen(theme::text.tileLabel.color);
    p.setFont(materialIconFont(kTileIconSize));
    p.drawText(QRect(x, (height() - kTileIconSize) / 2, kTileIconSize, kTileIconSize),
               Qt::AlignCenter, glyph(icon_));
    p.setFont(font());
    p.drawText(QRect(x + kTileIconSize + kGap, 0, textWidth + 1, height()),
               Qt::AlignVCenter | Qt::AlignLeft, shown);
}

void LinkTile::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(this, event)) QAbstractButton::keyPressEvent(event);
}

} // namespace tavrin
