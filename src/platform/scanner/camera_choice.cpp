/*
 * Holds the run's choice of camera and builds a source from it on demand. The use functions
 * replace the whole choice, while the two setters fill a separate preference that only device
 * cameras receive. Nothing is opened until create() is called.
 */
#include "platform/scanner/camera_choice.h"

#include "platform/scanner/camera_devices.h"
#include "platform/scanner/camera_source.h"
#include "platform/scanner/device_camera_source.h"
#include "platform/scanner/file_camera_source.h"

namespace tavrin {

namespace CameraChoice {

namespace {

enum class Kind { Unset, System, File, None, Factory };

struct Choice {
    Kind kind = Kind::Unset;
    QString path;
    std::function<std::unique_ptr<CameraSource>()> make;
    std::shared_ptr<CameraDevices> devices; // System: nullptr for the system's own list
};

Choice& choice() {
    static Choice c;
    return c;
}

CameraPreference& storedPreference() {
    static CameraPreference p;
    return p;
}

// A null list stands for the system's own, so useDevices(nullptr) amounts to useSystem().
std::unique_ptr<CameraSource> deviceSource(std::shared_ptr<CameraDevices> devices) {
    if (!devices) devices = CameraDevices::system();
    // Without the media module there is no camera to find.
    if (!devices) return nullptr;
    return std::make_unique<DeviceCameraSource>(std::move(devices), storedPreference());
}

} // namespace

void useSystem() {
    // Assigning a whole Choice also clears the path, factory or device list of an earlier one.
    choice() = {Kind::System, {}, {}, {}};
}

void useFile(const QString& path) {
    choice() = {Kind::File, path, {}, {}};
}

void useNone() {
    choice() = {Kind::None, {}, {}, {}};
}

void useFactory(std::function<std::unique_ptr<CameraSource>()> make) {
    choice() = {Kind::Factory, {}, std::move(make), {}};
}

void useDevices(std::shared_ptr<CameraDevices> devices) {
    choice() = {Kind::System, {}, {}, std::move(devices)};
}

void setConfiguredCamera(const QString& description) {
    storedPreference().configured = description;
}

void setMemoryFile(const QString& path) {
    storedPreference().memoryFile = path;
}

std::unique_ptr<CameraSource> create() {
    // Works on a copy: the fallback below is not stored, so the environment variable is read anew
    // on each call until a use function has been called.
    Choice c = choice();
    if (c.kind == Kind::Unset) {
        const QString path = qEnvironmentVariable(kEnvironmentVariable);
        c = path.isEmpty() ? Choice{Kind::System, {}, {}, {}} : Choice{Kind::File, path, {}, {}};
    }
    switch (c.kind) {
    case Kind::File:
        return std::make_unique<FileCameraSource>(c.path);
    case Kind::None:
        return nullptr;
    case Kind::Factory:
        // Calling an empty std::function would throw, so it counts as no camera.
        return c.make ? c.make() : nullptr;
    // Only System arrives here, as Unset was resolved above.
    default:
        return deviceSource(c.devices);
    }
}

} // namespace CameraChoice

} // namespace tavrin
