#pragma once

#include "platform/scanner/camera_devices.h"
#include "platform/scanner/camera_source.h"
#include "platform/translation.h"

#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// Which camera a scanner opens: the installation's (`camera=` of the configuration file),
// while it is plugged in; else the one chosen last on this machine, while it is plugged in;
// else the system's default.
struct CameraPreference {
    QString configured; // a camera's description as the camera button shows it; empty: none
    QString memoryFile; // where the camera chosen last is kept; empty: nowhere
};

// The system's cameras as one camera source. The camera button's flip goes to the camera
// facing the other way where the cameras say where they face (phones, tablets), else to
// the next camera in the system's list, round to the first; the camera so chosen is
// remembered for the next start. A camera unplugged while in use fails with the reason;
// while there is no camera, the next one plugged in is opened (and started, unless the
// view stopped it). A camera that failed (busy, an infrared one that cannot stream) is left
// by the button like a running one, and tried afresh when the button comes round to it; a
// lone camera is tried again.
class DeviceCameraSource : public CameraSource {
    Q_OBJECT
  public:
    DeviceCameraSource(std::shared_ptr<CameraDevices> devices, CameraPreference preference,
                       QObject* parent = nullptr);
    ~DeviceCameraSource() override;

    void setVideoSink(QVideoSink* sink) override;
    void start() override;
    void stop() override;
    bool isActive() const override;
    std::optional<bool> flash() const override;
    void setFlash(bool on) override;
    bool hasFlash() const override;
    bool flip() override;
    QString direction() const override;
    bool hasDevice() const override { return camera_ != nullptr; }
    bool canFlipAfterFailure() const override;

    // The device open now; nullopt while there is none.
    std::optional<CameraDevice> device() const { return camera_ ? current_ : std::nullopt; }

    // The description kept in `file`; empty when there is none.
    static QString rememberedCamera(const QString& file);
    // Replaces the file at once (a crash leaves the old or the new one); false on failure.
    static bool rememberCamera(const QString& file, const QString& description);

    static QString disconnectedText(const QString& description) {
        return Ui::tr("%1 was disconnected").arg(description);
    }

  private:
    tavrin::MediaCamera::Events events();
    void open(const CameraDevice& device);
    void close();
    void onDevicesChanged();
    void onCameraFailed(const QString& reason);
    void reportLoss(const QString& reason);

    std::shared_ptr<CameraDevices> devices_;
    CameraPreference preference_;
    std::unique_ptr<tavrin::MediaCamera> camera_;
    // Cameras that failed, deleted on a later turn: never inside their own report.
    std::vector<std::unique_ptr<tavrin::MediaCamera>> retired_;
    std::optional<CameraDevice> current_; // kept after a failure: the device that was lost
    QList<QByteArray> known_;             // the ids of the last list seen
    QVideoSink* sink_ = nullptr;
    quint64 serial_ = 0; // reports of cameras other than the current one are dropped
    bool wanted_ = false;
    bool lostReported_ = false; // the lost device's unplugging has been reported
};

} // namespace tavrin
