#pragma once

#include "platform/scanner/camera_source.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QVideoFrame>

class QMediaPlayer;

// A picture or a video file standing in for the camera, played in a loop into the same
// video sink a device would fill: for demos, for machines without a camera, for support
// staff holding up a customer's printed code, and for tests. A still picture is delivered
// ten times a second, framed on a white 16:9 frame when it is smaller or of another shape; a
// video at its own frame rate. There is no torch and one direction.
class FileCameraSource : public CameraSource {
    Q_OBJECT
  public:
    static constexpr int kStillFramesPerSecond = 10;
    static inline const QString kDirection = QStringLiteral("back");

    explicit FileCameraSource(QString path, QObject* parent = nullptr);
    ~FileCameraSource() override;

    void setVideoSink(QVideoSink* sink) override;
    void start() override;
    void stop() override;
    bool isActive() const override { return active_; }
    std::optional<bool> flash() const override;
    void setFlash(bool) override {}
    bool hasFlash() const override { return false; }
    bool flip() override { return false; }
    QString direction() const override { return kDirection; }

  private:
    // Reads the file on the first start: a still picture, or else a video for the player.
    void open();
    void deliverStill();
    // Frames are being delivered (the still timer runs, or the player plays).
    bool running() const;
    void setActive(bool active);
    void fail(const QString& reason);

    QString path_;
    QPointer<QVideoSink> sink_;
    bool opened_ = false;
    bool failed_ = false;
    bool active_ = false;
    // A sink ignores the very frame it already holds: two copies of the picture alternate.
    QVideoFrame stills_[2];
    int nextStill_ = 0;
    QTimer stillTimer_;
    QMediaPlayer* player_ = nullptr;
};

namespace ScannerDetail {
// The picture as a CPU video frame in the 32-bit RGB layout the decoder reads in place.
QVideoFrame videoFrameFromImage(const QImage& image);
} // namespace ScannerDetail
