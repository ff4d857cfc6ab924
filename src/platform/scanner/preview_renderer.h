#pragma once

#include "platform/scanner/media_frame.h"

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QThread>

#include <array>
#include <optional>

namespace tavrin {

class PreviewWorker;

// Turns camera frames into pictures ready to draw (converted to RGB, scaled to cover the
// view, cropped to it, with the mask on top) on a thread of its own, so that painting a frame costs
// the GUI thread one blit. While one frame is being rendered, only the newest of those that arrive
// is kept and rendered next; the rest are dropped.
class PreviewRenderer : public QObject {
    Q_OBJECT
  public:
    explicit PreviewRenderer(QObject* parent = nullptr);
    // Joins the thread; a picture still being rendered is discarded.
    ~PreviewRenderer() override;

    // `cutOut`: where the mask's window goes, drawn into the picture with the mask and its
    // corner marks in `corners`.
    void submit(const MediaFrame& frame, QSize target, QRectF cutOut, QColor corners);

    static constexpr const char* kThreadName = "tavrin-scanner-preview";

  Q_SIGNALS:
    void ready(const QImage& picture, QRectF cutOut);

  private:
    struct Job {
        MediaFrame frame;
        QSize target;
        QRectF cutOut;
        QColor corners;
    };

    void onRendered(const QImage& picture, QRectF cutOut);
    void send(const Job& job);

    QThread thread_;
    PreviewWorker* worker_;
    bool busy_ = false;
    std::optional<Job> pending_;
};

class PreviewWorker : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    QImage render(const MediaFrame& frame, QSize target, QRectF cutOut, QColor corners);
    void renderFrame(const MediaFrame& frame, QSize target, QRectF cutOut, QColor corners);
  Q_SIGNALS:
    void rendered(const QImage& picture, QRectF cutOut);

  private:
    // The view holds the picture on screen and the one in flight may be held by the queued
    // signal: a third is free to render into.
    std::array<QImage, 3> buffers_;
};

} // namespace tavrin
