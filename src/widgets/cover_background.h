#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <future>

namespace tavrin {

// A screen background: one image scaled to cover the whole widget (cropped, never stretched).
class CoverBackground : public QWidget {
    Q_OBJECT
  public:
    explicit CoverBackground(const QString& imagePath, QWidget* parent = nullptr);
    ~CoverBackground() override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void decodeAheadFor(QSize size);

    QString imagePath_;
    QPixmap scaled_;
    // A decode started on a worker thread when the widget joined a window that is not shown
    // yet, for the size it will most likely get: the window's own.
    QSize aheadSize_;
    std::future<QImage> ahead_;
};

} // namespace tavrin
