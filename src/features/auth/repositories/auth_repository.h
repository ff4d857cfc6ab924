#pragma once

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

namespace tavrin {

// The sign-in call: POST baseUrl + "/auth" + "/login" with {"email", "password"}.
class AuthRepository {
  public:
    explicit AuthRepository(QString baseUrl);

    // The decoded answer object on status 200. Throws ApiException: "Failed to log in" on any
    // other status (body unread), the reader's text for a body that is not a JSON object, the
    // HTTP client's text for a transport failure.
    QCoro::Task<nlohmann::ordered_json> login(QString email, QString password) const;

    const QString& baseUrl() const { return baseUrl_; }

  private:
    QString baseUrl_;
};

} // namespace tavrin
