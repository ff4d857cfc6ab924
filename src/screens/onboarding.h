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

    WidthClass widthClass() const { return widthClass_; }
    // The scale factors that the images are drawn at (a higher factor draws smaller).
    static qreal logoScale(WidthClass c);
    static qreal iconScale(WidthClass c);
    static int labelPixelSize(WidthClass c);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void applyWidthClass(WidthClass c);

    QLabel* logo_;
    QLabel* icon_;
    Button* start_;
    QPixmap logoImage_;
    QPixmap iconImage_;
    WidthClass widthClass_ = WidthClass::Wide;
    bool applied_ = false;
};

} // namespace tavrin
