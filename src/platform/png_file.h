#pragma once

#include <QImage>
#include <QString>

namespace tavrin {

// Reads a PNG file (or ":/..." resource) with Qt's own PNG reader alone. A reader that may
// guess the format, even when told it, loads every image plug-in (SVG, GIF, ICO, JPEG) to
// ask each whether it reads PNG too: about 1 MB and some milliseconds at start-up for
// nothing. A null image when the file is missing or no PNG.
QImage readPng(const QString& path);

} // namespace tavrin
