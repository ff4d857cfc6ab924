#pragma once

#include "http_request_parser.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>

#include <functional>
#include <map>
#include <utility>

class QTcpServer;
class QTcpSocket;

namespace tavrin::test {

// A scripted HTTP/1.1 backend on 127.0.0.1 (port chosen by the system) for tests and
// benchmarks. Every request is recorded as it arrived (method, target with any query,
// headers, exact body bytes); answers are scripted per method and path: status, body,
// delay, held until the test lets them go, or no answer at all. Connections are kept
// alive, and counted, so tests can see connection reuse. Requests are read by the reference
// backend's parser, with caps wide enough for anything a test sends; a request it cannot
// read drops the connection.
//
// TLS mode serves a certificate made for this test run (by the openssl tool) for 127.0.0.1
// and trusts it process-wide; UntrustedTls serves a second certificate that nobody trusts.
// Both offer HTTP/2 first in the handshake (ALPN), as a real front server does, and record
// what each connection agreed to; it speaks only HTTP/1.1, so a client that takes HTTP/2
// gets its connection dropped.
class FakeBackend : public QObject {
    Q_OBJECT
  public:
    enum class Transport { Plain, Tls, UntrustedTls };

    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    struct Request {
        QByteArray method;
        QByteArray path; // the request target as sent, query string included
        Headers headers; // names lower-cased
        QByteArray body;
        // First value of a header, case-insensitive by name; a null array when absent.
        QByteArray header(const QByteArray& name) const;
        bool hasHeader(const QByteArray& name) const;
    };

    // Ways to answer that a client must survive: each hands the client a broken answer (the
    // status line and the Content-Type as a whole answer has them, then what the fault says)
    // instead of the scripted one.
    enum class Fault {
        None,
        CloseBeforeHeaders,    // reads the request, hangs up without a byte
        CloseInHeaders,        // half a status line, then hangs up
        ResetInBody,           // headers and part of the body, then a TCP reset
        BodyShorterThanSaid,   // Content-Length 200, 40 bytes, then hangs up
        LengthShorterThanBody, // Content-Length cuts the body in two
        TruncatedChunked,      // chunked body whose last chunk never comes
        StallInHeaders,        // half a status line, then silence
        TrickleHeaders,        // a whole answer, a byte every 50 ms
        TrickleBody,           // the head at once, then the body a byte every pieceGapMs
        WholeAnswerInPieces,   // a whole answer in 5-byte pieces, 5 ms apart
    };

    struct Reply {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
        // Plus a random 0..delaySpreadMs for each answer (the same sequence every run), for a
        // backend whose answers take varying times.
        int delaySpreadMs = 0;
        bool neverAnswer = false;
        QByteArray contentType = QByteArrayLiteral("application/json");
        // No Content-Length: the body ends when the server closes the connection.
        bool closeDelimited = false;
        // The body in this many parts, pieceGapMs apart (the head goes with the first), for a
        // backend that answers slowly but steadily. Fault::TrickleBody sends its body's bytes
        // pieceGapMs apart.
        int pieces = 1;
        int pieceGapMs = 0;
        // Not None: the answer misbehaves so (the body is what a whole answer would carry);
        // it counts neither as written nor as owed.
        Fault fault = Fault::None;
        // Held until the test lets it go with releaseReply() (any delay counts from then),
        // so that a test decides exactly between which two of its own steps an answer comes.
        bool held = false;
    };

    explicit FakeBackend(Transport transport = Transport::Plain, QObject* parent = nullptr);
    ~FakeBackend() override;

    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>", no trailing slash.
    QString baseUrl() const;
    quint16 port() const;

    // Scripts the answer to `method` `path` (path without query); it stays until replaced.
    // Requests nobody scripted get 404 with an empty body.
    void on(const QByteArray& method, const QByteArray& path, Reply reply);
    void onPost(const QByteArray& path, int status, QByteArray body = {}) {
        on("POST", path, Reply{status, std::move(body)});
    }
    void onGet(const QByteArray& path, int status, QByteArray body = {}) {
        on("GET", path, Reply{status, std::move(body)});
    }

    const QList<Request>& requests() const { return requests_; }
    int requestCount() const { return int(requests_.size()); }
    const Request& lastRequest() const { return requests_.constLast(); }
    void clearRequests() {
        requests_.clear();
        replies_ = 0;
    }
    // Waits, turning the event loop, until at least `count` requests have arrived.
    bool waitForRequests(int count, int timeoutMs = 10000) const;

    // Answers written so far (delayed ones once their delay is over; never the
    // unanswered ones), counted like requests() since the last clearRequests().
    int replyCount() const { return replies_; }
    // Waits, turning the event loop, until at least `count` answers have been written:
    // for tests that check what the client did after an answer, instead of sleeping.
    bool waitForReplies(int count, int timeoutMs = 10000) const;

    // Answers scripted for requests that arrived and not written yet (a never-answered
    // request owes none): 0 once the backend has said everything it is going to say.
    int owedReplies() const { return owed_; }

    // Held answers (Reply::held) not let go yet; they count as owed.
    int heldReplies() const { return int(held_.size()); }
    // Lets the oldest held answer go; false when none is held. A connection the client has
    // closed meanwhile gets nothing, and the answer is owed no more.
    bool releaseReply();

    // TCP connections accepted so far (after the TLS handshake in the TLS modes).
    int connectionCount() const { return connections_; }

    // The TLS modes: the protocol each accepted connection agreed to in the handshake, in
    // order ("h2", "http/1.1", or empty when the client offered none, as Qt does for
    // HTTP/1.1 alone).
    const QList<QByteArray>& negotiatedProtocols() const { return negotiated_; }

    // The certificate that Tls mode serves (made once per run, trusted once made).
    static QSslCertificate trustedCertificate();

  Q_SIGNALS:
    void requestReceived();
    // An answer has been handed to the socket; `requestIndex` is the position its
    // request had in requests() when it arrived.
    void replied(int requestIndex);

  private:
    void accept();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Request& request, int index);
    static void misbehave(QTcpSocket* socket, const Reply& reply);

    Transport transport_;
    QTcpServer* server_;
    std::map<std::pair<QByteArray, QByteArray>, Reply> script_;
    std::map<QTcpSocket*, devbackend::HttpRequestParser> parsers_;
    QList<Request> requests_;
    int replies_ = 0;
    int owed_ = 0;
    int connections_ = 0;
    QList<QByteArray> negotiated_;
    struct HeldReply {
        QPointer<QTcpSocket> socket;
        std::function<void()> send;
    };
    QList<HeldReply> held_;
};

// A loopback port with nobody listening, for clients whose connection is refused.
quint16 closedPort();

} // namespace tavrin::test
