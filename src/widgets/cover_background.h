#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <future>

namespace tavrin {

// A screen background: one image scaled to cover the whole widget (cropped, never stretched).
// The picture may come in several renderings, smallest first: the smallest that covers the
// widget without being enlarged is decoded (the last when none does). A small rendering for the
// usual window spares decoding the large one at a scale the decoder has no fast path for.
class CoverBackground : public QWidget {
    Q_OBJECT
  public:
    explicit CoverBackground(QStringList renderings, QWidget* parent = nullptr);
    ~CoverBackground() override;

    // The picture decoded to cover `pixels` device pixels: what the widget shows at that size.
    // Safe on any thread, for a decode started before the widget exists (takeDecode).
    static QImage decode(const QStringList& renderings, QSize pixels);
    // Takes over a decode of this widget's picture for `pixels`, started before the widget
    // was made; it is used if the widget is shown at that size. Call before the widget joins
    // a window.
    void takeDecode(QSize pixels, std::future<QImage> decode);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void decodeAheadFor(QSize size);

    QStringList renderings_;
    QPixmap scaled_;
    // A decode started on a worker thread when the widget joined a window that is not shown
    // yet, for the size it will most likely get: the window's own.
    QSize aheadSize_;
    std::future<QImage> ahead_;
};

} // namespace tavrin
