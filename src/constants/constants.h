#pragma once

#include "platform/http/http_client.h"

#include <QCoroTask>
#include <QString>

namespace tavrin {

// What every backend client shares: the origin, the path prefixes and the authenticated
// header set. Never instantiated.
struct ApiConstants {
    ApiConstants() = delete;

    // The configured backend origin (the CMake setting TAVRIN_BASE_URL). The clients take the
    // origin from the root scope, which defaults to this value.
    static inline const QString baseUrl = QStringLiteral(TAVRIN_BASE_URL);

    static inline const QString authPath = QStringLiteral("/auth");
    static inline const QString loyaltyClientPath = QStringLiteral("/loyalty-client");
    static inline const QString loyaltyProgramPath = QStringLiteral("/loyalty-program");
    static inline const QString eventsPath = QStringLiteral("/events");
    static inline const QString eventsCustomerPath = QStringLiteral("/events-customer");

    // The key of the access token in the credential store.
    static inline const QString tokenKey = QStringLiteral("userToken");

    // The header set of every authenticated request, in this order: "Accept" and
    // "Content-Type" ("application/json; charset=UTF-8"), then "Authorization: Bearer <token>"
    // when a token is stored (an empty token counts as stored). The token is read from the
    // credential store on every call and never cached here.
    static QCoro::Task<HttpHeaders> buildAuthHeaders();
};

} // namespace tavrin
