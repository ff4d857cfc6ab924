#pragma once

#include "features/customer/models/customer_model.h"
#include "platform/translation.h"

#include <QCoroTask>
#include <QString>

namespace tavrin {

// The backend client for customer registration. Stateless; one instance is shared by the run.
class CustomerRepository {
  public:
    static QString saveFailed() { return Ui::tr("Failed to save customer"); }

    explicit CustomerRepository(QString baseUrl);

    // POST baseUrl + "/loyalty-client" (nothing appended) with the authenticated headers.
    // Status 201 gives true, body unread; any other status throws ApiException("Failed to
    // save customer") without reading the body; a transport failure is passed on as the HTTP
    // client's ApiException.
    QCoro::Task<bool> saveCustomer(CustomerModel customer) const;

  private:
    QString baseUrl_;
};

} // namespace tavrin
