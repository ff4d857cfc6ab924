#pragma once

#include "http_server.h"

#include <QHostAddress>
#include <QList>
#include <QStringList>

#include <optional>

namespace devbackend {

// What a request must look like before the API reads it, so that a web page in a browser
// on the same machine or network cannot use the backend:
// - its Host names this backend: a loopback name (localhost, 127.0.0.0/8, [::1]) or the
//   name it listens on, with or without a port; anything else is 421. A page whose domain
//   was re-pointed at this address (DNS rebinding) still sends its own domain as Host.
//   A missing, repeated or malformed Host is 400.
// - it carries no Origin header (403): browsers add one to cross-site requests; the
//   terminal never sends one.
// - a POST says Content-Type application/json, parameters allowed (415 otherwise): a page
//   can post text/plain or a form without asking, application/json only after a CORS
//   check this backend never passes.
// Refusals use the API's problem body, {"error": "..."}.
class RequestScreen {
  public:
    // `listenName`: the host part of the listen setting as given (a name or an address);
    // `bound`: the address listened on. On a wildcard address the machine's own addresses
    // are accepted as Host too, as clients reach it by any of them.
    RequestScreen(const QString& listenName, const QHostAddress& bound);

    std::optional<HttpResponse> refusal(const HttpRequest& request) const;

  private:
    enum class HostVerdict { Ours, Foreign, Malformed };
    HostVerdict judgeHost(const QByteArray& value) const;

    QStringList names_; // lower case
    QList<QHostAddress> addresses_;
};

} // namespace devbackend
