#pragma once

#include "platform/media_module_api.h"
#include "platform/translation.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QVideoSink;

namespace tavrin {

// A camera as the scanner view drives it: the controls of a MediaCamera, and what it reports
// as signals. `DeviceCameraSource` is the system's cameras.
class CameraSource : public QObject, public tavrin::MediaCamera {
    Q_OBJECT
  public:
    using QObject::QObject;

    // False while there is no camera to start (none plugged in yet).
    virtual bool hasDevice() const { return true; }
    // After a failure: whether flip() can still go somewhere, to another camera or to the
    // same one tried again (a machine's cameras); a single source that failed has nowhere.
    virtual bool canFlipAfterFailure() const { return false; }

  Q_SIGNALS:
    void activeChanged(bool active);
    void flashChanged();
    void failed(const QString& message);
};

// A camera whose device work is done in the media module (platform/media_module_api.h).
// Without the module it has no picture: it fails when started.
class ModuleCameraSource : public CameraSource {
    Q_OBJECT
  public:
    ~ModuleCameraSource() override;

    void setVideoSink(QVideoSink* sink) override;
    void start() override;
    void stop() override;
    bool isActive() const override;
    std::optional<bool> flash() const override;
    void setFlash(bool on) override;
    bool hasFlash() const override;
    bool flip() override;
    QString direction() const override;

    static QString noModuleText() { return Ui::tr("Media module unavailable"); }

  protected:
    explicit ModuleCameraSource(QObject* parent);
    // What the module's camera reports, as this object's signals.
    tavrin::MediaCamera::Events events();
    void setCamera(tavrin::MediaCamera* camera);

  private:
    std::unique_ptr<tavrin::MediaCamera> camera_;
};

} // namespace tavrin
