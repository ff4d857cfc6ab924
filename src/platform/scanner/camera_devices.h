#pragma once

#include "platform/media_module_api.h"

#include <QList>
#include <QObject>

#include <memory>

namespace tavrin {

using CameraDevice = tavrin::MediaCameraDevice;

// The system's list of cameras as the scanner sees it: what is plugged in now, a `changed`
// report when a camera comes or goes, and a camera opened on one of them. The system's list
// is kept in the media module; tests give a list of their own making.
class CameraDevices : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // The cameras plugged in now, in the system's order.
    virtual QList<CameraDevice> list() const = 0;
    // A camera on the device `id`; nullptr when it is not there (any more).
    virtual std::unique_ptr<tavrin::MediaCamera> open(const QByteArray& id,
                                                      tavrin::MediaCamera::Events events) = 0;

    // The system's list, shared by the views that are open; nullptr without the media module.
    static std::shared_ptr<CameraDevices> system();

  Q_SIGNALS:
    void changed();
};

} // namespace tavrin
