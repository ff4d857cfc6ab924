#pragma once

#include "platform/http/http_client.h"

namespace tavrin {

// What the network module (platform/modules/http_module.cpp, linking Qt Network) gives the
// HTTP client of http_client.h, which keeps the settings and passes them with each request.
struct HttpModuleApi {
    static constexpr int kVersion = 1;
    int version;
    // One request under the rules of http_client.h; a transport failure throws ApiException.
    QCoro::Task<HttpResponse> (*send)(QByteArray method, QUrl url, HttpHeaders headers,
                                      QByteArray body, qint64 transferTimeoutMs, qint64 bodyCap);
    bool (*isLoopbackHost)(const QString& host);
};

} // namespace tavrin
