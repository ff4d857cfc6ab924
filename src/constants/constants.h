#pragma once

#include "helpers/utils.h"
#include "platform/http/http_client.h"
#include "platform/http/json_reader.h"

#include <QCoroTask>
#include <QString>

namespace tavrin {

// What every backend client shares: the origin, the path prefixes and the authenticated
// header set. Never instantiated.
struct ApiConstants {
    ApiConstants() = delete;

    // The origin built in with the CMake setting TAVRIN_BASE_URL: empty in every preset build,
    // where the origin comes from the configuration file or --backend. The clients take the
    // origin from the root scope.
    static inline const QString baseUrl = QStringLiteral(TAVRIN_BASE_URL);

    static inline const QString authPath = QStringLiteral("/auth");
    static inline const QString loyaltyClientPath = QStringLiteral("/loyalty-client");
    static inline const QString loyaltyProgramPath = QStringLiteral("/loyalty-program");
    static inline const QString eventsPath = QStringLiteral("/events");
    static inline const QString eventsCustomerPath = QStringLiteral("/events-customer");

    // The key of the access token in the credential store (spelled once, in PrefKeys).
    static inline const QString& tokenKey = PrefKeys::userToken;

    // The header set of every authenticated request to `origin`, in this order: "Accept" and
    // "Content-Type" ("application/json; charset=UTF-8"), then "Authorization: Bearer <token>"
    // when a token is stored (an empty token counts as stored) and the stored session was
    // signed in at `origin`. The token is read from the credential store on every call and
    // never cached here.
    static QCoro::Task<HttpHeaders> buildAuthHeaders(QString origin);
};

// One authenticated backend call: the URL is baseUrl + path as plain text (path = prefix +
// the endpoint's own path), the headers are those of ApiConstants::buildAuthHeaders, and the
// answer goes through the one status check and JSON parser (platform/http/json_request.h):
// any status but `expectedStatus` fails with ApiException(failureText), body unread.
struct ApiRequest {
    ApiRequest() = delete;

    static QCoro::Task<json::Json> get(QString baseUrl, QString path, int expectedStatus,
                                       QString failureText);
    static QCoro::Task<json::Json> post(QString baseUrl, QString path, QByteArray body,
                                        int expectedStatus, QString failureText);
    // The answer's body is not read: only the status counts.
    static QCoro::Task<> postIgnoringAnswer(QString baseUrl, QString path, QByteArray body,
                                            int expectedStatus, QString failureText);
};

} // namespace tavrin
