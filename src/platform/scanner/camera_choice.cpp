#include "platform/scanner/camera_choice.h"

#include "platform/scanner/camera_source.h"
#include "platform/scanner/file_camera_source.h"

namespace CameraChoice {

namespace {

enum class Kind { Unset, System, File, None, Factory };

struct Choice {
    Kind kind = Kind::Unset;
    QString path;
    std::function<std::unique_ptr<CameraSource>()> make;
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

void useFactory(std::function<std::unique_ptr<CameraSource>()> make) {
    choice() = {Kind::Factory, {}, std::move(make)};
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
    case Kind::Factory:
        return c.make ? c.make() : nullptr;
    default:
        return QtCameraSource::createDefault();
    }
}

} // namespace CameraChoice
