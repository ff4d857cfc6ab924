#pragma once

#include "widgets/theme.h"

#include <QColor>
#include <QMargins>
#include <QPushButton>

#include <functional>
#include <limits>

namespace tavrin {

inline const QColor kTeal = theme::colors.accent;

struct ButtonStyle {
    QColor color = theme::colors.accent;
    QColor textColor = theme::colors.white;
    QMargins padding = theme::button.padding;
    qreal height = theme::button.height;
    // Unbounded: the button fills the width it is given.
    qreal width = std::numeric_limits<qreal>::infinity();
    qreal borderRadius = theme::spacing.cornerRadius;
    int fontPixelSize = theme::text.buttonLabel.pixelSize;
    int fontWeight = theme::text.buttonLabel.weight;
    // The shadow's depth: how far the surface seems to stand off the page (0: no shadow).
    qreal elevation = theme::button.elevation;
    QColor shadowColor = theme::colors.shadow;

    // The "Home" button: black, with a plain white label at the normal weight.
    static ButtonStyle home(qreal minWidth = std::numeric_limits<qreal>::infinity());
};

// The wide rounded push-button of every form ("Login", "Submit", "Home"). Always enabled:
// a screen that must not accept a press while busy shows something else in its place.
// Painted rather than styled by a style sheet: it is on the first screen of every run. Its
// shadow is painted inside the widget, in `shadowMargins()` around the surface, so that the
// surface itself keeps the style's height and width as its minimum.
class Button : public QPushButton {
    Q_OBJECT
  public:
    Button(std::function<void()> onPressed, const QString& text, ButtonStyle style = {},
           QWidget* parent = nullptr);

    void setLabelPixelSize(int pixelSize);
    const ButtonStyle& style() const { return style_; }

    // The room around the surface that the shadow of `elevation` takes.
    static QMargins shadowMargins(qreal elevation);
    QMargins shadowMargins() const { return shadowMargins(style_.elevation); }
    // Where the button itself is painted: the widget less its shadow's room.
    QRect surface() const { return rect().marginsRemoved(shadowMargins()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void applyStyle();
    // The label, its icon and padding, and the shadow's room.
    QSize labelSize() const;
    ButtonStyle style_;
};

} // namespace tavrin
