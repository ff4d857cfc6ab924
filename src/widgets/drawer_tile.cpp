/*
 * Draws a flat, tappable row by hand on top of a plain button, which supplies the press, focus and
 * click handling. The constructor stores the look and wires the tap, and every paint then derives
 * the colours from the selected, hovered, pressed and focused states. Size hint and painting share
 * the same padding arithmetic, so they must change together.
 */
#include "widgets/drawer_tile.h"

#include "widgets/click_on_enter.h"

#include "widgets/fitted_text.h"
#include "widgets/material_icon.h"
#include "widgets/theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

DrawerTile::DrawerTile(const QString& title, MaterialIcon icon, std::function<void()> onTap,
                       bool selected, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), selected_(selected) {
    setText(title);
    setObjectName(QStringLiteral("drawerTile_") + title);
    setAccessibleName(title);
    setCheckable(false);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the tile as the pointer enters or leaves; the hover box in paintEvent
    // relies on that.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(theme::drawerTile.height);
    setFont(theme::font(theme::text.drawerItem, font()));
    // An empty function is left unconnected, because calling it on a click would throw.
    if (onTap) connect(this, &QAbstractButton::clicked, this, std::move(onTap));
}

QSize DrawerTile::sizeHint() const {
    const auto& s = theme::drawerTile;
    return QSize(s.padding * 3 + s.icon + fontMetrics().horizontalAdvance(text()), s.height);
}

void DrawerTile::paintEvent(QPaintEvent*) {
    const auto& s = theme::drawerTile;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fore;
    if (selected_) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme::colors.white);
        p.drawRoundedRect(box, s.radius, s.radius);
        fore = theme::colors.accent;
    } else {
        if (underMouse() || isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(isDown() ? theme::colors.onAccentPressed : theme::colors.onAccentHover);
            p.drawRoundedRect(box, s.radius, s.radius);
        }
        fore = theme::colors.onAccentDim;
    }
    if (hasFocus()) {
        p.setPen(
            QPen(selected_ ? theme::colors.accentDark : theme::colors.white, s.focusRingWidth));
        p.setBrush(Qt::NoBrush);
        const qreal in = s.focusRingInset;
        // The radius shrinks by the same inset as the box, which keeps the ring's corners
        // concentric with it.
        p.drawRoundedRect(box.adjusted(in, in, -in, -in), s.radius - in, s.radius - in);
    }
    p.setPen(fore);
    p.setFont(materialIconFont(s.icon));
    const QRect iconRect(s.padding, (height() - s.icon) / 2, s.icon, s.icon);
    p.drawText(iconRect, Qt::AlignCenter, glyph(icon_));
    // Back from the icon font to the one fontMetrics() measures with, or the cut would not match
    // the painted text.
    p.setFont(font());
    // QRect::right() is the last pixel inside, hence the 1. With padding 10, icon 20 and width 200
    // the text starts at 40 and is 150 wide, leaving 10 free on the right.
    const QRect textRect(iconRect.right() + 1 + s.padding, 0,
                         width() - iconRect.right() - 1 - 2 * s.padding, height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               fittedText(*this, fontMetrics(), text(), textRect.width()));
}

void DrawerTile::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(this, event)) QAbstractButton::keyPressEvent(event);
}

} // namespace tavrin
