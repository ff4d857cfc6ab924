#pragma once

#include "widgets/material_icon.h"

#include <QAbstractButton>

#include <functional>

namespace tavrin {

// One drawer entry: a rounded box with an icon and the title; the whole box takes the tap.
// The selected tile (the current screen's) is a white box in teal; the others show no box
// and a dimmed white icon and title.
class DrawerTile : public QAbstractButton {
    Q_OBJECT
  public:
    DrawerTile(const QString& title, MaterialIcon icon, std::function<void()> onTap, bool selected,
               QWidget* parent = nullptr);

    QString title() const { return text(); }
    MaterialIcon materialIconName() const { return icon_; }
    bool isSelected() const { return selected_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    MaterialIcon icon_;
    bool selected_;
};

} // namespace tavrin
