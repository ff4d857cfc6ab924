#include "platform/scanner/file_camera_source.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <algorithm>
#include <cstring>

namespace ScannerDetail {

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

} // namespace ScannerDetail

namespace {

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

} // namespace

FileCameraSource::FileCameraSource(QString path, QObject* parent)
    : CameraSource(parent), path_(std::move(path)) {
    stillTimer_.setInterval(1000 / kStillFramesPerSecond);
    connect(&stillTimer_, &QTimer::timeout, this, &FileCameraSource::deliverStill);
}

FileCameraSource::~FileCameraSource() {
    stillTimer_.stop();
    if (player_) {
        player_->stop();
        player_->setVideoSink(nullptr);
    }
}

void FileCameraSource::setVideoSink(QVideoSink* sink) {
    sink_ = sink;
    if (player_) player_->setVideoSink(sink);
}

std::optional<bool> FileCameraSource::flash() const {
    if (!active_) return std::nullopt;
    return false;
}

void FileCameraSource::open() {
    opened_ = true;
    const QFileInfo info(path_);
    if (!info.isFile()) {
        fail(tr("file not found: %1").arg(info.fileName()));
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
        stills_[0] = ScannerDetail::videoFrameFromImage(frame);
        stills_[1] = ScannerDetail::videoFrameFromImage(frame);
        return;
    }
    player_ = new QMediaPlayer(this);
    player_->setVideoSink(sink_);
    player_->setLoops(QMediaPlayer::Infinite);
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString& text) {
                if (error != QMediaPlayer::NoError) fail(text);
            });
    // Some media back ends stop at the end despite the loop count: start over by hand.
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia && active_) {
            player_->setPosition(0);
            player_->play();
        } else if (s == QMediaPlayer::InvalidMedia) {
            fail(tr("cannot play %1").arg(QFileInfo(path_).fileName()));
        }
    });
    player_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool FileCameraSource::running() const {
    return !failed_ && (player_ ? player_->playbackState() == QMediaPlayer::PlayingState
                                : stillTimer_.isActive());
}

void FileCameraSource::start() {
    if (!opened_) open();
    if (failed_) return;
    if (player_)
        player_->play();
    else if (!stillTimer_.isActive())
        stillTimer_.start();
    // Like a device, the file camera answers on a later turn, never inside the call; a stop
    // and a start in one turn end where the last of them left it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!running()) return;
            const bool was = active_;
            setActive(true);
            if (!player_ && !was) deliverStill();
        },
        Qt::QueuedConnection);
}

void FileCameraSource::stop() {
    stillTimer_.stop();
    if (player_) player_->pause();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!running()) setActive(false);
        },
        Qt::QueuedConnection);
}

void FileCameraSource::deliverStill() {
    if (!sink_ || !stills_[0].isValid()) return;
    sink_->setVideoFrame(stills_[nextStill_]);
    nextStill_ = 1 - nextStill_;
}

void FileCameraSource::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    Q_EMIT activeChanged(active);
}

void FileCameraSource::fail(const QString& reason) {
    if (failed_) return;
    failed_ = true;
    stillTimer_.stop();
    if (player_) player_->stop();
    const QString text = reason;
    // Reported on a later turn: the view may still be connecting when the file is read.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            setActive(false);
            Q_EMIT failed(text);
        },
        Qt::QueuedConnection);
}
