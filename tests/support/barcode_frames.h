#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <ZXing/BarcodeFormat.h>

#include <string>

// Camera-like test pictures: codes drawn by ZXing's writer, placed into a busy frame,
// and handed over as real video frames in the formats cameras deliver.
namespace BarcodeFrames {

// The code in black on white with a quiet zone; `module` pixels per module (bar width),
// `barHeight` for linear codes.
QImage renderCode(ZXing::BarcodeFormat format, const std::string& text, int module = 4,
                  int barHeight = 80);

struct Placement {
    QPointF centre{640, 360}; // where a 1280x720 frame's cut-out is
    int rotation = 0;         // degrees, clockwise
    int noise = 0;            // each pixel moved by up to +-noise grey levels
    quint32 seed = 7;
};

// A 1280x720 (by default) frame with a textured background and `code` placed in it.
QImage composeFrame(const QImage& code, const Placement& placement, QSize size = {1280, 720});
// The same background without a code.
QImage emptyFrame(QSize size = {1280, 720}, int noise = 0, quint32 seed = 7);
// `picture` with +-`noise` grey levels of noise drawn from `seed`: the next frame a camera
// gives of a scene that has not changed.
QImage withNoise(QImage picture, int noise, quint32 seed);

// Packs `image` into a CPU video frame: an RGB format straight from the image, or the
// YUV formats (YUV420P, NV12) that cameras give, with the picture in the luma plane.
QVideoFrame
toVideoFrame(const QImage& image,
             QVideoFrameFormat::PixelFormat format = QVideoFrameFormat::Format_BGRX8888);

} // namespace BarcodeFrames
