#pragma once

#include "http_request_parser.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>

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
//
// A client cannot hold the server: a request must arrive whole within a deadline however
// it trickles (408), connections beyond the cap (all clients together, or one client
// address) are answered 503 and closed, and when the process runs out of descriptors the
// server stops accepting for a moment instead of retrying in a loop.
class HttpServer : public QObject {
    Q_OBJECT
  public:
    using Result = std::variant<HttpResponse, QFuture<HttpResponse>>;
    using Handler = std::function<Result(const HttpRequest&)>;

    static constexpr qsizetype kMaxBodyBytes = 64 * 1024;
    static constexpr qsizetype kMaxHeaderBytes = 16 * 1024;
    static constexpr int kIdleTimeoutMs = 30'000;

    struct Limits {
        int idleTimeoutMs = kIdleTimeoutMs; // silence between requests
        int requestDeadlineMs = 10'000;     // first byte of a request to its last
        int maxConnections = 256;           // open at once; beyond: 503 and close
        // Open at once from one client address, so that one host holding idle sockets
        // cannot take every place from the tills; beyond: 503 and close.
        int maxConnectionsPerClient = 32;
        int acceptPauseMs = 200; // after the process ran out of descriptors
    };

    explicit HttpServer(Handler handler, QObject* parent = nullptr);
    HttpServer(Handler handler, Limits limits, QObject* parent = nullptr);
    ~HttpServer() override;

    // With a TLS configuration the server speaks HTTPS only.
    bool listen(const QHostAddress& address, quint16 port,
                const std::optional<QSslConfiguration>& tls, QString* error);
    quint16 serverPort() const;
    QHostAddress serverAddress() const;
    int openConnections() const { return openConnections_; }

  private:
    void onNewConnection();
    void onAcceptError(QAbstractSocket::SocketError error);
    void refuse(QTcpSocket* socket, const QByteArray& why);

    Handler handler_;
    Limits limits_;
    QTcpServer* server_ = nullptr;
    int openConnections_ = 0;
    QHash<QHostAddress, int> perClient_; // open connections by client address
    bool acceptFailing_ = false;         // said once per spell
};

} // namespace devbackend
