#pragma once

#include <QPixmap>
#include <QWidget>

namespace tavrin {

// A screen background: one image scaled to cover the whole widget (cropped, never stretched).
class CoverBackground : public QWidget {
    Q_OBJECT
  public:
    explicit CoverBackground(const QString& imagePath, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    QString imagePath_;
    QPixmap scaled_;
};

} // namespace tavrin
