#pragma once

#include "platform/scanner/file_camera_source.h"
#include "support/manual_clock.h"

#include <QTimer>

#include <optional>

// A picture file as a camera that takes `delayMs` to deliver its first frame after every
// start, as USB cameras do while their exposure settles. With a manual clock (sharing its
// time) the delay passes on that clock at once, so the test does not sit it out.
class LateCamera : public tavrin::CameraSource {
  public:
    LateCamera(const QString& file, int delayMs,
               std::optional<tavrin::test::ManualClock> clock = std::nullopt)
        : inner_(file), delayMs_(delayMs), clock_(clock) {
        connect(&inner_, &tavrin::CameraSource::activeChanged, this,
                &tavrin::CameraSource::activeChanged);
        connect(&inner_, &tavrin::CameraSource::flashChanged, this,
                &tavrin::CameraSource::flashChanged);
        connect(&inner_, &tavrin::CameraSource::failed, this, &tavrin::CameraSource::failed);
        late_.setSingleShot(true);
        connect(&late_, &QTimer::timeout, &inner_, [this] {
            if (clock_) clock_->advance(std::chrono::milliseconds(delayMs_));
            inner_.start();
        });
    }

    void setVideoSink(QVideoSink* sink) override { inner_.setVideoSink(sink); }
    void start() override { late_.start(clock_ ? 0 : delayMs_); }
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
    std::optional<tavrin::test::ManualClock> clock_;
};
