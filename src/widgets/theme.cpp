/*
 * Turns the records of theme.h into Qt fonts, palettes and sheet text. Both applyTextStyle
 * overloads get their font from font(), so size and weight are set in one place, and differ only
 * in where the colour goes: a widget's palette or a painter's pen. lightPalette() stands apart and
 * builds the palette for the whole look.
 */
#include "widgets/theme.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace tavrin::theme {

// `base` is a copy, so the caller's font stays as it was and its family, italics and other
// attributes carry over.
QFont font(const TextStyle& style, QFont base) {
    base.setPixelSize(style.pixelSize);
    base.setWeight(style.weight);
    return base;
}

void applyTextStyle(QWidget* widget, const TextStyle& style) {
    widget->setFont(font(style, widget->font()));
    QPalette pal = widget->palette();
    // Labels draw with WindowText, editors with Text, buttons with ButtonText: set all three
    // so the style applies whatever the widget is.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        // The Disabled group is left out on purpose: a disabled widget keeps the faded text of its
        // inherited palette.
        pal.setColor(group, QPalette::WindowText, style.color);
        pal.setColor(group, QPalette::Text, style.color);
        pal.setColor(group, QPalette::ButtonText, style.color);
    }
    widget->setPalette(pal);
}

QString styleSheet(const TextStyle& style) {
    // The fieldError style gives "font-size: 12px; font-weight: 400; color: #d32f2f;".
    // QColor::name() writes #rrggbb, so a translucent colour would lose its alpha here.
    return QStringLiteral("font-size: %1px; font-weight: %2; color: %3;")
        .arg(style.pixelSize)
        .arg(int(style.weight))
        .arg(style.color.name());
}

void applyTextStyle(QPainter* painter, const TextStyle& style, const QFont& base) {
    painter->setFont(font(style, base));
    painter->setPen(style.color);
}

QPalette lightPalette() {
    const Colors& c = colors;
    // Qt derives a full palette from this one colour, which fills the roles that nothing below
    // sets.
    QPalette pal(c.background);
    auto set = [&pal](QPalette::ColorRole role, const QColor& color) {
        pal.setColor(QPalette::Active, role, color);
        pal.setColor(QPalette::Inactive, role, color);
    };
    // Plain texts stay black on the light grey ground; styled ones take their own colour.
    set(QPalette::Window, c.background);
    set(QPalette::WindowText, c.black);
    set(QPalette::Base, c.surface);
    set(QPalette::AlternateBase, c.hover);
    set(QPalette::Text, c.black);
    set(QPalette::PlaceholderText, c.textSecondary);
    set(QPalette::Button, c.background);
    set(QPalette::ButtonText, c.black);
    set(QPalette::BrightText, c.white);
    set(QPalette::Highlight, c.accent);
    set(QPalette::HighlightedText, c.white);
    set(QPalette::Link, c.accent);
    set(QPalette::LinkVisited, c.accentDark);
    set(QPalette::ToolTipBase, c.textPrimary);
    set(QPalette::ToolTipText, c.white);
    set(QPalette::Light, c.white);
    set(QPalette::Midlight, c.hover);
    set(QPalette::Mid, c.outlineStrong);
    set(QPalette::Dark, c.outline);
    set(QPalette::Shadow, c.textPrimary);
    // Disabled: the same surfaces with faded texts.
    pal.setColor(QPalette::Disabled, QPalette::Window, c.background);
    pal.setColor(QPalette::Disabled, QPalette::Base, c.hover);
    pal.setColor(QPalette::Disabled, QPalette::Button, c.hover);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, c.outline);
    pal.setColor(QPalette::Disabled, QPalette::Text, c.outline);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, c.outline);
    // Lighter than the disabled text (0xBD against 0x9E), so a hint still reads as fainter than a
    // value.
    pal.setColor(QPalette::Disabled, QPalette::PlaceholderText, c.outlineStrong);
    pal.setColor(QPalette::Disabled, QPalette::Highlight, c.outline);
    pal.setColor(QPalette::Disabled, QPalette::HighlightedText, c.white);
    return pal;
}

} // namespace tavrin::theme
