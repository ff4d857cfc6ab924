#pragma once

#include "features/stamp_capture/models/load_loyalty.h"
#include "features/stamp_capture/models/load_loyalty_response.h"

#include <QCoroTask>
#include <QString>

namespace tavrin {

// The backend client for loading points. Stateless; one instance is shared by the run.
class StampCaptureRepository {
  public:
    explicit StampCaptureRepository(QString baseUrl);

    // POST baseUrl + "/loyalty-client/load" with the authenticated headers. Status 201 with a
    // JSON object gives the answer; any other status throws ApiException("Failed to load
    // points") without reading the body; transport, parse and shape failures are passed on as
    // ApiException.
    QCoro::Task<LoadLoyaltyResponse> loadLoyaltyPoints(LoadLoyalty body) const;

  private:
    QString baseUrl_;
};

} // namespace tavrin
