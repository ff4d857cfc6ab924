#pragma once

#include "widgets/screen_frame.h"

#include <QPointer>
#include <QUrl>

namespace tavrin {

class Button;

// "/about": two paragraphs about the service and an invitation to rate it, in one centred
// column that scrolls when the window is low, and at the bottom, small, the backend origin
// this terminal talks to. In a full-screen window (a kiosk) the screen offers nothing that
// opens another application: the invitation is not shown.
class AboutPage : public ScreenFrame {
    Q_OBJECT
  public:
    explicit AboutPage(Scope& scope, QWidget* parent = nullptr);

    static QString headingText();
    static QString firstParagraph();
    static QString secondParagraph();
    static QString rateLabel();
    // What the rating button opens: the terminal's page in the desktop's software centre.
    static const QUrl kRatingAddress;

    Button* rateButton() const { return rate_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Opens kRatingAddress through the desktop, when something there handles it.
    void _launchURL();
    // Shows what opens another application only while the window is not full screen.
    void followWindowState();

    Button* rate_;
    QPointer<QWidget> watchedWindow_;
};

} // namespace tavrin
