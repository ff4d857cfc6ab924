#pragma once

#include <QImage>
#include <QSize>

namespace tavrin {

// A new image of `size` for a picture that is written once, row by row, as soon as it is
// made (a decode). Of 2 MiB and more, its pixels go into transparent huge pages where the
// system offers them on request: a 1280x800 picture is then two or three page faults instead
// of about a thousand, each costing a virtual machine 10 us or more. Null when out of memory.
QImage newLargeImage(QSize size, QImage::Format format);

} // namespace tavrin
