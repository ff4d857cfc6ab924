#include "widgets/drawer_tile.h"

#include "widgets/click_on_enter.h"

#include "widgets/material_icon.h"
#include "widgets/theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {
constexpr int kTileHeight = 48;
constexpr int kDrawerIconSize = 22;
constexpr int kPadding = 16;
constexpr qreal kDrawerTileRadius = 8;
} // namespace

DrawerTile::DrawerTile(const QString& title, MaterialIcon icon, std::function<void()> onTap,
                       bool selected, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), selected_(selected) {
    setText(title);
    setObjectName(QStringLiteral("drawerTile_") + title);
    setAccessibleName(title);
    setCheckable(false);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kTileHeight);
    setFont(theme::font(theme::text.drawerItem, font()));
    if (onTap) connect(this, &QAbstractButton::clicked, this, std::move(onTap));
}

QSize DrawerTile::sizeHint() const {
    return QSize(kPadding * 3 + kDrawerIconSize + fontMetrics().horizontalAdvance(text()),
                 kTileHeight);
}

void DrawerTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fore;
    if (selected_) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme::colors.white);
        p.drawRoundedRect(box, kDrawerTileRadius, kDrawerTileRadius);
        fore = theme::colors.accent;
    } else {
        if (underMouse() || isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(isDown() ? theme::colors.onAccentPressed : theme::colors.onAccentHover);
            p.drawRoundedRect(box, kDrawerTileRadius, kDrawerTileRadius);
        }
        fore = theme::colors.onAccentDim;
    }
    if (hasFocus()) {
        p.setPen(QPen(selected_ ? theme::colors.accentDark : theme::colors.white, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), kDrawerTileRadius - 1, kDrawerTileRadius - 1);
    }
    p.setPen(fore);
    p.setFont(materialIconFont(kDrawerIconSize));
    const QRect iconRect(kPadding, (height() - kDrawerIconSize) / 2, kDrawerIconSize,
                         kDrawerIconSize);
    p.drawText(iconRect, Qt::AlignCenter, glyph(icon_));
    p.setFont(font());
    const QRect textRect(iconRect.right() + 1 + kPadding, 0,
                         width() - iconRect.right() - 1 - 2 * kPadding, height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

void DrawerTile::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(this, event)) QAbstractButton::keyPressEvent(event);
}

} // namespace tavrin
