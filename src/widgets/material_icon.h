#pragma once

#include "widgets/theme.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

namespace tavrin {

// The named icons of the bundled Material Icons font, by code point. Draw them as text in
// `materialIconFont()`, or as a QIcon for buttons with `materialIcon()`.
enum class MaterialIcon : char16_t {
    Menu = 0xe5d2,
    Home = 0xe88a,
    Settings = 0xe8b8,
    Info = 0xe88e,
    Logout = 0xe9ba,
    Star = 0xe838,
    CameraAlt = 0xe3b0,
    CardGiftcard = 0xe8f6,
    Phone = 0xe0cd,
    CreditCard = 0xe870,
    QrCode = 0xef6b,
    QrCodeScanner = 0xf206,
    Group = 0xe7ef,
    BarChart = 0xe26b,
    CheckCircle = 0xe86c,
    Circle = 0xef4a,
    Email = 0xe0be,
    MailOutline = 0xe0e1,
    Password = 0xf042,
    Lock = 0xe897,
    FlashOn = 0xe3e7,
    FlashOff = 0xe3e6,
    Cameraswitch = 0xefeb,
};

inline const QString kMaterialIconsFamily = QStringLiteral("Material Icons");

// The one-character text that draws `icon` in the icon font.
inline QString glyph(MaterialIcon icon) {
    return QString(QChar(char16_t(icon)));
}

// The icon font at a pixel size (the family is registered by TavrinApp::applyTheme()).
QFont materialIconFont(int pixelSize);

// `icon` drawn in `color` on a transparent square of `pixelSize`, for QAbstractButton::setIcon.
QIcon materialIcon(MaterialIcon icon, const QColor& color, int pixelSize = theme::icons.size);

} // namespace tavrin
