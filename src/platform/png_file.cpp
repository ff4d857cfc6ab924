#include "platform/png_file.h"

#include <QImageReader>

namespace tavrin {

QImage readPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace tavrin
