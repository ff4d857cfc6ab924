// The media module: Qt Multimedia for the scanner's camera and frames and for the sounds,
// loaded when a scanner view first opens or a sound first plays.
#include "platform/media_module_api.h"
#include "platform/sound.h"

#include <QAudioDevice>
#include <QCamera>
#include <QCameraDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPainter>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <algorithm>
#include <cstring>
#include <memory>

namespace tavrin {

namespace {

// --- Frames ---------------------------------------------------------------------------------

QVideoSink* createSink(QObject* parent, QObject* context,
                       std::function<void(const MediaFrame&)> onFrame) {
    auto* sink = new QVideoSink(parent);
    // Frames may arrive on a capture thread; the context's thread takes them.
    QObject::connect(sink, &QVideoSink::videoFrameChanged, context,
                     [onFrame = std::move(onFrame)](const QVideoFrame& frame) {
                         if (frame.isValid()) onFrame(MediaFrame::wrap(frame));
                     });
    return sink;
}

// The luminance plane of planar and semi-planar YUV frames is a grey image already, and
// packed RGB frames are read in place: no conversion on the common camera formats.
std::optional<PixelView> viewOf(const QVideoFrame& f) {
    using PF = QVideoFrameFormat::PixelFormat;
    using Layout = PixelView::Layout;
    const int w = f.width(), h = f.height();
    const uchar* bits = f.bits(0);
    const int stride = f.bytesPerLine(0);
    switch (f.pixelFormat()) {
    case PF::Format_YUV420P:
    case PF::Format_YUV422P:
    case PF::Format_YV12:
    case PF::Format_NV12:
    case PF::Format_NV21:
    case PF::Format_IMC1:
    case PF::Format_IMC2:
    case PF::Format_IMC3:
    case PF::Format_IMC4:
    case PF::Format_Y8:
        return PixelView{bits, w, h, stride, 1, Layout::Lum};
    case PF::Format_UYVY:
        return PixelView{bits + 1, w, h, stride, 2, Layout::Lum};
    case PF::Format_YUYV:
        return PixelView{bits, w, h, stride, 2, Layout::Lum};
    case PF::Format_ARGB8888:
    case PF::Format_ARGB8888_Premultiplied:
    case PF::Format_XRGB8888:
        return PixelView{bits, w, h, stride, 4, Layout::XRGB};
    case PF::Format_BGRA8888:
    case PF::Format_BGRA8888_Premultiplied:
    case PF::Format_BGRX8888:
        return PixelView{bits, w, h, stride, 4, Layout::BGRX};
    case PF::Format_ABGR8888:
    case PF::Format_XBGR8888:
        return PixelView{bits, w, h, stride, 4, Layout::XBGR};
    case PF::Format_RGBA8888:
    case PF::Format_RGBX8888:
        return PixelView{bits, w, h, stride, 4, Layout::RGBX};
    default:
        return std::nullopt;
    }
}

// Maps the frame for reading, hands `read` what `describe` makes of the mapped frame, and
// unmaps it; false when the frame cannot be mapped or described.
template <typename View>
bool readMapped(const MediaFrame& frame, std::optional<View> (*describe)(const QVideoFrame&),
                const std::function<void(const View&)>& read) {
    if (!frame.isValid()) return false;
    QVideoFrame f = frame.as<QVideoFrame>(); // shallow copy: map() is not const
    if (!f.map(QVideoFrame::ReadOnly)) return false;
    const std::optional<View> view = describe(f);
    if (view) read(*view);
    f.unmap();
    return view.has_value();
}

bool withPixels(const MediaFrame& frame, const std::function<void(const PixelView&)>& read) {
    return readMapped<PixelView>(frame, viewOf, read);
}

QImage frameToImage(const MediaFrame& frame) {
    return frame.isValid() ? frame.as<QVideoFrame>().toImage() : QImage();
}

std::optional<FramePlanes> planesOf(const QVideoFrame& f) {
    using PF = QVideoFrameFormat::PixelFormat;
    FramePlanes p;
    p.width = f.width();
    p.height = f.height();
    p.y = f.bits(0);
    p.yStride = f.bytesPerLine(0);
    const QVideoFrameFormat format = f.surfaceFormat();
    // Unnamed: BT.601 in the video range, as Qt's own conversion on the CPU takes every
    // frame (the preview looks as it did through toImage()).
    p.bt601 = format.colorSpace() == QVideoFrameFormat::ColorSpace_BT601 ||
              format.colorSpace() == QVideoFrameFormat::ColorSpace_Undefined;
    p.fullRange = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
    switch (f.pixelFormat()) {
    case PF::Format_NV12:
    case PF::Format_NV21: {
        const bool uFirst = f.pixelFormat() == PF::Format_NV12;
        p.layout = FramePlanes::Layout::Yuv420;
        p.u = f.bits(1) + (uFirst ? 0 : 1);
        p.v = f.bits(1) + (uFirst ? 1 : 0);
        p.uvStride = f.bytesPerLine(1);
        p.uvStep = 2;
        return p;
    }
    case PF::Format_YUV420P:
    case PF::Format_YV12: {
        const bool uFirst = f.pixelFormat() == PF::Format_YUV420P;
        if (f.planeCount() < 3 || f.bytesPerLine(1) != f.bytesPerLine(2)) return std::nullopt;
        p.layout = FramePlanes::Layout::Yuv420;
        p.u = f.bits(uFirst ? 1 : 2);
        p.v = f.bits(uFirst ? 2 : 1);
        p.uvStride = f.bytesPerLine(1);
        return p;
    }
    case PF::Format_Y8:
        p.layout = FramePlanes::Layout::Grey;
        p.fullRange = true;
        return p;
    case PF::Format_BGRA8888:
    case PF::Format_BGRA8888_Premultiplied:
    case PF::Format_BGRX8888:
        p.layout = FramePlanes::Layout::Bgrx;
        return p;
    default:
        return std::nullopt;
    }
}

bool withPlanes(const MediaFrame& frame, const std::function<void(const FramePlanes&)>& read) {
    return readMapped<FramePlanes>(frame, planesOf, read);
}

// The picture as a CPU video frame in the 32-bit RGB layout the decoder reads in place.
QVideoFrame videoFrameFromImage(const QImage& image) {
    if (image.isNull()) return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32); // bytes B,G,R,X
    QVideoFrame frame(QVideoFrameFormat(rgb.size(), QVideoFrameFormat::Format_BGRX8888));
    if (!frame.map(QVideoFrame::WriteOnly)) return {};
    const auto rowBytes = size_t(rgb.width()) * 4;
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), rgb.constScanLine(y), rowBytes);
    frame.unmap();
    return frame;
}

// --- The device camera ----------------------------------------------------------------------

class SystemCamera final : public MediaCamera {
  public:
    SystemCamera(const QCameraDevice& device, Events events)
        : camera_(std::make_unique<QCamera>(device)) {
        session_.setCamera(camera_.get());
        QObject::connect(camera_.get(), &QCamera::activeChanged, camera_.get(),
                         events.activeChanged);
        QObject::connect(camera_.get(), &QCamera::torchModeChanged, camera_.get(),
                         events.flashChanged);
        QObject::connect(camera_.get(), &QCamera::errorOccurred, camera_.get(),
                         [failed = events.failed](QCamera::Error error, const QString& text) {
                             if (error != QCamera::NoError) failed(text);
                         });
    }
    ~SystemCamera() override {
        // Stop delivering before the sink's owner goes away; no reports after this.
        QObject::disconnect(camera_.get(), nullptr, nullptr, nullptr);
        camera_->stop();
        session_.setVideoSink(nullptr);
    }

    void setVideoSink(QVideoSink* sink) override { session_.setVideoSink(sink); }
    void start() override { camera_->start(); }
    void stop() override { camera_->stop(); }
    bool isActive() const override { return camera_->isActive(); }

    std::optional<bool> flash() const override {
        if (!camera_->isActive()) return std::nullopt;
        return camera_->torchMode() == QCamera::TorchOn;
    }
    void setFlash(bool on) override {
        const auto mode = on ? QCamera::TorchOn : QCamera::TorchOff;
        if (camera_->isTorchModeSupported(mode)) camera_->setTorchMode(mode);
    }
    bool hasFlash() const override { return camera_->isTorchModeSupported(QCamera::TorchOn); }

    // The core switches devices itself, so that it knows which one runs.
    bool flip() override { return false; }

    QString direction() const override {
        const QCameraDevice device = camera_->cameraDevice();
        switch (device.position()) {
        case QCameraDevice::FrontFace:
            return QStringLiteral("front");
        case QCameraDevice::BackFace:
            return QStringLiteral("back");
        default:
            return device.description();
        }
    }

  private:
    std::unique_ptr<QCamera> camera_;
    QMediaCaptureSession session_; // let go of before the camera
};

MediaCameraDevice::Facing facingOf(QCameraDevice::Position position) {
    switch (position) {
    case QCameraDevice::FrontFace:
        return MediaCameraDevice::Facing::Front;
    case QCameraDevice::BackFace:
        return MediaCameraDevice::Facing::Back;
    default:
        return MediaCameraDevice::Facing::Unspecified;
    }
}

QList<MediaCameraDevice> videoInputs() {
    const QCameraDevice preferred = QMediaDevices::defaultVideoInput();
    QList<MediaCameraDevice> devices;
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        devices.append(
            {device.id(), device.description(), facingOf(device.position()), device == preferred});
    return devices;
}

void watchVideoInputs(QObject* context, std::function<void()> onChange) {
    // The signal belongs to an instance; this one lives as long as the watcher.
    auto* devices = new QMediaDevices(context);
    QObject::connect(devices, &QMediaDevices::videoInputsChanged, context, std::move(onChange));
}

MediaCamera* createDeviceCamera(const QByteArray& id, MediaCamera::Events events) {
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        if (device.id() == id) return new SystemCamera(device, std::move(events));
    return nullptr;
}

// --- A file standing in for the camera ------------------------------------------------------

QString fileCameraText(const char* text) {
    return QCoreApplication::translate("FileCameraSource", text);
}

// A picture of just the code (what qrencode writes) is framed as a camera sees a printed code
// held up: centred on a white 16:9 frame of at least 1280x720, so the preview, which covers
// the view, does not blow it up to fill the screen.
QImage framedLikeACamera(const QImage& image) {
    int w = std::max({1280, image.width(), (image.height() * 16 + 8) / 9});
    int h = std::max((w * 9 + 15) / 16, image.height());
    if (image.size() == QSize(w, h)) return image;
    QImage frame(w, h, QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    painter.drawImage((w - image.width()) / 2, (h - image.height()) / 2, image);
    return frame;
}

// A still picture delivered at a steady rate, or a video at its own, in a loop. Like a
// device, it answers on a later turn, never inside a call; a stop and a start in one turn
// end where the last of them left it.
class FileCamera final : public MediaCamera {
  public:
    FileCamera(QString path, int stillsPerSecond, Events events)
        : path_(std::move(path)), events_(std::move(events)) {
        stillTimer_.setInterval(1000 / std::max(1, stillsPerSecond));
        QObject::connect(&stillTimer_, &QTimer::timeout, &context_, [this] { deliverStill(); });
    }
    ~FileCamera() override {
        stillTimer_.stop();
        if (player_) {
            player_->stop();
            player_->setVideoSink(nullptr);
        }
    }

    void setVideoSink(QVideoSink* sink) override {
        sink_ = sink;
        if (player_) player_->setVideoSink(sink);
    }

    void start() override {
        if (!opened_) open();
        if (failed_) return;
        if (player_)
            player_->play();
        else if (!stillTimer_.isActive())
            stillTimer_.start();
        later([this] {
            if (!running()) return;
            const bool was = active_;
            setActive(true);
            if (!player_ && !was) deliverStill();
        });
    }

    void stop() override {
        stillTimer_.stop();
        if (player_) player_->pause();
        later([this] {
            if (!running()) setActive(false);
        });
    }

    bool isActive() const override { return active_; }
    std::optional<bool> flash() const override {
        if (!active_) return std::nullopt;
        return false;
    }
    void setFlash(bool) override {}
    bool hasFlash() const override { return false; }
    bool flip() override { return false; }
    QString direction() const override { return QStringLiteral("back"); }

  private:
    template <class F> void later(F f) {
        QMetaObject::invokeMethod(&context_, std::move(f), Qt::QueuedConnection);
    }

    // Reads the file on the first start: a still picture, or else a video for the player.
    void open() {
        opened_ = true;
        const QFileInfo info(path_);
        if (!info.isFile()) {
            fail(fileCameraText("file not found: %1").arg(info.fileName()));
            return;
        }
        QImageReader reader(path_);
        if (reader.canRead() && reader.imageCount() <= 1) {
            const QImage image = reader.read();
            if (image.isNull()) {
                fail(reader.errorString());
                return;
            }
            const QImage frame = framedLikeACamera(image);
            // A sink ignores the very frame it already holds: two copies alternate.
            stills_[0] = videoFrameFromImage(frame);
            stills_[1] = videoFrameFromImage(frame);
            return;
        }
        player_ = new QMediaPlayer(&context_);
        player_->setVideoSink(sink_);
        player_->setLoops(QMediaPlayer::Infinite);
        QObject::connect(player_, &QMediaPlayer::errorOccurred, &context_,
                         [this](QMediaPlayer::Error error, const QString& text) {
                             if (error != QMediaPlayer::NoError) fail(text);
                         });
        // Some media back ends stop at the end despite the loop count: start over by hand.
        QObject::connect(
            player_, &QMediaPlayer::mediaStatusChanged, &context_,
            [this](QMediaPlayer::MediaStatus s) {
                if (s == QMediaPlayer::EndOfMedia && active_) {
                    player_->setPosition(0);
                    player_->play();
                } else if (s == QMediaPlayer::InvalidMedia) {
                    fail(fileCameraText("cannot play %1").arg(QFileInfo(path_).fileName()));
                }
            });
        player_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    }

    // Frames are being delivered (the still timer runs, or the player plays).
    bool running() const {
        return !failed_ && (player_ ? player_->playbackState() == QMediaPlayer::PlayingState
                                    : stillTimer_.isActive());
    }

    void deliverStill() {
        if (!sink_ || !stills_[0].isValid()) return;
        sink_->setVideoFrame(stills_[nextStill_]);
        nextStill_ = 1 - nextStill_;
    }

    void setActive(bool active) {
        if (active == active_) return;
        active_ = active;
        events_.activeChanged(active);
    }

    void fail(const QString& reason) {
        if (failed_) return;
        failed_ = true;
        stillTimer_.stop();
        if (player_) player_->stop();
        // Reported on a later turn: the view may still be connecting when the file is read.
        later([this, reason] {
            setActive(false);
            events_.failed(reason);
        });
    }

    QString path_;
    Events events_;
    QObject context_; // queued work and the player die with the camera
    QPointer<QVideoSink> sink_;
    bool opened_ = false;
    bool failed_ = false;
    bool active_ = false;
    QVideoFrame stills_[2];
    int nextStill_ = 0;
    QTimer stillTimer_;
    QMediaPlayer* player_ = nullptr; // a child of context_
};

MediaCamera* createFileCamera(const QString& path, int stillsPerSecond,
                              MediaCamera::Events events) {
    return new FileCamera(path, stillsPerSecond, std::move(events));
}

// --- Sounds ---------------------------------------------------------------------------------

// Per file, its players in the order they last started.
class SoundBank : public QObject {
  public:
    explicit SoundBank(QObject* owner) : QObject(owner) {
        setObjectName(QString::fromLatin1(kName));
    }
    static constexpr const char* kName = "tavrin-sound-bank";
    QHash<QString, QList<QSoundEffect*>> voices;
};

QSoundEffect* makeVoice(QObject* bank, const QString& path) {
    auto* effect = new QSoundEffect(bank);
    effect->setLoopCount(1);
    effect->setSource(path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path)
                                                        : QUrl::fromLocalFile(path));
    return effect;
}

void playSound(QObject* owner, const QString& path) {
    // Without an output device there is nothing to play to; skip the decoding too.
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    auto* bank = static_cast<SoundBank*>(owner->findChild<QObject*>(
        QString::fromLatin1(SoundBank::kName), Qt::FindDirectChildrenOnly));
    if (!bank) bank = new SoundBank(owner);
    auto& voices = bank->voices[path];
    if (!voices.isEmpty() && voices.first()->status() == QSoundEffect::Error) return;
    QList<bool> busy;
    busy.reserve(voices.size());
    // Players are made only to play, so one still loading has a start pending.
    for (const QSoundEffect* voice : voices)
        busy.append(voice->isPlaying() || voice->status() == QSoundEffect::Loading);
    const int index = SoundPlayer::chooseVoice(busy);
    QSoundEffect* effect = index < voices.size() ? voices.takeAt(index) : makeVoice(bank, path);
    voices.append(effect);
    effect->stop();
    // Before the file is loaded this plays as soon as it is.
    effect->play();
}

const MediaModuleApi kApi{
    MediaModuleApi::kVersion, createSink, videoInputs,  watchVideoInputs, createDeviceCamera,
    createFileCamera,         withPixels, frameToImage, withPlanes,       playSound};

} // namespace

} // namespace tavrin

TAVRIN_MODULE_API(tavrin::kApi)
