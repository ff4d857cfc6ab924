#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace tavrin {

// Reads a PNG file (or ":/..." resource) with Qt's own PNG reader alone. A reader that may
// guess the format, even when told it, loads every image plug-in (SVG, GIF, ICO, JPEG) to
// ask each whether it reads PNG too: about 1 MB and some milliseconds at start-up for
// nothing. A null image when the file is missing or no PNG.
QImage readPng(const QString& path);

// The same as a pixmap, decoded once and then taken from the pixmap cache (as QPixmap(path)
// would, but without the plug-ins): for pictures that every instance of a widget shows.
QPixmap cachedPng(const QString& path);

} // namespace tavrin
