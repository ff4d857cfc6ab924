#pragma once

#include "platform/clock_timer.h"

#include <QWidget>

#include <chrono>

namespace tavrin {

// The short notice at the bottom of the window ("Customer successfully onboarded!"): white
// text on a dark bar across the window. Screen readers meet it as an alert with the message
// as its name. It shows through the window's OverlayHost, which keeps it out of the way.
class SnackBar : public QWidget {
    Q_OBJECT
  public:
    // The standard time a notice stays.
    static constexpr std::chrono::milliseconds kDuration{4000};
    using Clock = ClockTimer::Clock;

    // The clock the notices shown from now on measure their time on; empty: the steady clock.
    // Tests set one and pass the time on it instead of waiting.
    static void useClock(Clock clock);

    explicit SnackBar(const QString& message, QWidget* parent = nullptr);

    const QString& message() const { return message_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect textRect(const QRect& box) const;

    QString message_;
};

// Shows `message` at the bottom of `context`'s window for the standard time, in place of the
// notice shown, and announces it to assistive technology. Returns the notice, nullptr when the
// window has no overlay host.
SnackBar* showSnackBar(const QWidget* context, const QString& message);

} // namespace tavrin
