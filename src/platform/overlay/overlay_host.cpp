#include "platform/overlay/overlay_host.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVariant>

#include <algorithm>

namespace tavrin {

namespace {
constexpr const char* kHostProperty = "tavrinOverlayHost";
constexpr int kOverlaySlideMs = 250;
} // namespace

Overlay::Overlay(QWidget* window, QWidget* content, Placement placement, bool barrierDismisses)
    : QWidget(window), content_(content), placement_(placement),
      barrierDismisses_(barrierDismisses) {
    setObjectName(QStringLiteral("overlay"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    content_->setParent(this);
    setGeometry(window->rect());
    focusBefore_ = QApplication::focusWidget();
}

void Overlay::placeContent() {
    if (placement_ == Placement::Centre) {
        QSize size = content_->sizeHint().expandedTo(content_->minimumSizeHint());
        size = size.boundedTo(this->size() - QSize(32, 32)).expandedTo(QSize(1, 1));
        const int h = content_->hasHeightForWidth()
                          ? std::min(content_->heightForWidth(size.width()), height() - 32)
                          : size.height();
        size.setHeight(std::max(h, 1));
        content_->setGeometry(
            QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    } else {
        const int w = std::min(content_->sizeHint().width(), width());
        content_->setGeometry(0, 0, w, height());
    }
}

void Overlay::slideIn() {
    if (placement_ != Placement::LeadingEdge) return;
    auto* anim = new QPropertyAnimation(content_, "pos", this);
    anim->setDuration(kOverlaySlideMs);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    anim->setStartValue(QPoint(-content_->width(), 0));
    anim->setEndValue(QPoint(0, 0));
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void Overlay::dismiss() {
    if (dismissing_) return;
    dismissing_ = true;
    Q_EMIT dismissed();
    if (focusBefore_) focusBefore_->setFocus();
    if (placement_ == Placement::LeadingEdge && isVisible()) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* anim = new QPropertyAnimation(content_, "pos", this);
        anim->setDuration(kOverlaySlideMs);
        anim->setEasingCurve(QEasingCurve::InCubic);
        anim->setEndValue(QPoint(-content_->width(), 0));
        connect(anim, &QAbstractAnimation::finished, this, &QWidget::close);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    close();
}

void Overlay::setCovered(bool covered) {
    if (covered == covered_) return;
    covered_ = covered;
    Q_EMIT coveredChanged(covered);
}

void Overlay::closeNow() {
    if (!dismissing_) {
        dismissing_ = true;
        Q_EMIT dismissed();
    }
    close();
}

void Overlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 138));
    if (placement_ != Placement::Centre) return;
    // A soft shadow under the dialog, painted here rather than by a graphics effect on the
    // dialog: an effect re-renders and re-blurs the whole dialog whenever anything inside it
    // changes, which an animated dialog does sixty times a second.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF box = QRectF(content_->geometry()).translated(0, 6);
    for (int i = 1; i <= 12; ++i) {
        p.setBrush(QColor(0, 0, 0, 6));
        p.drawRoundedRect(box.adjusted(-i, -i, i, i), 12 + i, 12 + i);
    }
}

void Overlay::mousePressEvent(QMouseEvent* event) {
    if (barrierDismisses_ && !content_->geometry().contains(event->position().toPoint())) dismiss();
    event->accept();
}

void Overlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Overlay::resizeEvent(QResizeEvent*) {
    placeContent();
}

bool Overlay::focusNextPrevChild(bool next) {
    QList<QWidget*> chain;
    for (QWidget* w : content_->findChildren<QWidget*>()) {
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain.append(w);
    }
    if (chain.isEmpty()) return true;
    // Follow Qt's own tab order, restricted to this layer.
    QList<QWidget*> ordered;
    QWidget* w = chain.first();
    for (int i = 0; i < 1000 && ordered.size() < chain.size(); ++i) {
        if (chain.contains(w) && !ordered.contains(w)) ordered.append(w);
        w = w->nextInFocusChain();
    }
    const int at = ordered.indexOf(QApplication::focusWidget());
    const int n = ordered.size();
    const int to = at < 0 ? 0 : (at + (next ? 1 : n - 1)) % n;
    ordered[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

OverlayHost::OverlayHost(QWidget* window) : QObject(window), window_(window) {
    window_->setProperty(kHostProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    window_->installEventFilter(this);
}

OverlayHost::~OverlayHost() {
    if (window_) window_->setProperty(kHostProperty, QVariant());
}

OverlayHost* OverlayHost::of(const QWidget* widget) {
    if (!widget) return nullptr;
    const QWidget* window = widget->window();
    return qobject_cast<OverlayHost*>(window->property(kHostProperty).value<QObject*>());
}

Overlay* OverlayHost::showDialog(QWidget* content, QObject* owner, bool barrierDismisses) {
    return add(new Overlay(window_, content, Overlay::Placement::Centre, barrierDismisses), owner);
}

Overlay* OverlayHost::showPanel(QWidget* panel, QObject* owner) {
    auto* overlay = add(new Overlay(window_, panel, Overlay::Placement::LeadingEdge, true), owner);
    overlay->slideIn();
    return overlay;
}

Overlay* OverlayHost::add(Overlay* overlay, QObject* owner) {
    stack_.emplace_back(overlay);
    connect(overlay, &QObject::destroyed, this, [this] {
        std::erase_if(stack_, [](const QPointer<Overlay>& o) { return o.isNull(); });
        // Not now: while `destroyed` is sent, the layer's QPointer still points at a half-gone
        // widget. A layer removed without `dismissed` (its window closing) is seen next turn.
        QMetaObject::invokeMethod(this, &OverlayHost::updateCovered, Qt::QueuedConnection);
    });
    // A layer on its way out no longer covers the one beneath.
    connect(overlay, &Overlay::dismissed, this, &OverlayHost::updateCovered);
    // An owner that goes away takes its overlays with it at once, without animation.
    if (owner) connect(owner, &QObject::destroyed, overlay, &Overlay::closeNow);
    overlay->placeContent();
    overlay->show();
    overlay->raise();
    // A notice stays readable over a dialog opened after it; it lets the mouse through.
    if (notice_) notice_->raise();
    // Focus the first control of the layer, or the layer itself so that Escape reaches it.
    overlay->setFocus();
    overlay->focusNextPrevChild(true);
    updateCovered();
    return overlay;
}

void OverlayHost::updateCovered() {
    std::erase_if(stack_, [](const QPointer<Overlay>& o) { return o.isNull(); });
    Overlay* onTop = top();
    for (const auto& o : stack_)
        if (o) o->setCovered(o != onTop && !o->isDismissing());
}

QWidget* OverlayHost::showNotice(QWidget* notice, std::chrono::milliseconds duration,
                                 ClockTimer::Clock clock) {
    if (notice_) {
        notice_->hide();
        notice_->deleteLater();
    }
    notice->setParent(window_);
    // Nothing on a notice is operable: clicks reach what lies beneath and Tab never stops on
    // it, so the keyboard focus stays where the user left it.
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice->setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : notice->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        child->setFocusPolicy(Qt::NoFocus);
    }
    notice_ = notice;
    placeNotice();
    notice->show();
    notice->raise();
    // The timer goes with its notice, so a replaced notice's time ends nothing.
    auto* timer = new ClockTimer(
        std::move(clock),
        [host = QPointer<OverlayHost>(this), notice] {
            if (!host) return;
            if (host->notice_ == notice) host->notice_ = nullptr;
            notice->hide();
            notice->deleteLater();
        },
        notice);
    timer->start(duration);
    return notice;
}

void OverlayHost::placeNotice() {
    if (!notice_) return;
    // Across the whole width of the window, as high as its text needs, at the bottom.
    const int w = window_->width();
    const int h =
        notice_->hasHeightForWidth() ? notice_->heightForWidth(w) : notice_->sizeHint().height();
    notice_->setGeometry(0, window_->height() - h, w, h);
}

Overlay* OverlayHost::top() const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (*it && !(*it)->isDismissing()) return *it;
    return nullptr;
}

int OverlayHost::count() const {
    int n = 0;
    for (const auto& o : stack_)
        if (o && !o->isDismissing()) ++n;
    return n;
}

bool OverlayHost::dismissTop() {
    Overlay* overlay = top();
    if (!overlay) return false;
    overlay->dismiss();
    return true;
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) {
        for (const auto& o : stack_)
            if (o) o->setGeometry(window_->rect());
        placeNotice();
    }
    // A screen that comes after a layer (a dialog or notice shown as the screen changes, such
    // as at the end of a session) is stacked on top of it: the layers go back above.
    if (watched == window_ && event->type() == QEvent::ChildAdded) {
        auto* child = static_cast<QChildEvent*>(event)->child();
        const bool ours = std::any_of(stack_.begin(), stack_.end(),
                                      [child](const QPointer<Overlay>& o) { return o == child; }) ||
                          child == notice_;
        if (!ours && child->isWidgetType()) {
            for (const auto& o : stack_)
                if (o) o->raise();
            if (notice_) notice_->raise();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tavrin
