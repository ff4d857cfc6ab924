#pragma once

#include "platform/scanner/camera_source.h"

namespace tavrin {

// A picture or a video file standing in for the camera, played in a loop into the same
// video sink a device would fill: for demos, for machines without a camera, for support
// staff holding up a customer's printed code, and for tests. A still picture is delivered
// ten times a second, framed on a white 16:9 frame when it is smaller or of another shape; a
// video at its own frame rate. There is no torch and one direction ("back"). The file is read
// on the first start; a file that is missing or cannot be played makes the camera fail.
class FileCameraSource : public ModuleCameraSource {
    Q_OBJECT
  public:
    static constexpr int kStillFramesPerSecond = 10;
    static inline const QString kDirection = QStringLiteral("back");

    explicit FileCameraSource(const QString& path, QObject* parent = nullptr);
};

} // namespace tavrin
