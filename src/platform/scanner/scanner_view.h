#pragma once

#include "platform/scanner/camera_source.h"
#include "platform/scanner/media_frame.h"
#include "platform/scanner/repeat_filter.h"
#include "platform/scanner/scan_result.h"
#include "platform/scanner/scanner_overlay.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QVideoSink;

namespace tavrin {

class PreviewRenderer;
class ScanPipeline;
class ScannerController;

// The QR scanner view: live picture scaled to cover the widget, the scan-window mask on
// top, codes read off the GUI thread and reported through `codeScanned`. Without a camera
// it shows a calm placeholder and offers no controller; frames pushed into `videoSink()`
// by any other source (a media player, a test) are shown and decoded all the same. When
// its camera fails it keeps (or first hands over) the controller while the camera button
// can still lead somewhere, so that a busy or unusable camera can be left; otherwise it
// takes the controller back, and hands over a new one when a camera runs again (plugged
// in).
class ScannerView : public QWidget {
    Q_OBJECT
  public:
    // Uses the camera of this run's choice (`CameraChoice`), if there is one.
    explicit ScannerView(QWidget* parent = nullptr);
    // Uses `camera` (nullptr: none) and `filter` for repeated reads.
    ScannerView(std::unique_ptr<CameraSource> camera, RepeatFilter filter,
                QWidget* parent = nullptr);
    ~ScannerView() override;

    QVideoSink* videoSink() const { return sink_; }
    // The running camera's controller; nullptr while there is none.
    ScannerController* controller() const { return controller_; }

    // Stops the camera and the reporting of codes; the last picture stays.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // The cut-out size follows the size of the view's window.
    int cutOutSide() const;
    QRectF cutOutRect() const;

    // What stands in for the picture, or an empty string once frames arrive; a failed
    // camera's placeholder carries the reason it gave.
    QString placeholderText() const;
    // A frame has been rendered and is on screen (rendering runs off the GUI thread).
    bool hasPicture() const { return !picture_.isNull(); }

    static QString noCameraText();
    static QString cameraFailedText();
    // A failed camera's text with the reason it gave.
    static QString cameraFailedText(const QString& reason);
    static QString startingText();

  Q_SIGNALS:
    void codeScanned(const ScanResult& result);
    // Every finished decode, whether it found a code or not (diagnostics, benchmarks).
    void frameDecoded(bool found);
    // Every finished decode: the text of the code in view, empty when none.
    void frameRead(const QString& code);
    // The view's camera can be driven through `controller`: it runs, or it failed and the
    // camera button can lead to another.
    void controllerReady(ScannerController* controller);
    // The controller handed over earlier is about to be deleted.
    void controllerLost();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void onFrame(const MediaFrame& frame);
    void onCameraActive(bool active);
    void onCameraFailed(const QString& reason);
    void handOverController();
    void dropController();
    void renderPreview();

    QVideoSink* sink_ = nullptr; // made by the media module; nullptr without it
    // Frames reach the view through this object: gone, and no frame arrives any more.
    std::unique_ptr<QObject> frameInbox_;
    std::unique_ptr<ScanPipeline> pipeline_;
    std::unique_ptr<PreviewRenderer> preview_;
    std::unique_ptr<CameraSource> camera_;
    ScannerController* controller_ = nullptr;
    QPointer<QWidget> watchedWindow_;
    MediaFrame frame_;     // the newest frame shown
    QImage picture_;       // its rendering with the mask, at (about) this view's size
    QRectF pictureCutOut_; // where the mask's window is in picture_
    bool paused_ = false;
    bool cameraFailed_ = false;
    QString failure_; // why the camera failed, as it said
};

} // namespace tavrin
