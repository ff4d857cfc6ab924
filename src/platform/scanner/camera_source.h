#pragma once

#include "platform/media_module_api.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QVideoSink;

// A camera that delivers frames into a video sink and has the few controls a scan screen
// offers. The scanner view drives one of these; `QtCameraSource` is the real device.
class CameraSource : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    virtual void setVideoSink(QVideoSink* sink) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    // Torch state; nullopt while the camera has not started.
    virtual std::optional<bool> flash() const = 0;
    virtual void setFlash(bool on) = 0;
    // Whether there is a torch to switch at all; without one the flash stays false.
    virtual bool hasFlash() const = 0;

    // Switches between the front and the back camera; false when the device lacks one.
    virtual bool flip() = 0;
    // "front", "back", or the device's own name when it does not say.
    virtual QString direction() const = 0;

  Q_SIGNALS:
    void activeChanged(bool active);
    void flashChanged();
    void failed(const QString& message);
};

// A camera whose device work is done in the media module (platform/media_module_api.h).
// Without the module it has no picture: it fails when started.
class ModuleCameraSource : public CameraSource {
    Q_OBJECT
  public:
    ~ModuleCameraSource() override;

    void setVideoSink(QVideoSink* sink) override;
    void start() override;
    void stop() override;
    bool isActive() const override;
    std::optional<bool> flash() const override;
    void setFlash(bool on) override;
    bool hasFlash() const override;
    bool flip() override;
    QString direction() const override;

    static inline const QString kNoModuleText = QStringLiteral("Media module unavailable");

  protected:
    explicit ModuleCameraSource(QObject* parent);
    // What the module's camera reports, as this object's signals.
    tavrin::MediaCamera::Events events();
    void setCamera(tavrin::MediaCamera* camera);

  private:
    std::unique_ptr<tavrin::MediaCamera> camera_;
};

// The system's camera device.
class QtCameraSource : public ModuleCameraSource {
    Q_OBJECT
  public:
    // The system's default camera, or nullptr when there is none (or no media module).
    static std::unique_ptr<QtCameraSource> createDefault(QObject* parent = nullptr);

  private:
    using ModuleCameraSource::ModuleCameraSource;
};
