#include "widgets/material_icon.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

namespace tavrin {

QFont materialIconFont(int pixelSize) {
    // Registered on first use: the introduction screen shows no icon, so start-up skips it.
    static const bool registered = QFontDatabase::addApplicationFont(QStringLiteral(
                                       ":/assets/fonts/MaterialIcons-Regular.ttf")) >= 0;
    Q_UNUSED(registered);
    QFont font(kMaterialIconsFamily);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoFontMerging); // a missing glyph must not fall back to a letter
    return font;
}

QIcon materialIcon(MaterialIcon icon, const QColor& color, int pixelSize) {
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(pixelSize, pixelSize) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(materialIconFont(pixelSize));
    p.setPen(color);
    p.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, glyph(icon));
    p.end();
    return QIcon(pixmap);
}

} // namespace tavrin
