#pragma once

#include <QColor>
#include <QMargins>
#include <QPushButton>

#include <functional>
#include <limits>

namespace tavrin {

inline const QColor kTeal = QColor::fromRgba(0xFF0AB39C);

struct ButtonStyle {
    QColor color = kTeal;
    QColor textColor = Qt::white;
    QMargins padding = {30, 16, 30, 16};
    qreal height = 50;
    // Unbounded: the button fills the width it is given.
    qreal width = std::numeric_limits<qreal>::infinity();
    qreal borderRadius = 6;
    int fontPixelSize = 16;
    int fontWeight = 600;
    qreal elevation = 5;
    QColor shadowColor = QColor::fromRgba(0x33000000);
};

// The wide rounded push-button of every form ("Login", "Submit", "Home"). Always enabled:
// a screen that must not accept a press while busy shows something else in its place.
class Button : public QPushButton {
    Q_OBJECT
  public:
    Button(std::function<void()> onPressed, const QString& text, ButtonStyle style = {},
           QWidget* parent = nullptr);

    void setLabelPixelSize(int pixelSize);
    const ButtonStyle& style() const { return style_; }

  private:
    void applyStyle();
    ButtonStyle style_;
};

} // namespace tavrin
