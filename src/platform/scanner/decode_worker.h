#pragma once

#include "platform/scanner/media_frame.h"
#include "platform/scanner/scan_result.h"

#include <QObject>

#include <optional>

namespace tavrin {

// Lives on the scanner thread; decodes the frames handed to it one at a time.
class DecodeWorker : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    void decode(const MediaFrame& frame, quint64 ticket);

  Q_SIGNALS:
    void decoded(quint64 ticket, std::optional<ScanResult> result);
};

} // namespace tavrin
