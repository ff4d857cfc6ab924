/*
 * Decodes PNG pictures with the format fixed beforehand, keeping pixmaps in Qt's application-wide
 * cache.
 */
#include "platform/png_file.h"

#include <QImageReader>
#include <QPixmapCache>

namespace tavrin {

QImage readPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap cachedPng(const QString& path) {
    const QString key = QStringLiteral("tavrin-png:") + path;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    pixmap = QPixmap::fromImage(readPng(path));
    // A failed read is not cached, so the next call tries again.
    if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace tavrin
