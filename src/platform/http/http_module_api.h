#pragma once

#include "platform/http/http_client.h"

namespace tavrin {

// The limits one request runs under: kept in the core (http_client.h), passed with each
// request.
struct HttpLimits {
    qint64 transferTimeoutMs; // nothing moving either way for this long ends it; 0: never
    qint64 deadlineMs;        // the whole request, from the call to its last byte; 0: none
    qint64 bodyCap;           // the largest response body taken, in bytes
};

// What the network module (platform/modules/http_module.cpp, linking Qt Network) gives the
// HTTP client of http_client.h, which keeps the settings and passes them with each request.
struct HttpModuleApi {
    static constexpr int kVersion = 2;
    int version;
    // One request under the rules of http_client.h; a transport failure throws ApiException.
    QCoro::Task<HttpResponse> (*send)(QByteArray method, QUrl url, HttpHeaders headers,
                                      QByteArray body, HttpLimits limits);
    bool (*isLoopbackHost)(const QString& host);
};

} // namespace tavrin
