#pragma once

#include "platform/clock_timer.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <vector>

class QPropertyAnimation;

namespace tavrin {

class OverlayHost;

// One layer over the whole window: a dim barrier with content on top. It is modal: the mouse
// cannot reach what lies beneath, and Tab cycles inside the layer only.
class Overlay : public QWidget {
    Q_OBJECT
  public:
    enum class Placement { Centre, LeadingEdge };

    // Closes the layer (a leading-edge panel slides out first) and deletes it.
    void dismiss();
    QWidget* content() const { return content_; }
    bool isDismissing() const { return dismissing_; }
    // Another layer lies on top of this one: what this layer shows cannot be seen well (an
    // animation inside it may rest until it is on top again).
    bool isCovered() const { return covered_; }

  Q_SIGNALS:
    void dismissed();
    void coveredChanged(bool covered);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent*) override;
    bool focusNextPrevChild(bool next) override;

  private:
    friend class OverlayHost;
    Overlay(QWidget* window, QWidget* content, Placement placement, bool barrierDismisses);
    void placeContent();
    void slideIn();
    void closeNow();
    void setCovered(bool covered);

    QWidget* content_;
    Placement placement_;
    bool barrierDismisses_;
    bool dismissing_ = false;
    bool covered_ = false;
    qreal barrierOpacity_ = 1.0;
    QPointer<QWidget> focusBefore_;
};

// In-window dialogs, snack bars and the drawer: overlays above the current screen. Dialogs
// stack (the newest on top); Escape or a click on the barrier dismisses the top one.
class OverlayHost : public QObject {
    Q_OBJECT
  public:
    explicit OverlayHost(QWidget* window);
    ~OverlayHost() override;

    // The host of the window that `widget` is in (nullptr when it has none).
    static OverlayHost* of(const QWidget* widget);

    // Shows `content` centred over a dim barrier and returns at once. With an `owner`, the
    // dialog goes away when the owner is destroyed (a screen's dialogs leave with it).
    Overlay* showDialog(QWidget* content, QObject* owner = nullptr, bool barrierDismisses = true);
    // A panel sliding in from the leading edge over the barrier, full height (the drawer).
    Overlay* showPanel(QWidget* panel, QObject* owner = nullptr);

    // A notice at the bottom of the window (a snack bar): above the screen and its layers, yet
    // never in the way: no barrier, the mouse passes through it and it never takes the focus.
    // One notice at a time: a new one replaces the one shown. It goes after `duration` on
    // `clock` (the steady clock when empty).
    QWidget* showNotice(QWidget* notice, std::chrono::milliseconds duration,
                        ClockTimer::Clock clock = {});
    // The notice on display, nullptr when there is none.
    QWidget* notice() const { return notice_; }

    Overlay* top() const;
    int count() const;
    // Dismisses the top overlay; returns false when there is none.
    bool dismissTop();

    QWidget* window() const { return window_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Overlay* add(Overlay* overlay, QObject* owner);
    void placeNotice();
    // Every layer but the top one is covered.
    void updateCovered();

    QWidget* window_;
    std::vector<QPointer<Overlay>> stack_;
    QPointer<QWidget> notice_;
};

} // namespace tavrin
