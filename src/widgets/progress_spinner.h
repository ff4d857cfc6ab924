#pragma once

#include "widgets/theme.h"

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace tavrin {

// An indeterminate circular progress indicator: a teal arc turning round. It animates only
// while shown, so a hidden spinner costs nothing.
class ProgressSpinner : public QWidget {
    Q_OBJECT
  public:
    explicit ProgressSpinner(QWidget* parent = nullptr, int diameter = theme::spinner.diameter,
                             QColor color = theme::colors.accent);

    QSize sizeHint() const override;
    bool isSpinning() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int diameter_;
    QColor color_;
    QVariantAnimation* animation_;
    int angle_ = 0;
};

} // namespace tavrin
