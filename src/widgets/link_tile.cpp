/*
 * Paints a fixed-size gradient button with its icon and label side by side, on the card drawn by
 * paintGradientCard(). Each paint first settles how the label fits, then centres the row on the
 * width that results.
 */
#include "widgets/link_tile.h"

#include "widgets/click_on_enter.h"
#include "widgets/fitted_text.h"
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

    // Icon and label as one centred row. A label too long for one line (a longer language's)
    // takes two, and only one that two lines cannot hold is cut.
    const QFontMetrics fm(font());
    // A width of 300 with side padding 16, icon 32 and gap 12 leaves 300 - 32 - 32 - 12 = 224.
    const int maxText = width() - 2 * s.sidePadding - s.icon - s.iconGap;
    const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap;
    QRect textBox(0, 0, maxText, height());
    QString shown = text();
    if (fm.horizontalAdvance(shown) <= maxText) {
        noteTextFits(*this, true);
        // Word wrap is still on in flags, so the box gets a pixel to spare rather than risk
        // breaking a line that fits.
        textBox.setWidth(fm.horizontalAdvance(shown) + 1);
    } else if (const QRect wrapped = fm.boundingRect(textBox, flags, shown);
               wrapped.width() <= maxText &&
               wrapped.height() <= s.wrappedLines * fm.lineSpacing()) {
        // The width is tested as well as the height because word wrap cannot split a single long
        // word, which would stick out past maxText.
        noteTextFits(*this, true);
        textBox.setWidth(wrapped.width() + 1);
    } else {
        shown = fittedText(*this, fm, shown, maxText);
        textBox.setWidth(fm.horizontalAdvance(shown) + 1);
    }
    // With a text box of 101 and the numbers above, x is (300 - 145) / 2 = 77 and the label starts
    // at 121.
    const int x = (width() - (s.icon + s.iconGap + textBox.width())) / 2;
    p.setPen(theme::text.tileLabel.color);
    p.setFont(materialIconFont(s.icon));
    p.drawText(QRect(x, (height() - s.icon) / 2, s.icon, s.icon), Qt::AlignCenter, glyph(icon_));
    p.setFont(font());
    p.drawText(textBox.translated(x + s.icon + s.iconGap, 0), flags, shown);
}

void LinkTile::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(this, event)) QAbstractButton::keyPressEvent(event);
}

} // namespace tavrin
