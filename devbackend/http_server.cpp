#include "http_server.h"
#include "http_reason_phrase.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QPointer>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

Q_LOGGING_CATEGORY(lcRequests, "tavrin.devbackend.requests", QtInfoMsg)

namespace devbackend {

namespace {

QByteArray errorBody(const QByteArray& message) {
    return QByteArray(R"({"error":")") + message + R"("})";
}

// What a client sent, made safe for a log line: no control characters, bounded length.
QString printable(const QByteArray& text, qsizetype max) {
    QByteArray out = text.left(max);
    for (char& c : out) {
        if (c < 0x21 || c > 0x7e) {
            c = '?';
        }
    }
    return QString::fromLatin1(out);
}

// One accepted socket: parses requests out of the byte stream, answers each in turn,
// and closes itself after an error, a "Connection: close" or a long silence.
class Connection : public QObject {
  public:
    Connection(QTcpSocket* socket, const HttpServer::Handler& handler,
               const HttpServer::Limits& limits)
        : QObject(socket), socket_(socket), handler_(handler) {
        idle_.setSingleShot(true);
        idle_.setInterval(limits.idleTimeoutMs);
        connect(&idle_, &QTimer::timeout, this, [this] { hangUp(); });
        // Not restarted by arriving bytes: one byte every few seconds must not hold a
        // connection open for good.
        deadline_.setSingleShot(true);
        deadline_.setInterval(limits.requestDeadlineMs);
        connect(&deadline_, &QTimer::timeout, this, [this] {
            if (!closing_ && !waiting_) {
                fail(408, "BAD", "-", "request not received in time");
            }
        });
        connect(socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        idle_.start();
        onReadyRead();
    }

  private:
    void onReadyRead() {
        if (closing_) {
            // Swallow the rest of a refused body so that the client reads our answer
            // instead of a connection reset.
            drain_ -= socket_->readAll().size();
            if (drain_ <= 0) {
                hangUp();
            }
            return;
        }
        parser_.feed(socket_->readAll());
        if (waiting_ &&
            parser_.bufferedBytes() > HttpServer::kMaxHeaderBytes + HttpServer::kMaxBodyBytes) {
            hangUp(); // more pipelined bytes than one request may hold
            return;
        }
        idle_.start();
        processBuffered();
    }

    void processBuffered() {
        while (!closing_ && !waiting_ && processOne()) {
        }
        if (closing_ || waiting_ || !parser_.midRequest()) {
            deadline_.stop();
        } else if (!deadline_.isActive()) {
            deadline_.start();
        }
    }

    // Handles one complete request at the front of the stream; false when more bytes
    // are needed or the connection is being closed.
    bool processOne() {
        HttpRequestParser::Result next = parser_.next();
        if (auto* error = std::get_if<HttpParseError>(&next)) {
            // A refused body is never stored: answer, drain a modest rest, hang up.
            fail(error->status, error->method, error->path, error->message,
                 error->unsentBodyBytes <= kMaxDrainBytes ? error->unsentBodyBytes : 0);
            return false;
        }
        auto* parsed = std::get_if<HttpRequest>(&next);
        if (!parsed) {
            return false;
        }
        deadline_.stop(); // the next request gets its own deadline
        parsed->peer = socket_->peerAddress().toString();
        const HttpRequest& request = *parsed;
        const bool keepAlive = request.keepAlive();
        QElapsedTimer timer;
        timer.start();
        HttpServer::Result result;
        try {
            result = handler_(request);
        } catch (const std::exception&) {
            result = HttpResponse{500, errorBody("internal error")};
        }
        if (auto* response = std::get_if<HttpResponse>(&result)) {
            return finish(*response, keepAlive, request.method, request.path, timer.nsecsElapsed());
        }
        // Answered later: hold the next requests back so that answers keep their order.
        waiting_ = true;
        idle_.stop();
        auto* watcher = new QFutureWatcher<HttpResponse>(this);
        connect(watcher, &QFutureWatcher<HttpResponse>::finished, this,
                [this, watcher, keepAlive, method = request.method, path = request.path, timer] {
                    watcher->deleteLater();
                    const QFuture<HttpResponse> future = watcher->future();
                    const HttpResponse response =
                        future.isValid() && future.resultCount() > 0
                            ? future.result()
                            : HttpResponse{500, errorBody("internal error")};
                    waiting_ = false;
                    idle_.start();
                    if (finish(response, keepAlive, method, path, timer.nsecsElapsed())) {
                        processBuffered();
                    }
                });
        watcher->setFuture(std::get<QFuture<HttpResponse>>(result));
        return false;
    }

    // Writes one answer; false when the connection is closing after it.
    bool finish(const HttpResponse& response, bool keepAlive, const QByteArray& method,
                const QByteArray& path, qint64 nanos) {
        write(response, keepAlive, method, path, nanos);
        if (!keepAlive) {
            closeSocket();
            return false;
        }
        return true;
    }

    void fail(int status, const QByteArray& method, const QByteArray& path,
              const QByteArray& message, qint64 drain = 0) {
        write({status, errorBody(message)}, false, method, path, 0);
        closeSocket(drain);
    }

    void write(const HttpResponse& response, bool keepAlive, const QByteArray& method,
               const QByteArray& path, qint64 nanos) {
        QByteArray out;
        out.reserve(160 + response.body.size());
        out += "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
               reasonPhrase(response.status) + "\r\n";
        out += "Content-Type: " + response.contentType + "\r\n";
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        out += "Cache-Control: no-store\r\n";
        out += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
        out += "\r\n";
        out += response.body;
        socket_->write(out);
        // Only the method, the path and the outcome: never headers or bodies, which
        // carry tokens and passwords. Paths never hold secrets in this API.
        qCInfo(lcRequests).noquote()
            << printable(method, 16) << printable(path, 200) << response.status
            << QString::number(double(nanos) / 1e6, 'f', 2) + QStringLiteral(" ms");
    }

    void closeSocket(qint64 drain = 0) {
        closing_ = true;
        drain_ = drain;
        if (drain_ > 0) {
            idle_.start(); // a client that stops sending is still hung up on
            return;
        }
        hangUp();
    }

    void hangUp() {
        closing_ = true;
        idle_.stop();
        deadline_.stop();
        drain_ = 0;
        if (hungUp_) {
            return;
        }
        hungUp_ = true;
        // Waits for the answer still being written before the socket closes.
        socket_->disconnectFromHost();
    }

    QTcpSocket* socket_;
    const HttpServer::Handler& handler_;
    HttpRequestParser parser_{{HttpServer::kMaxHeaderBytes, HttpServer::kMaxBodyBytes}};
    QTimer idle_;
    QTimer deadline_;
    bool closing_ = false;
    bool waiting_ = false;
    qint64 drain_ = 0;
    bool hungUp_ = false;
    static constexpr qint64 kMaxDrainBytes = 4 * 1024 * 1024;
};

} // namespace

HttpServer::HttpServer(Handler handler, QObject* parent)
    : HttpServer(std::move(handler), Limits{}, parent) {}

HttpServer::HttpServer(Handler handler, Limits limits, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), limits_(limits) {}

HttpServer::~HttpServer() {
    // The connections refer to handler_: they go first.
    delete server_;
}

bool HttpServer::listen(const QHostAddress& address, quint16 port,
                        const std::optional<QSslConfiguration>& tls, QString* error) {
    if (tls) {
        auto* sslServer = new QSslServer(this);
        sslServer->setSslConfiguration(*tls);
        sslServer->setHandshakeTimeout(10'000);
        server_ = sslServer;
    } else {
        server_ = new QTcpServer(this);
    }
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, &HttpServer::onNewConnection);
    connect(server_, &QTcpServer::acceptError, this, &HttpServer::onAcceptError);
    if (!server_->listen(address, port)) {
        if (error) {
            *error = server_->errorString();
        }
        return false;
    }
    return true;
}

quint16 HttpServer::serverPort() const {
    return server_ ? server_->serverPort() : 0;
}

QHostAddress HttpServer::serverAddress() const {
    return server_ ? server_->serverAddress() : QHostAddress();
}

namespace {

// One client, one key: an IPv4 peer reached through a dual-stack socket arrives as
// ::ffff:a.b.c.d and must count with its plain IPv4 form.
QHostAddress clientKey(const QHostAddress& peer) {
    bool isV4 = false;
    const quint32 v4 = peer.toIPv4Address(&isV4);
    QHostAddress key = isV4 ? QHostAddress(v4) : peer;
    key.setScopeId(QString());
    return key;
}

} // namespace

void HttpServer::onNewConnection() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        acceptFailing_ = false;
        // Sockets are children of the server, so closing the server frees them all.
        if (openConnections_ >= limits_.maxConnections) {
            refuse(socket, "too many clients");
            continue;
        }
        const QHostAddress client = clientKey(socket->peerAddress());
        if (perClient_.value(client) >= limits_.maxConnectionsPerClient) {
            refuse(socket, "too many connections from this address");
            continue;
        }
        ++perClient_[client];
        ++openConnections_;
        connect(socket, &QObject::destroyed, this, [this, client] {
            --openConnections_;
            const auto it = perClient_.find(client);
            if (it != perClient_.end() && --*it <= 0) {
                perClient_.erase(it);
            }
        });
        new Connection(socket, handler_, limits_);
    }
}

void HttpServer::refuse(QTcpSocket* socket, const QByteArray& why) {
    // Told at once rather than left waiting; the socket is gone when it closes.
    const QByteArray body = errorBody(why);
    socket->write("HTTP/1.1 503 " + reasonPhrase(503) +
                  "\r\nContent-Type: application/json; charset=UTF-8\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
}

void HttpServer::onAcceptError(QAbstractSocket::SocketError error) {
    // Out of descriptors (or another accept failure): the server has stopped accepting;
    // try again after a pause, by when closed connections may have freed some. Retrying
    // at once would spin on a listening socket that stays readable.
    if (!acceptFailing_) {
        qWarning("devbackend: cannot accept connections (socket error %d); retrying every %d ms",
                 int(error), limits_.acceptPauseMs);
        acceptFailing_ = true;
    }
    server_->pauseAccepting();
    QTimer::singleShot(limits_.acceptPauseMs, server_,
                       [server = server_] { server->resumeAccepting(); });
}

} // namespace devbackend
