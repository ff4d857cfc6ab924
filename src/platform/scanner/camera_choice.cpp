#include "platform/scanner/camera_choice.h"

#include "platform/scanner/camera_source.h"
#include "platform/scanner/file_camera_source.h"

namespace CameraChoice {

namespace {

enum class Kind { Unset, System, File, None };

struct Choice {
    Kind kind = Kind::Unset;
    QString path;
};

Choice& choice() {
    static Choice c;
    return c;
}

} // namespace

void useSystem() {
    choice() = {Kind::System, {}};
}

void useFile(const QString& path) {
    choice() = {Kind::File, path};
}

void useNone() {
    choice() = {Kind::None, {}};
}

std::unique_ptr<CameraSource> create() {
    Choice c = choice();
    if (c.kind == Kind::Unset) {
        const QString path = qEnvironmentVariable(kEnvironmentVariable);
        c = path.isEmpty() ? Choice{Kind::System, {}} : Choice{Kind::File, path};
    }
    switch (c.kind) {
    case Kind::File:
        return std::make_unique<FileCameraSource>(c.path);
    case Kind::None:
        return nullptr;
    default:
        return QtCameraSource::createDefault();
    }
}

} // namespace CameraChoice
