#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <variant>

namespace devbackend {

struct HttpRequest {
    QByteArray method;
    QByteArray target;                            // as sent, query string included
    QByteArray path;                              // the target without its query string
    QByteArray version;                           // "HTTP/1.0" or "HTTP/1.1"
    QList<QPair<QByteArray, QByteArray>> headers; // names lower-cased, in arrival order
    QByteArray body;
    QString peer; // the client's address, set by the server

    // The first value of a header; a null array when absent.
    QByteArray header(const QByteArray& lowerName) const;
    // HTTP/1.1 stays open unless told to close; HTTP/1.0 closes unless told to stay.
    bool keepAlive() const;
};

// Why the bytes on a connection cannot be read as a request. The connection cannot be
// trusted after this: the caller answers with `status` (or not at all) and closes.
struct HttpParseError {
    int status = 400; // 400 malformed, 411 chunked, 413 body too large, 431 headers too large
    QByteArray message;
    // What the request line said, when it could be read; "BAD" and "-" otherwise.
    QByteArray method = "BAD";
    QByteArray path = "-";
    // For 413: body bytes the client has announced but not yet sent.
    qint64 unsentBodyBytes = 0;
};

// Reads HTTP/1.1 requests out of a connection's byte stream: feed it bytes as they
// arrive and take complete requests out one by one, so pipelined requests come out in
// order. Bodies by Content-Length only. Shared by the reference backend and the tests'
// scripted backend, so both read the wire the same way.
class HttpRequestParser {
  public:
    struct Limits {
        qsizetype maxHeaderBytes = 16 * 1024;
        qsizetype maxBodyBytes = 64 * 1024;
    };

    // Nothing yet (more bytes needed), a complete request, or a fault.
    using Result = std::variant<std::monostate, HttpRequest, HttpParseError>;

    explicit HttpRequestParser(Limits limits) : limits_(limits) {}
    HttpRequestParser() : HttpRequestParser(Limits{}) {}

    void feed(const QByteArray& bytes);
    // The next request at the front of the stream. After a fault the parser is spent:
    // it drops what it holds and only ever answers "nothing" again.
    Result next();

    // Bytes received and not yet handed out as a request.
    qsizetype bufferedBytes() const { return buffer_.size(); }
    // Whether a request has begun to arrive and is not complete yet.
    bool midRequest() const { return !failed_ && (pending_ || !buffer_.isEmpty()); }
    const Limits& limits() const { return limits_; }

  private:
    Result fail(HttpParseError error);

    Limits limits_;
    QByteArray buffer_;
    // A request whose head has been read and whose body is still arriving.
    std::optional<HttpRequest> pending_;
    qsizetype pendingBodyBytes_ = 0;
    bool failed_ = false;
};

} // namespace devbackend
