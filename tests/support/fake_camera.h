#pragma once

#include "platform/scanner/camera_source.h"

#include <QPointer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

// Stands in for the device this machine lacks: starts and stops like a camera (answers on
// the next turn of the event loop), and has a torch and two faces.
class FakeCamera : public tavrin::CameraSource {
  public:
    QPointer<QVideoSink> sink;
    bool active = false;
    bool torch = false;
    bool front = false;
    int starts = 0;

    void setVideoSink(QVideoSink* s) override { sink = s; }
    void start() override {
        ++starts;
        QTimer::singleShot(0, this, [this] { setActive(true); });
    }
    void stop() override {
        QTimer::singleShot(0, this, [this] { setActive(false); });
    }
    bool isActive() const override { return active; }
    std::optional<bool> flash() const override {
        return active ? std::optional<bool>(torch) : std::nullopt;
    }
    // Milliseconds before the torch answers (a slow device).
    int flashDelayMs = 0;
    void setFlash(bool on) override {
        QTimer::singleShot(flashDelayMs, this, [this, on] {
            torch = on;
            Q_EMIT flashChanged();
        });
    }
    bool hasFlash() const override { return true; }
    bool flip() override {
        front = !front;
        setActive(false);
        start();
        return true;
    }
    QString direction() const override { return front ? "front" : "back"; }
    // Frames reach the sink only while the camera runs, as with a real device.
    void deliver(const QVideoFrame& frame) {
        if (active && sink) sink->setVideoFrame(frame);
    }

  private:
    void setActive(bool a) {
        if (a == active) return;
        active = a;
        Q_EMIT activeChanged(a);
    }
};
