#pragma once

#include "http_server.h"

#include <nlohmann/json.hpp>

namespace devbackend {

class Store;

// The six calls of the terminal, over the store: routing, bearer checks, strict body
// checks, and the JSON answers the terminal reads.
class Api {
  public:
    Api(Store& store, qint64 tokenLifetimeSecs);

    HttpServer::Result handle(const HttpRequest& request);

  private:
    struct Caller {
        nlohmann::ordered_json claims;
        qint64 organizationId = 0;
        QString userId;
    };

    HttpServer::Result signIn(const HttpRequest& request);
    HttpResponse list(const HttpRequest& request, bool programs, const QByteArray& orgText);
    HttpResponse loadPoints(const HttpRequest& request);
    HttpResponse verifyTicket(const HttpRequest& request);
    HttpResponse registerCustomer(const HttpRequest& request);

    // Fills caller, or gives the refusal to send (401 or 403).
    std::optional<HttpResponse> authorize(const HttpRequest& request, Caller& caller);

    Store& store_;
    qint64 tokenLifetimeSecs_;
};

// The terminal's menu rule, applied again here: the backend does not trust the menu.
bool mayUseFeature(const nlohmann::ordered_json& claims, const char* featureKey);

} // namespace devbackend
