#pragma once

#include "widgets/width_class.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QSize>

class QPainter;
class QPalette;
class QWidget;

// The one place for the look: every colour, text style, spacing and measure a screen or
// widget uses comes from here, so a change of brand colour, type scale or a widget's margins
// is one edit, and a colour literal or a margin in pixels outside this file is a mistake.
namespace tavrin::theme {

// `color` with the alpha a widget once set on it by hand, kept to the same rounding.
inline QColor withAlphaF(QColor color, float alpha) {
    color.setAlphaF(alpha);
    return color;
}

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
    QColor onAccentRound{255, 255, 255, 46};       // round icon button under the pointer or focused
    QColor cardShadow{0, 0, 0, 14};                // one ring of a painted card shadow
    QColor accentHalo{0x0A, 0xB3, 0x9C, 56};       // focus halo round a switch's thumb
    QColor accentSelection{0x0A, 0xB3, 0x9C, 36};  // the current row of the country list
    QColor accentTint = withAlphaF(accent, 0.12f); // a dialog's text button when lit
    QColor buttonFocusRing{255, 255, 255, 178};    // inside the edge of a focused button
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
    TextStyle counterTitle{18, QFont::Bold, colors.accent};       // the selection on a counter card
    TextStyle counterPrompt{18, QFont::Bold, colors.warning};     // "Select a Program" in its place
    TextStyle inputText{14, QFont::Normal, colors.black};         // the sign-in fields
    TextStyle countryFlag{22, QFont::Normal, colors.black};       // a row of the country list
    TextStyle countryName{15, QFont::Normal, colors.textPrimary};
    TextStyle countryDial{14, QFont::Normal, colors.textSecondary};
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

inline constexpr Spacing spacing;

// A measure that follows the width class of the window.
template <typename T> struct ByWidthClass {
    T narrow;
    T medium;
    T wide;
    constexpr T operator()(WidthClass c) const {
        return c == WidthClass::Wide ? wide : c == WidthClass::Medium ? medium : narrow;
    }
};

// ---- Measures, one record a widget or screen ---------------------------------------------
// Every margin, gap, size, radius and line width a widget or screen lays out or paints with,
// named for what it is. The records are constants of the compiler, so that a class may still
// give one of them a name of its own (PlainTopBar::kHeight) for its callers and tests.

// The Material Symbols glyphs drawn as icons.
struct IconStyle {
    int size = 24; // an icon that states no size of its own
};
inline constexpr IconStyle icons;

// The round menu button of the top bars and the drawer's closing button.
struct MenuButtonStyle {
    QSize box{48, 48};
    int icon = 28;
};
inline constexpr MenuButtonStyle menuButton;

struct TopBarStyle {
    QMargins row{spacing.m, 0, spacing.l, 0};
    int gap = spacing.m;       // between the menu button and the title
    int plainHeight = 56;      // a form screen's bar
    int navbarHeight = 120;    // a working screen's bar
    int navbarMaxHeight = 180; // what the working screen's bar asks of its frame
    int shadowDepth = 8;       // the soft shadow under a bar, over the body
    qreal shadowMiddle = 0.35; // where the shadow has faded to its faint colour
};
inline constexpr TopBarStyle topBar;

// The wide push button of the forms; a style (ButtonStyle) may set its own.
struct ButtonMeasures {
    QMargins padding{30, 16, 30, 16};
    qreal height = 50;
    qreal elevation = 5;  // how far the surface seems to stand off the page (0: no shadow)
    int iconGap = 4;      // between the icon and the label, as QPushButton leaves it
    int iconDrawnGap = 1; // drawn closer than measured: a glyph has its own side bearing
    qreal focusRingWidth = 2;
    // The shadow of an elevation, as a light from above casts it: the surface's outline moved
    // down and softened outwards, each by this share of the elevation, in this many rings.
    qreal shadowDrop = 0.4;
    qreal shadowBlur = 0.4;
    int shadowRings = 4;
    int pressedDarker = 115; // QColor::darker() factor while pressed
    int hoverLighter = 112;  // QColor::lighter() factor under the pointer
};
inline constexpr ButtonMeasures button;

// The rings of a card's soft shadow (cards, list rows).
struct CardShadowStyle {
    QMarginsF room{2, 1, 2, 3}; // what a widget leaves free around its surface for the rings
    int rings = 3;
    // Each ring grows by these shares of its number: sideways, down at the top, down below.
    qreal spread = 0.5;
    qreal dropTop = 0.25;
    qreal dropBottom = 0.75;
};
inline constexpr CardShadowStyle cardShadow;

// The turning arc of a wait.
struct SpinnerStyle {
    int diameter = 40;
    qreal strokeShare = 10.0; // the diameter over the line's width
    int turnMs = 1000;        // one full turn
    int arcDegrees = 100;
    qreal trackAlpha = 0.15; // the full circle under the arc, in the arc's colour
};
inline constexpr SpinnerStyle spinner;

// A white card with the selection and a counter, on the working homes.
struct CounterCardStyle {
    QMargins padding{20, 16, 20, 16};
    int lineGap = spacing.xs;
    int icon = 36;
};
inline constexpr CounterCardStyle counterCard;

// The gradient tile of the working homes: the icon above the label.
struct GradientTileStyle {
    int icon = 32;
    int iconGap = 6;
    qreal radius = 14;
    qreal focusRingWidth = 2;
    qreal focusRingInset = 3;
};
inline constexpr GradientTileStyle gradientTile;

// The large tile of the start home: the icon and the label in one centred row.
struct LinkTileStyle {
    QSize size{330, 90};
    qreal radius = 14;
    int icon = 28;
    int iconGap = 10;
    int sidePadding = 16; // the row keeps this far from the edges
    int wrappedLines = 3; // a label too long for one line may take this many
};
inline constexpr LinkTileStyle linkTile;

struct DrawerStyle {
    int width = 304;
    int preferredHeight = 640;
    QMargins root{12, 16, 12, 16};
    int sectionGap = 16; // between the header, the entries and the footer
    int logoHeight = 48;
    QMargins header{8, 0, 0, 0};
    int entryGap = 4;
    int dividerHeight = 1;
    QMargins footer{0, 8, 0, 0};
    int footerGap = 8;
    QMargins userLine{16, 8, 16, 8};
    int entriesStretch = 2; // the entries' share of the height against the footer's
    int footerStretch = 1;
};
inline constexpr DrawerStyle drawer;

// An entry of the drawer: the icon and the title on a rounded highlight.
struct DrawerTileStyle {
    int height = 48;
    int icon = 22;
    int padding = 16; // before the icon, between icon and title, after the title
    qreal radius = 8;
    qreal focusRingWidth = 1.5;
    qreal focusRingInset = 1;
};
inline constexpr DrawerTileStyle drawerTile;

struct AlertDialogStyle {
    qreal radius = 12;
    int minWidth = 320;
    int maxWidth = 560;
    QMargins buttonPadding{14, 8, 14, 8}; // around the label of a text button
    qreal buttonRadius = 6;
};
inline constexpr AlertDialogStyle alertDialog;

// The short notice at the bottom of the window.
struct SnackBarStyle {
    QMargins padding{16, 14, 16, 14}; // around the message
};
inline constexpr SnackBarStyle snackBar;

// The capture dialogs' bodies.
struct CaptureDialogStyle {
    int progressGap = 14; // between the lines of "Points Captured!"
    int goalBarHeight = 8;
    int animationSize = 150; // the goal reached animation, square
};
inline constexpr CaptureDialogStyle captureDialog;

struct SwitchStyle {
    QSize track{44, 24};
    int rowHeight = 48;
    int titleGap = 16;    // between the title and the track
    int inset = 4;        // room for the focus halo at the row's ends
    int thumbMargin = 2;  // between the thumb and the track's edge
    qreal haloGrowth = 6; // the focus halo beyond the thumb
    qreal thumbShadowDrop = 1;
    qreal thumbShadowGrowth = 0.5;
    int slideMs = 120;
};
inline constexpr SwitchStyle switchRow;

// The outlined box of the capture and registration forms, and what it measures.
struct OutlineStyle {
    int labelLift = 8; // room above the box that the floating label needs
    int boxHeight = 56;
    int labelInset = 12; // from the box's leading edge to the label
    int textIndent = 2;  // the resting label and the text stand this far inside the inset
    qreal cornerRadius = 4;
    qreal idleWidth = 1;
    qreal focusWidth = 2;
    int floatingPixelSize = 12;
    int restingPixelSize = 16;
    int labelGapPadding = 4; // the border breaks this far either side of the floating label
    int clipOverhang = 2;    // the painted outline may reach this far outside the box
};
inline constexpr OutlineStyle outline;

// The sign-in fields: an outlined box with a leading icon.
struct InputStyle {
    int labelRoom = 8; // above the box for the floating label, centred on the top border
    int icon = 20;
    int padH = 16;
    int padV = 14;
    int iconGap = 12;
    int floatingPixelSize = 12;
    qreal cornerRadius = 8;
    qreal focusWidth = 1.5;
    qreal lineHeight = 1.2; // of the text's pixel size
    int belowLine = 4;      // below the text's padding, as the outline wants
    int hintWidth = 240;
    int minTextWidth = 40; // what the narrowest field still shows of its text
    int iconNudge = 1;     // the icon and the label stand this much left of the padding
    int boxInset = 1;      // the box's outline stays this far inside the widget
    int cursorWidth = 1;   // the tinted text cursor
};
inline constexpr InputStyle input;

struct PhoneFieldStyle {
    QMargins boxRow{6, 0, outline.labelInset, 0}; // the country button and the number
    int rowGap = 4;
    QMargins error{outline.labelInset, 0, outline.labelInset, 0};
    int errorGap = 4; // between the box and the message under it
};
inline constexpr PhoneFieldStyle phoneField;

struct CountryPickerStyle {
    QSize size{420, 560};
    QMargins padding{16, 20, 16, 12};
    int gap = 12; // between the search box and the list
    int radius = 12;
    int searchRadius = 4;
    int searchPadding = 12;
    int searchHeight = 46;
    int searchBorder = 1;
    int searchFocusBorder = 2;
    QSize rowHint{200, 48};
    int rowInset = 16;
    int flagBox = 32;
    int nameLeft = 44;    // from the row's inset to the name
    int dialRoom = 4;     // added to the dial code's measured width
    int nameDialGap = 12; // between the name and the dial code
};
inline constexpr CountryPickerStyle countryPicker;

// A form screen's column (capture, registration) and the gaps between its rows.
struct FormStyle {
    int maxWidth = 640;
    int fieldGap = 16;    // after a field, and before the actions and the home button
    int beforeLine = 6;   // between a field and its validation line
    int afterLine = 24;   // after a validation line
    int afterPrompt = 20; // after the prompt above the fields
    int beforeSwitch = 8; // a phone field keeps room for its message below it
    int top = 24;         // above the first field of the registration form
};
inline constexpr FormStyle form;

// "/home": the greeting, the subtitle and the link tiles.
struct HomeStyle {
    QMargins content{20, 40, 20, 40};
    int lineGap = 8; // between the greeting and the subtitle
    int beforeTiles = 32;
    int tileGap = 20; // across and down between tiles
};
inline constexpr HomeStyle home;

// The loyalty home: the counter card above four tiles.
struct HomeProgramsStyle {
    int inset = 16;
    int counterGap = spacing.xl; // between the counter card and the tiles
    int rowAbove = 600;          // body widths above this put the tiles in a row
    int rowGap = 10;             // between stacked tiles or rows
    QSize tile{360, 105};
    int tileMargin = 10;  // left and right of each tile
    int tilePadding = 16; // the label keeps this far from the edges
};
inline constexpr HomeProgramsStyle homePrograms;

// The events home: the counter card above two card buttons.
struct HomeEventsStyle {
    int margin = 16;    // round the column and between its parts
    int rowAbove = 800; // body widths above this put the card buttons side by side
    QSize cardButton{360, 100};
};
inline constexpr HomeEventsStyle homeEvents;

// The scan screens: the camera's view above the scanner panel.
struct ScanScreenStyle {
    int viewStretch = 4; // the view's share of the height against the panel's
    int panelStretch = 1;
    int bottom = spacing.s;
    double homeMinWidth = 80;
};
inline constexpr ScanScreenStyle scanScreen;

// The scan screens' control panel under the view, at its own size: the panel scales all of
// it down as one piece to fit, never up.
struct ScannerPanelStyle {
    QSize natural{340, 150};
    QSize button{160, 36}; // the surface, without its shadow
    QMargins buttonPadding{8, 4, 8, 4};
    int captionPixelSize = 16; // "Scan Code"
    QFont::Weight captionWeight = QFont::DemiBold;
    int labelPixelSize = 13; // the buttons' labels
    int rowGap = 12;         // between the two buttons of a row
    double minScale = 0.2;   // however little room the screen gives
};
inline constexpr ScannerPanelStyle scannerPanel;

struct LoginStyle {
    int barHeight = 56;
    QMargins barText{20, 0, 20, 1}; // the bar's title, above its rule
    int ruleWidth = 1;
    int cardMaxWidth = 480;
    int cardMinWidth = 280;
    int cardSideRoom = 32; // the window's width that stays beside the card
    qreal cardRadius = 12;
    int cardGap = 16;      // between the card's rows
    int actionHeight = 60; // the button or the spinner in its place
    int outerMargin = 16;  // beside and below the card
    ByWidthClass<int> titlePixelSize{20, 22, 24};
    ByWidthClass<int> logoHeight{60, 80, 100};
    ByWidthClass<int> iconHeight{60, 70, 80};
    ByWidthClass<qreal> cardHeightShare{0.69, 0.60, 0.60}; // of the window's height
    ByWidthClass<qreal> topShare{0.06, 0.16, 0.16};        // of the window's height, above it
};
inline constexpr LoginStyle login;

struct OnboardingStyle {
    int gap = 24; // between the logo, the icon and the button
    // The artwork is shown at its own width divided by these; the icon's are relative to
    // its 512 master, of which the 256 rendering is the largest the screen shows.
    ByWidthClass<qreal> logoScale{3.0, 2.5, 1.5};
    ByWidthClass<qreal> iconScale{3.0, 2.5, 2.0};
    int iconMasterWidth = 512;
    ByWidthClass<int> labelPixelSize{18, 18, 22};
};
inline constexpr OnboardingStyle onboarding;

struct AboutStyle {
    int columnMaxWidth = 640;
    QMargins column{spacing.xl, spacing.xxl, spacing.xl, spacing.xxl};
    int paragraphGap = 20;
    int beforeRate = 8;
    // The column takes the width up to its maximum and the margins share the rest.
    int columnStretch = 1000;
    int marginStretch = 1;
    QMargins ratePadding{24, 14, 24, 14};
    int rateIcon = 22;
    QMargins backendLine{16, 0, 16, 12};
};
inline constexpr AboutStyle about;

// The settings screen's program and event lists.
struct CatalogueStyle {
    QMargins column{spacing.m, spacing.m, spacing.m, spacing.m};
    int gap = 4;
    QMargins heading{4, 8, 4, 4};
    QMargins error{0, 8, 0, 8};
    int rowHeight = 64;     // 56 for the card plus its margins
    int rowHintWidth = 200; // before the view gives the row its width
    int cardMargin = 4;
    qreal cardRadius = 4;
    int rowPadding = 16; // leading and trailing padding inside the card
    int rowIcon = 24;
    int nameIconGap = 16;
    qreal focusRingWidth = 2;
};
inline constexpr CatalogueStyle catalogue;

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

// A light palette with the brand colours, whatever the desktop prefers.
QPalette lightPalette();

} // namespace tavrin::theme
