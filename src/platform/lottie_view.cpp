/*
 * Loads one animation in the constructor and derives the frame to show from the time played. The
 * timer only asks whether the due frame has changed; paintEvent does the rendering, into an image
 * that is reused until the frame, the pixel size or the backdrop changes. Showing, hiding and
 * covering go through play and rest, which carry the played time across pauses.
 */
#include "platform/lottie_view.h"

#include "platform/lottie_module_api.h"
#include "platform/module_loader.h"
#include "platform/overlay/overlay_host.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPainter>

#include <cmath>

namespace tavrin {

LottieView::LottieView(const QString& path, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("lottieView"));
    setAttribute(Qt::WA_TranslucentBackground);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &LottieView::tick);
    load(path);
}

LottieView::~LottieView() = default;

void LottieView::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) return;
    const QByteArray data = file.readAll();
    // The content is the cache key: an animation shown again (the next dialog) is not
    // parsed again, and a changed file is never mistaken for the old one.
    const QByteArray key = QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex();
    const LottieModuleApi* renderer = loadModuleApi<LottieModuleApi>("lottie");
    if (!renderer) return;
    std::shared_ptr<void> animation(renderer->load(data, key), renderer->release);
    if (!animation) return;
    double fps = 0;
    size_t frames = 0, w = 0, h = 0;
    renderer->describe(animation.get(), &fps, &frames, &w, &h);
    // The rate test is negated so that NaN is refused too. currentFrame relies on these checks: it
    // takes a remainder by totalFrames_, which must not be zero.
    if (!(fps > 0 && fps <= 240) || frames == 0 || frames > kMaxFrames || w == 0 || h == 0 ||
        w > 4096 || h > 4096)
        return;
    // Members are set only once every check has passed, so a non-null animation_ means that the
    // renderer, rate and frame count are usable.
    renderer_ = renderer;
    animation_ = std::move(animation);
    frameRate_ = fps;
    totalFrames_ = frames;
    naturalSize_ = QSize(int(w), int(h));
    // 60 frames a second give 16.67, rounded to 17 ms. The rounding does not slow the animation,
    // as the clock picks the frame.
    timer_.setInterval(std::max(1, int(std::lround(1000.0 / fps))));
}

void LottieView::setBackdrop(const QColor& color) {
    // A colour with any transparency counts as no backdrop: an opaque widget has to cover all of
    // its own pixels.
    backdrop_ = color.alpha() == 255 ? color : QColor();
    setAttribute(Qt::WA_TranslucentBackground, !backdrop_.isValid());
    setAttribute(Qt::WA_OpaquePaintEvent, backdrop_.isValid());
    frameNumber_ = size_t(-1);
    update();
}

QSize LottieView::sizeHint() const {
    return animation_ ? naturalSize_ : QSize(0, 0);
}

size_t LottieView::currentFrame() const {
    if (!animation_) return 0;
    // With 1000 ms from before a pause and 500 ms since, 30 frames a second give frame 45, which
    // is frame 5 in a loop of 40.
    const qint64 ms = pausedAtMs_ + (clock_.isValid() ? clock_.elapsed() : 0);
    // The clock, not the count of timer ticks, decides the frame: a late tick skips ahead
    // instead of slowing the animation down.
    return size_t(std::floor(double(ms) * frameRate_ / 1000.0)) % totalFrames_;
}

void LottieView::tick() {
    const size_t frame = currentFrame();
    if (frame == shownFrame_) return;
    shownFrame_ = frame;
    update();
}

void LottieView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!animation_) return;
    // Once found, the layer is kept, so later shows do not connect to its signal a second time.
    if (!layer_) {
        for (QWidget* w = parentWidget(); w && !layer_; w = w->parentWidget())
            layer_ = qobject_cast<Overlay*>(w);
        if (layer_)
            connect(layer_, &Overlay::coveredChanged, this, [this](bool covered) {
                // A view uncovered while hidden stays at rest; its next showEvent starts it.
                if (covered)
                    rest();
                else if (isVisible())
                    play();
            });
    }
    if (!isCovered()) play();
}

void LottieView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    rest();
}

bool LottieView::isCovered() const {
    return layer_ && layer_->isCovered();
}

void LottieView::play() {
    // Starting a running clock again would lose the time not yet added to pausedAtMs_.
    if (!animation_ || timer_.isActive()) return;
    clock_.start();
    timer_.start();
}

void LottieView::rest() {
    // A second call, such as a hide while already covered, finds the clock invalid and adds
    // nothing.
    if (clock_.isValid()) pausedAtMs_ += clock_.elapsed();
    clock_.invalidate();
    timer_.stop();
}

void LottieView::paintEvent(QPaintEvent*) {
    if (!animation_ || width() <= 0 || height() <= 0) {
        if (backdrop_.isValid()) QPainter(this).fillRect(rect(), backdrop_);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    // Rendered in device pixels to stay sharp: a 100x100 widget at a ratio of 1.5 gets a 150x150
    // image.
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    const size_t frame = currentFrame();
    if (frame_.size() != pixels) {
        frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        frame_.setDevicePixelRatio(dpr);
        frameNumber_ = size_t(-1);
    }
    if (frame != frameNumber_) {
        frame_.fill(Qt::transparent);
        renderer_->render(animation_.get(), frame, frame_);
        frameNumber_ = frame;
        ++framesRendered_;
    }
    shownFrame_ = frame;
    QPainter painter(this);
    // rlottie clears the surface it renders into: the backdrop goes under the frame here.
    if (backdrop_.isValid()) painter.fillRect(rect(), backdrop_);
    painter.drawImage(QPointF(0, 0), frame_);
}

} // namespace tavrin
