#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace tavrin {

// An icon from square PNG renderings of one drawing at several sizes, each decoded only when
// a pixmap of about its size is first asked for. QIcon::addFile decodes every file at once
// (and probes the image plug-ins for each), which put the window icon on the path to the
// first frame.
struct SizedIconFile {
    int size;
    QString path;
};
QIcon sizedIcon(QList<SizedIconFile> files);

} // namespace tavrin
