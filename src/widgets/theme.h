#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>

class QPainter;
class QPalette;
class QScrollArea;
class QWidget;

// The one place for the look: every colour, text style and spacing a screen or widget uses
// comes from here, so a change of brand colour or type scale is one edit, and a grep for a
// colour literal outside this file finds a mistake.
namespace tavrin::theme {

struct Colors {
    // Brand
    QColor accent{0x0A, 0xB3, 0x9C}; // "teal"
    QColor accentDark = QColor(0x0A, 0xB3, 0x9C).darker(130);
    QColor accentTrack{0xD7, 0xF1, 0xEC}; // unfilled part of an accent progress bar
    QColor accentGradientEnd{0x0B, 0x6E, 0x8A};

    // Status
    QColor error{0xD3, 0x2F, 0x2F};
    QColor success{0x2E, 0x9D, 0x4A};   // good-news texts (goal reached, valid ticket)
    QColor checkMark{0x4C, 0xAF, 0x50}; // the filled "selected" check-circle
    QColor warning{0xFF, 0x57, 0x22};   // deep orange: "Select a Program" on the loyalty home

    // The loyalty home's four tiles, each with its own gradient (start, end)
    QColor phoneTileStart{0x0A, 0xB3, 0x9C}, phoneTileEnd{0x0B, 0x6E, 0x8A};
    QColor cardTileStart{0x5C, 0x6B, 0xC0}, cardTileEnd{0x28, 0x35, 0x93};
    QColor scanTileStart{0xF5, 0x9E, 0x2A}, scanTileEnd{0xD8, 0x4A, 0x1B};
    QColor userTileStart{0x9C, 0x4D, 0xCC}, userTileEnd{0x5E, 0x35, 0xB1};

    // Neutrals
    QColor white{0xFF, 0xFF, 0xFF};
    QColor black{0x00, 0x00, 0x00};
    QColor textPrimary{0x21, 0x21, 0x21};
    QColor textBody{0x42, 0x42, 0x42};
    QColor textSecondary{0x75, 0x75, 0x75};
    QColor textMuted{0x5F, 0x6B, 0x7A};
    QColor greyBlue{0x88, 0x98, 0xAA}; // input labels, icons and cursor
    QColor outline{0x9E, 0x9E, 0x9E};  // unselected marks, idle field borders
    QColor outlineStrong{0xBD, 0xBD, 0xBD};
    QColor divider{0xE7, 0xE7, 0xE7}; // thin rules and the idle input border
    QColor hover{0xF5, 0xF5, 0xF5};
    QColor surface{0xFF, 0xFF, 0xFF};       // cards, bars, bodies
    QColor background{0xEF, 0xEF, 0xEF};    // behind the screens that are not white
    QColor coverFallback{0x2B, 0x24, 0x1F}; // behind the cover photo until it is decoded
    QColor snackBar{0x32, 0x32, 0x32};      // the notice at the bottom of the window
    QColor switchTrackOff{0xC4, 0xC4, 0xC4};

    // Translucent layers
    QColor shadow{0, 0, 0, 0x33}; // black at 20 %: under a raised button
    QColor shadowSoft{0, 0, 0, 40};
    QColor shadowFaint{0, 0, 0, 14};
    QColor pressedTint{0, 0, 0, 10}; // a list row under the pointer
    QColor idleFieldBorder{0, 0, 0, 97};
    QColor fieldLabel{0, 0, 0, 153};
    QColor onAccentDim{255, 255, 255, 178};  // unselected drawer tile text
    QColor onAccentHover{255, 255, 255, 28}; // drawer tile under the pointer
    QColor onAccentPressed{255, 255, 255, 56};
    QColor onAccentFocus{255, 255, 255, 220}; // focus ring on a gradient tile
    QColor onAccentDivider{255, 255, 255, 217};
    QColor onAccentRound{255, 255, 255, 46}; // round icon button under the pointer or focused
    QColor cardShadow{0, 0, 0, 14};          // one ring of a painted card shadow
    QColor accentHalo{0x0A, 0xB3, 0x9C, 56}; // focus halo round a switch's thumb
};

inline const Colors colors;

struct TextStyle {
    int pixelSize;
    QFont::Weight weight;
    QColor color;
};

struct TextStyles {
    TextStyle pageTitle{20, QFont::DemiBold, colors.textPrimary};   // top bar title
    TextStyle barTitle{20, QFont::DemiBold, colors.black};          // the sign-in bar
    TextStyle headline{26, QFont::Bold, colors.textPrimary};        // about heading
    TextStyle greeting{28, QFont::Bold, colors.textPrimary};        // home greeting
    TextStyle sectionHeading{20, QFont::Bold, colors.textPrimary};  // settings headings
    TextStyle dialogTitle{20, QFont::DemiBold, colors.textPrimary}; // dialog titles
    TextStyle prompt{17, QFont::DemiBold, colors.textPrimary};      // capture screen prompt
    TextStyle body{16, QFont::Normal, colors.textBody};
    TextStyle subtitle{16, QFont::Normal, colors.textSecondary};
    TextStyle dialogBody{15, QFont::Normal, colors.textBody};
    TextStyle dialogAction{15, QFont::DemiBold, colors.accent};
    TextStyle emphasis{16, QFont::Bold, colors.textPrimary};   // figures in dialogs
    TextStyle listItem{16, QFont::Bold, colors.textPrimary};   // catalogue row names
    TextStyle listError{16, QFont::Normal, colors.error};      // list loading errors
    TextStyle fieldLabel{13, QFont::Normal, colors.textMuted}; // label above a field
    TextStyle fieldText{16, QFont::Normal, colors.textPrimary};
    TextStyle fieldError{12, QFont::Normal, colors.error};
    TextStyle buttonLabel{16, QFont::DemiBold, colors.white};    // "Login", "Submit"
    TextStyle plainButtonLabel{16, QFont::Normal, colors.white}; // "Home"
    TextStyle tileLabel{16, QFont::Bold, colors.white};
    TextStyle drawerItem{15, QFont::DemiBold, colors.white};
    TextStyle successTitle{16, QFont::Bold, colors.success};
    TextStyle successBody{15, QFont::Normal, colors.success};
    TextStyle snackBar{14, QFont::Normal, colors.white};
    TextStyle switchTitle{16, QFont::Normal, colors.textPrimary}; // the title of a switch row
};

inline const TextStyles text;

struct Spacing {
    int xs = 4;
    int s = 8;
    int m = 12;
    int l = 16;
    int xl = 24;
    int xxl = 32;
    int cornerRadius = 6;      // buttons, dialogs
    int fieldCornerRadius = 8; // outlined inputs
    int cardCornerRadius = 8;
    QMargins page{24, 24, 24, 24}; // around a screen's column: login, introduction, forms
    QMargins dialog{24, 24, 24, 12};
};

inline const Spacing spacing;

// The widget's own font with the style's size and weight (family stays the application's).
QFont font(const TextStyle& style, QFont base = QFont());

// Font and text colour through the palette, not a style sheet: cheaper to build and it
// survives a change of the application style.
void applyTextStyle(QWidget* widget, const TextStyle& style);

// The style as a style sheet declaration ("font-size: 16px; font-weight: 700; color: ..."),
// for a widget that is styled by a sheet anyway.
QString styleSheet(const TextStyle& style);

// Font (the style's size and weight on `base`, e.g. the widget's or the item's font) and pen
// for drawing text in a paintEvent or delegate.
void applyTextStyle(QPainter* painter, const TextStyle& style, const QFont& base);

// Lets a scroll area and its content show the background of whatever holds them, without
// a style sheet (call after setWidget(), which turns the content's fill on).
void showParentBackground(QScrollArea* scroll);

// A light palette with the brand colours, whatever the desktop prefers.
QPalette lightPalette();

} // namespace tavrin::theme
