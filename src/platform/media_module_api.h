#pragma once

#include "platform/module_loader.h"
#include "platform/scanner/barcode_module_api.h"
#include "platform/scanner/media_frame.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QObject;
class QVideoSink;

namespace tavrin {

// A camera that delivers frames into a video sink and has the few controls a scan screen
// offers. The media module's cameras (the device, or a picture or video file standing in for
// it) report through the callbacks given when they were made, on the GUI thread; the core's
// CameraSource adds signals to the same controls.
class MediaCamera {
  public:
    struct Events {
        std::function<void(bool active)> activeChanged;
        std::function<void()> flashChanged;
        std::function<void(const QString& reason)> failed;
    };

    virtual ~MediaCamera() = default;
    virtual void setVideoSink(QVideoSink* sink) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    // Torch state; nullopt while the camera has not started.
    virtual std::optional<bool> flash() const = 0;
    virtual void setFlash(bool on) = 0;
    // Whether there is a torch to switch at all; without one the flash stays false.
    virtual bool hasFlash() const = 0;

    // Switches to the other camera; false when there is none to switch to. A device camera
    // answers false: the core changes devices by opening another (`createDeviceCamera`).
    virtual bool flip() = 0;
    // "front", "back", or the device's own name when it does not say.
    virtual QString direction() const = 0;
};

// One video input as the system lists it. Desktop cameras say nothing of where they face.
struct MediaCameraDevice {
    enum class Facing { Unspecified, Front, Back };
    QByteArray id; // stable while the device stays plugged in
    QString description;
    Facing facing = Facing::Unspecified;
    bool isDefault = false; // the system's default video input
};

// What the media module gives the scanner and the sounds: Qt Multimedia and the twenty-odd
// libraries it brings (audio, codecs, and Qt Network) are mapped the first time a scanner
// view opens or a sound plays, not when the program starts.
struct MediaModuleApi {
    static constexpr int kVersion = 3;
    int version;

    // A video sink owned by `parent`. Every valid frame that reaches it, from any source, is
    // handed to `onFrame` on `context`'s thread, for as long as `context` lives.
    QVideoSink* (*createSink)(QObject* parent, QObject* context,
                              std::function<void(const MediaFrame&)> onFrame);

    // The system's video inputs, in the system's order.
    QList<MediaCameraDevice> (*videoInputs)();
    // Calls `onChange` on `context`'s thread whenever a video input comes or goes, for as
    // long as `context` lives.
    void (*watchVideoInputs)(QObject* context, std::function<void()> onChange);
    // A camera on the video input `id`; nullptr when there is no such input (any more).
    MediaCamera* (*createDeviceCamera)(const QByteArray& id, MediaCamera::Events events);
    // `path` played in a loop; a still picture `stillsPerSecond` times a second.
    MediaCamera* (*createFileCamera)(const QString& path, int stillsPerSecond,
                                     MediaCamera::Events events);

    // Calls `read` with the frame's pixels in place when their layout is one the barcode
    // reader takes as it is (grey planes of YUV frames, packed RGB) and returns true; false
    // when the frame needs a conversion (`frameToImage`). Thread-safe.
    bool (*withPixels)(const MediaFrame& frame, const std::function<void(const PixelView&)>& read);
    // The frame converted to an image; null when it cannot be. Thread-safe.
    QImage (*frameToImage)(const MediaFrame& frame);
    // Calls `read` with the frame's planes in place when they are 4:2:0 YUV, grey or
    // BGRX (what cameras and the file camera give) and returns true; false otherwise.
    // Thread-safe.
    bool (*withPlanes)(const MediaFrame& frame,
                       const std::function<void(const FramePlanes&)>& read);

    // Plays `path` (a file or ":/..." resource) once; its players are children of `owner`.
    void (*playSound)(QObject* owner, const QString& path);
};

// The module's table, loaded on the first call; nullptr when the module is missing.
inline const MediaModuleApi* mediaModule() {
    static const MediaModuleApi* const api = loadModuleApi<MediaModuleApi>("media");
    return api;
}

} // namespace tavrin
