#pragma once

#include "http_request_parser.h"

#include <QByteArray>
#include <QFuture>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QTcpServer>

#include <functional>
#include <optional>
#include <variant>

namespace devbackend {

struct HttpResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=UTF-8";
};

// A small HTTP/1.1 server: Content-Length bodies only, keep-alive, pipelined requests
// answered in order, hard caps on header and body size, idle connections closed.
// Handlers run on the server's thread. Slow work (password hashing) is answered with a
// future computed elsewhere; the connection waits for it before reading its next request.
class HttpServer : public QObject {
    Q_OBJECT
  public:
    using Result = std::variant<HttpResponse, QFuture<HttpResponse>>;
    using Handler = std::function<Result(const HttpRequest&)>;

    static constexpr qsizetype kMaxBodyBytes = 64 * 1024;
    static constexpr qsizetype kMaxHeaderBytes = 16 * 1024;
    static constexpr int kIdleTimeoutMs = 30'000;

    explicit HttpServer(Handler handler, QObject* parent = nullptr);
    ~HttpServer() override;

    // With a TLS configuration the server speaks HTTPS only.
    bool listen(const QHostAddress& address, quint16 port,
                const std::optional<QSslConfiguration>& tls, QString* error);
    quint16 serverPort() const;
    QHostAddress serverAddress() const;

  private:
    void onNewConnection();

    Handler handler_;
    QTcpServer* server_ = nullptr;
};

} // namespace devbackend
