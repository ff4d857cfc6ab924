#include "widgets/link_tile.h"

#include "widgets/click_on_enter.h"
#include "widgets/gradient_tile.h"

#include "widgets/material_icon.h"
#include "widgets/theme.h"

#include <QKeyEvent>
#include <QPainter>

namespace tavrin {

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
    const auto& s = theme::linkTile;
    paintGradientCard(p, *this, theme::colors.accent, theme::colors.accentGradientEnd, s.radius);
    p.setRenderHint(QPainter::Antialiasing);

    // Icon and label as one centred row.
    const QFontMetrics fm(font());
    const int maxText = width() - 2 * s.sidePadding - s.icon - s.iconGap;
    const QString shown = fm.elidedText(text(), Qt::ElideRight, maxText);
    const int textWidth = fm.horizontalAdvance(shown);
    const int rowWidth = s.icon + s.iconGap + textWidth;
    const int x = (width() - rowWidth) / 2;
    p.setPen(theme::text.tileLabel.color);
    p.setFont(materialIconFont(s.icon));
    p.drawText(QRect(x, (height() - s.icon) / 2, s.icon, s.icon), Qt::AlignCenter, glyph(icon_));
    p.setFont(font());
    p.drawText(QRect(x + s.icon + s.iconGap, 0, textWidth + 1, height()),
               Qt::AlignVCenter | Qt::AlignLeft, shown);
}

void LinkTile::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(this, event)) QAbstractButton::keyPressEvent(event);
}

} // namespace tavrin
