/*
 * Has the media module play the file at `path` as this source's camera; without the module,
 * start() reports failure.
 */
#include "platform/scanner/file_camera_source.h"

namespace tavrin {

FileCameraSource::FileCameraSource(const QString& path, QObject* parent)
    : ModuleCameraSource(parent) {
    if (const auto* media = tavrin::mediaModule())
        setCamera(media->createFileCamera(path, kStillFramesPerSecond, events()));
}

} // namespace tavrin
