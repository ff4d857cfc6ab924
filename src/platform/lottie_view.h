#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace tavrin {

class Overlay;
struct LottieModuleApi;

// Plays a Lottie animation (rlottie) in a loop at the file's own frame rate, scaled to the
// widget with its aspect ratio kept. Rendering runs only while the widget is visible and
// its overlay layer (if it is in one) is not covered by another; it stops when the widget
// is hidden or closed, and rests while a layer lies on top (a second dialog over the first). A file
// that cannot be read or parsed, or that exceeds the size limits, leaves the widget empty without
// any message.
class LottieView : public QWidget {
    Q_OBJECT
  public:
    // Files larger than this, or with more frames, are not played.
    static constexpr qint64 kMaxFileBytes = 2 * 1024 * 1024;
    static constexpr size_t kMaxFrames = 20000;

    explicit LottieView(const QString& path, QWidget* parent = nullptr);
    ~LottieView() override;

    bool isLoaded() const { return animation_ != nullptr; }
    bool isPlaying() const { return timer_.isActive(); }
    double frameRate() const { return frameRate_; }
    size_t totalFrames() const { return totalFrames_; }
    // The frame due now (0 when not loaded).
    size_t currentFrame() const;
    // Frames rasterised so far (tests and benchmarks watch the render loop through it).
    quint64 framesRendered() const { return framesRendered_; }
    // The animation's own size, or 0x0 when nothing is loaded.
    QSize sizeHint() const override;

    // Paints the animation over this solid colour, as an opaque widget: each new frame then
    // repaints this widget alone, not the layers beneath it (a dialog's card, its barrier, a
    // dialog under it). For a view that stands on a plain surface of that colour.
    void setBackdrop(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void load(const QString& path);
    void tick();
    // Starts or stops the clock and the timer as the widget is seen or not.
    void play();
    void rest();
    bool isCovered() const;

    // The renderer is a module, loaded with the first animation (module_loader.h).
    const LottieModuleApi* renderer_ = nullptr;
    std::shared_ptr<void> animation_; // released through the renderer
    double frameRate_ = 0;
    size_t totalFrames_ = 0;
    QSize naturalSize_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 pausedAtMs_ = 0; // play time reached when last hidden
    QImage frame_;
    size_t frameNumber_ = size_t(-1); // the frame held in frame_
    size_t shownFrame_ = size_t(-1);  // the frame last asked to be painted
    quint64 framesRendered_ = 0;
    QPointer<Overlay> layer_; // the overlay layer this view is in, once shown
    QColor backdrop_;         // invalid: transparent
};

} // namespace tavrin
