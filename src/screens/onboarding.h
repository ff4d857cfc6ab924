#pragma once

#include "widgets/cover_background.h"
#include "widgets/width_class.h"

class QLabel;

namespace tavrin {

class Scope;
class Button;

// The introduction screen: the product's artwork and "GET STARTED", which leads to the
// login screen.
class Onboarding : public CoverBackground {
    Q_OBJECT
  public:
    explicit Onboarding(Scope& scope, QWidget* parent = nullptr);

    // Starts decoding the background picture and the artwork for a screen of `size` on
    // worker threads; the next introduction screen takes them over.
    static void prepare(QSize size, qreal devicePixelRatio);

    WidthClass widthClass() const { return widthClass_; }
    // The scale factors that the images are drawn at (a higher factor draws smaller).
    static qreal logoScale(WidthClass c);
    static qreal iconScale(WidthClass c);
    static int labelPixelSize(WidthClass c);

    // The logo and the icon scaled for one width class.
    struct Artwork;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void applyWidthClass(WidthClass c);
    void showArtwork(const Artwork& artwork);

    QLabel* logo_;
    QLabel* icon_;
    Button* start_;
    WidthClass widthClass_ = WidthClass::Wide;
};

} // namespace tavrin
