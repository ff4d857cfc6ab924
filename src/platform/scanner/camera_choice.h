#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace tavrin {

class CameraDevices;
class CameraSource;
struct CameraPreference;

// Which camera the scanner views of this run use: the system's cameras (the installation's
// camera, else the one chosen last, else the default; see `DeviceCameraSource`), a picture
// or video file (`--camera-file`, or the environment variable when the command line does not
// say), or none at all (tests that must not depend on the machine's device).
namespace CameraChoice {

inline constexpr char kEnvironmentVariable[] = "TAVRIN_CAMERA_FILE";

void useSystem();
void useFile(const QString& path);
void useNone();
// Cameras of the caller's making (a camera that starts late, a device list of a test's own).
void useFactory(std::function<std::unique_ptr<CameraSource>()> make);
// As the system's cameras, but from this list (a test's).
void useDevices(std::shared_ptr<CameraDevices> devices);

// `camera=` of the installation's configuration file: a camera's description; empty: none.
void setConfiguredCamera(const QString& description);
// The file that keeps the camera chosen last (in the application-data folder, which a
// logout leaves alone); empty: it is not kept.
void setMemoryFile(const QString& path);

// A new camera as chosen; nullptr when there is none.
std::unique_ptr<CameraSource> create();

} // namespace CameraChoice

} // namespace tavrin
