#pragma once

#include "widgets/cover_background.h"
#include "widgets/width_class.h"

#include <memory>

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

    // The introduction's background picture and artwork for a screen of `size`, decoding on
    // worker threads from the moment this is made; an introduction screen made while it
    // lives takes them over. What no screen took is waited for when it goes, so no decode
    // outlives it: make it only once the run is known to go ahead, and keep it until the
    // window is gone.
    class [[nodiscard]] Prepared {
      public:
        ~Prepared();
        Prepared(const Prepared&) = delete;
        Prepared& operator=(const Prepared&) = delete;

      private:
        friend class Onboarding;
        Prepared(QSize size, qreal devicePixelRatio);
        struct Decodes;
        std::unique_ptr<Decodes> decodes_;
        Prepared* previous_;
    };
    static Prepared prepare(QSize size, qreal devicePixelRatio);
    // Decodes started by prepare() that have not ended yet.
    static int decodesRunning();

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
