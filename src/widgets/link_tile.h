#pragma once

#include "widgets/material_icon.h"
#include "widgets/theme.h"

#include <QAbstractButton>

#include <functional>

namespace tavrin {

// A large gradient tile holding an icon and a label, centred, in white; a tap anywhere on it
// runs its action. It shows keyboard focus but no press highlight.
class LinkTile : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr QSize kSize = theme::linkTile.size;

    LinkTile(MaterialIcon icon, std::function<void()> onTap, const QString& label,
             QWidget* parent = nullptr);

    QString label() const { return text(); }
    MaterialIcon materialIconName() const { return icon_; }

    QSize sizeHint() const override { return kSize; }
    QSize minimumSizeHint() const override { return kSize; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    MaterialIcon icon_;
};

} // namespace tavrin
