#pragma once

#include "features/event_capture/models/load_event.h"
#include "features/event_capture/models/load_event_response.h"

#include <QCoroTask>
#include <QString>

namespace tavrin {

// The backend client for ticket verification. Stateless; one instance is shared by the run.
class EventCaptureRepository {
  public:
    explicit EventCaptureRepository(QString baseUrl);

    // POST baseUrl + "/events-customer/verify" with the authenticated headers. Status 201
    // with a JSON object gives the verdict; any other status throws ApiException("Failed to
    // verify code") without reading the body; transport, parse and shape failures are passed
    // on as ApiException.
    QCoro::Task<LoadEventResponse> validateEventCode(LoadEvent body) const;

  private:
    QString baseUrl_;
};

} // namespace tavrin
