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

    // Starts decoding `imagePath` for a widget of `pixels` device pixels on a worker thread
    // before any widget exists (the first screen's picture while the application starts);
    // the next CoverBackground of that picture takes the decode over, and uses it if it is
    // shown at that size. One decode is kept; a later call replaces an unclaimed one.
    static void decodeEarly(const QString& imagePath, QSize pixels);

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
