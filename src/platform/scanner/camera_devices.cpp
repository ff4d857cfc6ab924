#include "platform/scanner/camera_devices.h"

namespace tavrin {

namespace {

class ModuleCameraDevices final : public CameraDevices {
  public:
    explicit ModuleCameraDevices(const tavrin::MediaModuleApi* media) : media_(media) {
        // A plain QObject as the module's context: the module cannot see this class.
        media_->watchVideoInputs(&watch_, [this] { Q_EMIT changed(); });
    }

    QList<CameraDevice> list() const override { return media_->videoInputs(); }

    std::unique_ptr<tavrin::MediaCamera> open(const QByteArray& id,
                                              tavrin::MediaCamera::Events events) override {
        return std::unique_ptr<tavrin::MediaCamera>(
            media_->createDeviceCamera(id, std::move(events)));
    }

  private:
    const tavrin::MediaModuleApi* media_;
    QObject watch_;
};

} // namespace

std::shared_ptr<CameraDevices> CameraDevices::system() {
    // Held by the views' cameras only: the system's watcher goes when the last view does.
    static std::weak_ptr<CameraDevices> shared;
    if (auto devices = shared.lock()) return devices;
    const auto* media = tavrin::mediaModule();
    if (!media) return nullptr;
    auto devices = std::make_shared<ModuleCameraDevices>(media);
    shared = devices;
    return devices;
}

} // namespace tavrin
