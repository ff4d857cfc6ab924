#pragma once

#include "platform/scanner/camera_devices.h"

#include <QPointer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>

class FakeCameraDevices;

// A camera opened on a fake device: starts and stops on the next turn of the event loop, as
// a device does, and shows the frames the test delivers while it runs.
class FakeDeviceCamera final : public tavrin::MediaCamera {
  public:
    FakeDeviceCamera(QByteArray id, Events events, QList<FakeDeviceCamera*>& live)
        : id(std::move(id)), events_(std::move(events)), live_(live) {
        live_.append(this);
    }
    ~FakeDeviceCamera() override { live_.removeOne(this); }

    const QByteArray id;
    int starts = 0;
    // Not empty: the device is in use elsewhere (or cannot stream), and starting fails with
    // this reason instead.
    QString refusal;

    void setVideoSink(QVideoSink* sink) override { sink_ = sink; }
    void start() override {
        ++starts;
        QTimer::singleShot(0, &context_, [this] {
            if (refusal.isEmpty())
                setActive(true);
            else
                fail(refusal);
        });
    }
    void stop() override {
        QTimer::singleShot(0, &context_, [this] { setActive(false); });
    }
    bool isActive() const override { return active_; }
    std::optional<bool> flash() const override {
        return active_ ? std::optional<bool>(false) : std::nullopt;
    }
    void setFlash(bool) override {}
    bool hasFlash() const override { return false; }
    bool flip() override { return false; }
    QString direction() const override { return {}; }

    // Frames reach the sink only while the camera runs, as with a real device.
    void deliver(const QVideoFrame& frame) {
        if (active_ && sink_) sink_->setVideoFrame(frame);
    }
    // The device reports an error of its own.
    void fail(const QString& reason) {
        active_ = false;
        events_.failed(reason);
    }

  private:
    void setActive(bool active) {
        if (active == active_) return;
        active_ = active;
        events_.activeChanged(active);
    }

    Events events_;
    QList<FakeDeviceCamera*>& live_;
    QObject context_; // queued answers die with the camera
    QPointer<QVideoSink> sink_;
    bool active_ = false;
};

// The system's camera list as a test edits it: plug and unplug report a change at once.
class FakeCameraDevices : public tavrin::CameraDevices {
  public:
    using Facing = tavrin::CameraDevice::Facing;

    static tavrin::CameraDevice device(const char* id, const QString& description,
                                       Facing facing = Facing::Unspecified,
                                       bool isDefault = false) {
        return {QByteArray(id), description, facing, isDefault};
    }

    QList<tavrin::CameraDevice> devices;
    QList<FakeDeviceCamera*> live; // the cameras open now
    QList<QByteArray> opened;      // every device opened, in order
    QList<QByteArray> refusing;    // listed, but gone by the time they are opened
    QList<QByteArray> busy;        // open, but fail to start: another program holds them

    QList<tavrin::CameraDevice> list() const override { return devices; }
    std::unique_ptr<tavrin::MediaCamera> open(const QByteArray& id,
                                              tavrin::MediaCamera::Events events) override {
        const bool present = std::any_of(devices.begin(), devices.end(),
                                         [&](const tavrin::CameraDevice& d) { return d.id == id; });
        if (!present || refusing.contains(id)) return nullptr;
        opened.append(id);
        auto camera = std::make_unique<FakeDeviceCamera>(id, std::move(events), live);
        if (busy.contains(id)) camera->refusal = kBusyText;
        return camera;
    }

    static inline const QString kBusyText = QStringLiteral("Device or resource busy");

    void plug(const tavrin::CameraDevice& device) {
        devices.append(device);
        Q_EMIT changed();
    }
    void unplug(const QByteArray& id) {
        devices.erase(std::remove_if(devices.begin(), devices.end(),
                                     [&](const tavrin::CameraDevice& d) { return d.id == id; }),
                      devices.end());
        Q_EMIT changed();
    }
    // The open camera on `id`; nullptr when there is none.
    FakeDeviceCamera* camera(const QByteArray& id) const {
        for (FakeDeviceCamera* c : live)
            if (c->id == id) return c;
        return nullptr;
    }
};
