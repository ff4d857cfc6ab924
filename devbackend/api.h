#pragma once

#include "http_server.h"
#include "sign_in_guard.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace devbackend {

class Store;

// The six calls of the terminal, over the store: routing, bearer checks, strict body
// checks, and the JSON answers the terminal reads.
class Api {
  public:
    Api(Store& store, qint64 tokenLifetimeSecs, SignInGuard::Limits signInLimits = {});

    HttpServer::Result handle(const HttpRequest& request);

  private:
    struct Caller {
        nlohmann::ordered_json claims;
        qint64 organizationId = 0;
        QString userId;
    };

    // A call's handler; `rest` is what follows a route's path prefix.
    using Handler = HttpServer::Result (Api::*)(const HttpRequest& request, const QByteArray& rest);
    // One call: its method and path, or a path prefix whose rest the handler reads.
    struct Route {
        const char* method;
        const char* path;
        bool prefix;
        Handler handler;
    };
    static const Route kRoutes[];

    // The menu feature a write needs, and the refusal when the caller may not use it.
    struct Permission {
        const char* feature;
        const char* refusal;
    };

    HttpServer::Result signIn(const HttpRequest& request, const QByteArray& rest);
    HttpServer::Result listPrograms(const HttpRequest& request, const QByteArray& org);
    HttpServer::Result listEvents(const HttpRequest& request, const QByteArray& org);
    HttpServer::Result loadPoints(const HttpRequest& request, const QByteArray& rest);
    HttpServer::Result verifyTicket(const HttpRequest& request, const QByteArray& rest);
    HttpServer::Result registerCustomer(const HttpRequest& request, const QByteArray& rest);
    HttpResponse list(const HttpRequest& request, bool programs, const QByteArray& orgText);

    // Fills caller, or gives the refusal to send (401 or 403).
    std::optional<HttpResponse> authorize(const HttpRequest& request, Caller& caller);

    // The checks every write makes before it touches the store; see api.cpp.
    template <typename Check, typename Write>
    HttpResponse guarded(const HttpRequest& request, Permission permission, Check check,
                         Write write);

    Store& store_;
    qint64 tokenLifetimeSecs_;
    std::shared_ptr<SignInGuard> signInGuard_; // the hashing workers report to it
};

// The terminal's menu rule, applied again here: the backend does not trust the menu.
bool mayUseFeature(const nlohmann::ordered_json& claims, const char* featureKey);

} // namespace devbackend
