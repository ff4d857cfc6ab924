#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QCamera;
class QMediaCaptureSession;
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

class QtCameraSource : public CameraSource {
    Q_OBJECT
  public:
    // The system's default camera, or nullptr when there is none.
    static std::unique_ptr<QtCameraSource> createDefault(QObject* parent = nullptr);
    ~QtCameraSource() override;

    void setVideoSink(QVideoSink* sink) override;
    void start() override;
    void stop() override;
    bool isActive() const override;
    std::optional<bool> flash() const override;
    void setFlash(bool on) override;
    bool hasFlash() const override;
    bool flip() override;
    QString direction() const override;

  private:
    explicit QtCameraSource(QCamera* camera, QObject* parent);

    QCamera* camera_;
    std::unique_ptr<QMediaCaptureSession> session_;
};
