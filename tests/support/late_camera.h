#pragma once

#include "platform/scanner/file_camera_source.h"

#include <QTimer>

// A picture file as a camera that takes `delayMs` to deliver its first frame after every
// start, as USB cameras do while their exposure settles.
class LateCamera : public tavrin::CameraSource {
  public:
    LateCamera(const QString& file, int delayMs) : inner_(file), delayMs_(delayMs) {
        connect(&inner_, &tavrin::CameraSource::activeChanged, this,
                &tavrin::CameraSource::activeChanged);
        connect(&inner_, &tavrin::CameraSource::flashChanged, this,
                &tavrin::CameraSource::flashChanged);
        connect(&inner_, &tavrin::CameraSource::failed, this, &tavrin::CameraSource::failed);
        late_.setSingleShot(true);
        connect(&late_, &QTimer::timeout, &inner_, [this] { inner_.start(); });
    }

    void setVideoSink(QVideoSink* sink) override { inner_.setVideoSink(sink); }
    void start() override { late_.start(delayMs_); }
    void stop() override {
        late_.stop();
        inner_.stop();
    }
    bool isActive() const override { return inner_.isActive(); }
    std::optional<bool> flash() const override { return inner_.flash(); }
    void setFlash(bool on) override { inner_.setFlash(on); }
    bool hasFlash() const override { return inner_.hasFlash(); }
    bool flip() override { return inner_.flip(); }
    QString direction() const override { return inner_.direction(); }

  private:
    tavrin::FileCameraSource inner_;
    QTimer late_;
    int delayMs_;
};
