#pragma once

#include "widgets/screen_frame.h"

#include <QUrl>

namespace tavrin {

class Button;

// "/about": two paragraphs about the service and an invitation to rate it, in one centred
// column that scrolls when the window is low, and at the bottom, small, the backend origin
// this terminal talks to.
class AboutPage : public ScreenFrame {
    Q_OBJECT
  public:
    explicit AboutPage(Scope& scope, QWidget* parent = nullptr);

    static const QString kHeading;
    static const QString kFirstParagraph;
    static const QString kSecondParagraph;
    static const QString kRateLabel;
    // What the rating button opens: the terminal's page in the desktop's software centre.
    static const QUrl kRatingAddress;

    Button* rateButton() const { return rate_; }

  private:
    // Opens kRatingAddress through the desktop, when something there handles it.
    void _launchURL();

    Button* rate_;
};

} // namespace tavrin
