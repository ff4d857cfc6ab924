#pragma once

#include "widgets/material_icon.h"
#include "widgets/theme.h"

#include <QAbstractButton>
#include <QColor>

class QPainter;

#include <functional>

namespace tavrin {

// A tile button of the working homes: its own gradient, the icon above the label, both white
// and centred. A tap anywhere (or Enter) runs the action; keyboard focus shows as a ring, a
// press has no highlight.
class GradientTile : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr int kIconSize = theme::gradientTile.icon;
    static constexpr int kIconGap = theme::gradientTile.iconGap;
    static constexpr qreal kRadius = theme::gradientTile.radius;

    GradientTile(QColor start, QColor end, MaterialIcon icon, std::function<void()> onTap,
                 const QString& label, QWidget* parent = nullptr);

    QString label() const { return text(); }
    MaterialIcon materialIconName() const { return icon_; }
    QColor gradientStart() const { return start_; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QColor start_;
    QColor end_;
    MaterialIcon icon_;
};

// The card both tile kinds draw: a rounded gradient from the top left to the bottom right,
// and a ring inside it while the tile has keyboard focus.
void paintGradientCard(QPainter& p, const QWidget& tile, QColor start, QColor end, qreal radius);

} // namespace tavrin
