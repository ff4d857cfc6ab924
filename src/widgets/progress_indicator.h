#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace tavrin {

// An indeterminate circular progress indicator: a teal arc turning while it is shown.
class ProgressIndicator : public QWidget {
    Q_OBJECT
public:
    explicit ProgressIndicator(QWidget* parent = nullptr, QColor color = QColor::fromRgba(0xFF0AB39C),
                               int diameter = 36);
    QSize sizeHint() const override { return {diameter_, diameter_}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QColor color_;
    int diameter_;
    qreal angle_ = 0;
    QVariantAnimation* spin_;
};

} // namespace tavrin
