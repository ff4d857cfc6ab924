#pragma once

#include <QString>

#include <functional>
#include <memory>

class CameraSource;

// Which camera the scanner views of this run use: the system's default video input, a
// picture or video file (`--camera-file`, or the environment variable when the command
// line does not say), or none at all (tests that must not depend on the machine's device).
namespace CameraChoice {

inline constexpr char kEnvironmentVariable[] = "TAVRIN_CAMERA_FILE";

void useSystem();
void useFile(const QString& path);
void useNone();
// Cameras of the caller's making (a camera that starts late, a device list of a test's own).
void useFactory(std::function<std::unique_ptr<CameraSource>()> make);

// A new camera as chosen; nullptr when there is none.
std::unique_ptr<CameraSource> create();

} // namespace CameraChoice
