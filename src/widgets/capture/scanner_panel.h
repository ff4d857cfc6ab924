#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace tavrin {

class ScannerController;

class Button;

// The scan screens' control panel under the scanner view: "Scan Code", the flash and camera
// buttons, "pause" and "resume", spread evenly and scaled as a whole (never above their own
// size) to fit the space the screen gives. It drives the view through the controller the view
// handed over; without one both labels read "loading" and the four controls change nothing.
class ScannerPanel : public QWidget {
    Q_OBJECT
  public:
    static QString caption();
    // What the flash and camera buttons read while the camera has not said.
    static QString loading();

    explicit ScannerPanel(QWidget* parent = nullptr);

    // The controller to drive; nullptr while the view has none.
    void setController(ScannerController* controller);
    ScannerController* controller() const { return controller_; }

    // Reads the flash state and the camera direction again and shows them.
    void redraw();
    QString flashLabel() const;
    QString cameraLabel() const;
    double scale() const { return scale_; }
    QSize minimumSizeHint() const override { return {0, 0}; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void toggleFlash();
    void flipCamera();
    void applyScale();

    QPointer<ScannerController> controller_;
    QLabel* caption_;
    Button* flash_;
    Button* camera_;
    Button* pause_;
    Button* resume_;
    double scale_ = 1.0;
};

} // namespace tavrin
