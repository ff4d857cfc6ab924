/*
 * A scripted HTTP/1.1 server on the loopback address, plain or over TLS, driven by the test's own
 * event loop. Bytes from each socket go through that socket's parser; every complete request is
 * recorded and then answered from the script by method and path. An answer may be delayed, split,
 * held until releaseReply, or handed to misbehave, which breaks it in a chosen way. Tests follow
 * progress through the request and reply counts, so scripts must be set before the client asks.
 */
#include "support/fake_backend.h"
#include "support/test_certificate.h"
#include "support/wait_until.h"

#include "http_reason_phrase.h"

#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

#include <sys/socket.h>

namespace tavrin::test {

namespace {

using Identity = TestCertificate;

// A fresh self-signed certificate for 127.0.0.1, valid for two days.
Identity makeIdentity() {
    QString why;
    std::optional<Identity> made = makeTestCertificate(QStringLiteral("127.0.0.1"), false,
                                                       {QStringLiteral("DNS:localhost")}, &why);
    if (!made)
        throw std::runtime_error("openssl could not make the test certificate: " +
                                 why.toStdString());
    return *std::move(made);
}

// The first call also adds the certificate to the process-wide default SSL configuration, so it
// has to come before a client copies that configuration. Later calls return the same pair.
const Identity& trustedIdentity() {
    static const Identity identity = [] {
        Identity made = makeIdentity();
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.addCaCertificate(made.certificate);
        QSslConfiguration::setDefaultConfiguration(config);
        return made;
    }();
    return identity;
}

// Made once like the other pair but never added to the default configuration, so a client that
// verifies its peer refuses it.
const Identity& untrustedIdentity() {
    static const Identity identity = makeIdentity();
    return identity;
}

// Wider than the reference backend's caps: tests send what they like, the client's own
// limits are what they check.
constexpr devbackend::HttpRequestParser::Limits kLimits{64 * 1024, 256 * 1024 * 1024};

} // namespace

// The first matching header wins. Absent and empty headers both give an empty result; hasHeader
// tells them apart.
QByteArray FakeBackend::Request::header(const QByteArray& name) const {
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
}

bool FakeBackend::Request::hasHeader(const QByteArray& name) const {
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

FakeBackend::FakeBackend(Transport transport, QObject* parent)
    : QObject(parent), transport_(transport) {
    if (transport == Transport::Plain) {
        server_ = new QTcpServer(this);
    } else {
        const Identity& identity =
            transport == Transport::Tls ? trustedIdentity() : untrustedIdentity();
        auto* tls = new QSslServer(this);
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(identity.certificate);
        config.setPrivateKey(identity.key);
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        config.setAllowedNextProtocols(
            {QSslConfiguration::ALPNProtocolHTTP2, QSslConfiguration::NextProtocolHttp1_1});
        tls->setSslConfiguration(config);
        server_ = tls;
    }
    // A TLS server announces a connection only once its handshake is over.
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, &FakeBackend::accept);
    // Port 0 lets the system pick a free port, so several backends can run side by side.
    if (!server_->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the fake backend cannot listen: " +
                                 server_->errorString().toStdString());
}

FakeBackend::~FakeBackend() {
    server_->close();
    for (auto& [socket, parser] : parsers_) {
        // abort() can emit disconnected at once, and its handler erases from parsers_, the map
        // this loop is walking. Disconnecting first prevents that.
        socket->disconnect(this);
        socket->abort();
    }
}

QString FakeBackend::baseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(transport_ == Transport::Plain ? QStringLiteral("http") : QStringLiteral("https"))
        .arg(port());
}

quint16 FakeBackend::port() const {
    return server_->serverPort();
}

void FakeBackend::on(const QByteArray& method, const QByteArray& path, Reply reply) {
    script_[{method, path}] = std::move(reply);
}

bool FakeBackend::waitForRequests(int count, int timeoutMs) const {
    return waitUntil([&] { return requests_.size() >= count; }, timeoutMs);
}

// Counts answers that answer() wrote to their end. Faulty and never-sent ones do not count, so
// waiting for them runs out.
bool FakeBackend::waitForReplies(int count, int timeoutMs) const {
    return waitUntil([&] { return replies_ >= count; }, timeoutMs);
}

// Releases the oldest held answer; its delay starts only now. If its connection is gone nothing is
// sent, and the debt is settled here because the send that would do so never runs. True then means
// only that an entry was taken.
bool FakeBackend::releaseReply() {
    if (held_.isEmpty()) return false;
    const HeldReply next = held_.takeFirst();
    if (next.socket)
        next.send();
    else
        --owed_;
    return true;
}

QSslCertificate FakeBackend::trustedCertificate() {
    return trustedIdentity().certificate;
}

void FakeBackend::accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        ++connections_;
        if (const auto* tls = qobject_cast<QSslSocket*>(socket))
            negotiated_.append(tls->sslConfiguration().nextNegotiatedProtocol());
        socket->setParent(this);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        parsers_.try_emplace(socket, kLimits);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            parsers_.erase(socket);
            socket->deleteLater();
        });
        // Bytes that arrived before readyRead was connected would not be announced again, so they
        // are read here.
        if (socket->bytesAvailable() > 0) readFrom(socket);
    }
}

void FakeBackend::readFrom(QTcpSocket* socket) {
    if (auto it = parsers_.find(socket); it != parsers_.end()) it->second.feed(socket->readAll());
    for (;;) {
        // Looked up each time: an answer that closes the connection may drop its parser.
        auto it = parsers_.find(socket);
        if (it == parsers_.end()) return;
        devbackend::HttpRequestParser::Result next = it->second.next();
        if (std::holds_alternative<devbackend::HttpParseError>(next)) {
            socket->abort();
            return;
        }
        auto* parsed = std::get_if<devbackend::HttpRequest>(&next);
        if (!parsed) return; // the rest is on its way
        Request request;
        request.method = std::move(parsed->method);
        request.path = std::move(parsed->target);
        for (auto& [name, value] : parsed->headers)
            request.headers.append({std::move(name), std::move(value)});
        request.body = std::move(parsed->body);
        // Recorded before answering, so the index passed on is the request's place in the list,
        // and the record keeps the query that answer() strips.
        requests_.append(request);
        answer(socket, request, int(requests_.size()) - 1);
        Q_EMIT requestReceived();
    }
}

void FakeBackend::answer(QTcpSocket* socket, const Request& request, int index) {
    QByteArray path = request.path;
    // A request for "/a?x=1" is looked up as "/a".
    if (const qsizetype q = path.indexOf('?'); q >= 0) path.truncate(q);
    Reply reply{404, {}};
    if (auto it = script_.find({request.method, path}); it != script_.end()) reply = it->second;
    if (reply.neverAnswer) return;
    if (reply.fault != Fault::None) {
        misbehave(socket, reply);
        return;
    }
    // Counted only past the two returns above, so silent and faulty answers are not owed.
    ++owed_;

    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' +
                       devbackend::reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty()) bytes += "Content-Type: " + reply.contentType + "\r\n";
    // Without a Content-Length, the end of the connection is what ends the body.
    if (reply.closeDelimited) {
        bytes += "Connection: close\r\n\r\n";
    } else {
        bytes += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        bytes += "Connection: keep-alive\r\n\r\n";
    }
    const int pieces = std::max(1, reply.pieces);
    // Rounded up so no byte is lost: 10 bytes in 3 pieces go out as 4, 4 and 2. With more pieces
    // than bytes, the last parts are empty.
    const qsizetype pieceSize = (reply.body.size() + pieces - 1) / pieces;
    QList<QByteArray> parts;
    for (int i = 0; i < pieces; ++i)
        parts.append(reply.body.mid(i * pieceSize, pieceSize));
    parts.first().prepend(bytes);

    const bool close = reply.closeDelimited;
    const int gapMs = reply.pieceGapMs;
    // Each part goes out on its own turn; the socket is the timers' context, so a connection
    // that goes away ends the answer.
    const auto sendFrom = [this, socket, parts, close, index, gapMs](const auto& self,
                                                                     int part) -> void {
        if (socket->write(parts[part]) < 0) {
            --owed_;
            return;
        }
        // On the wire before anyone is told: a test woken by replied() finds it sent.
        socket->flush();
        if (part + 1 < parts.size()) {
            // The timer holds its own copy of the lambda, parts included, so the rest of the
            // answer outlives this call.
            QTimer::singleShot(gapMs, socket, [self, part] { self(self, part + 1); });
            return;
        }
        if (close) socket->disconnectFromHost();
        ++replies_;
        --owed_;
        Q_EMIT replied(index);
    };
    const auto send = [sendFrom] { sendFrom(sendFrom, 0); };
    int delayMs = reply.delayMs;
    if (reply.delaySpreadMs > 0) {
        // The fixed seed repeats the same series of delays in each run, shared by all backends in
        // the process. A delay of 100 with a spread of 50 gives 100 to 150 ms.
        static QRandomGenerator spread(26);
        delayMs += int(spread.bounded(reply.delaySpreadMs + 1));
    }
    const auto go = [socket, send, delayMs] {
        if (delayMs <= 0)
            send();
        else
            QTimer::singleShot(delayMs, socket, send);
    };
    if (reply.held)
        held_.append({socket, go});
    else
        go();
}

void FakeBackend::misbehave(QTcpSocket* socket, const Reply& reply) {
    const QByteArray& body = reply.body;
    const QByteArray status = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' +
                              devbackend::reasonPhrase(reply.status) +
                              "\r\nContent-Type: " + reply.contentType + "\r\n";
    const QByteArray whole =
        status + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    // The timer is a child of the socket and ends with it; `at` lives in the lambda and moves on
    // by one piece per tick.
    const auto trickle = [socket](QByteArray bytes, qsizetype piece, int everyMs) {
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket,
                [socket, bytes, piece, timer, at = qsizetype(0)]() mutable {
                    socket->write(bytes.mid(at, piece));
                    at += piece;
                    if (at >= bytes.size()) timer->stop();
                });
        timer->start(everyMs);
    };
    switch (reply.fault) {
    case Fault::None:
        break;
    case Fault::CloseBeforeHeaders:
        socket->disconnectFromHost();
        break;
    case Fault::CloseInHeaders:
        // Eleven bytes of a 200 answer are "HTTP/1.1 20", a status line cut inside its number.
        socket->write(status.left(11));
        socket->disconnectFromHost();
        break;
    case Fault::ResetInBody: {
        socket->write(status + "Content-Length: 200\r\n\r\n" + body.left(20));
        socket->flush();
        // Linger 0: close() sends a reset instead of an orderly end.
        const linger reset{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        // The pause gives the client time to read the flushed start before the reset arrives.
        QTimer::singleShot(50, socket, [socket] { socket->abort(); });
        break;
    }
    case Fault::BodyShorterThanSaid:
        socket->write(status + "Content-Length: 200\r\n\r\n" + body.left(40));
        socket->disconnectFromHost();
        break;
    case Fault::LengthShorterThanBody:
        socket->write(status + "Content-Length: 20\r\n\r\n" + body);
        break;
    case Fault::TruncatedChunked:
        // The chunk announces the whole body in hexadecimal, "64" for 100 bytes, but at most 30
        // follow, and the closing chunk never comes.
        socket->write(status + "Transfer-Encoding: chunked\r\n\r\n" +
                      QByteArray::number(body.size(), 16) + "\r\n" + body.left(30));
        socket->disconnectFromHost();
        break;
    case Fault::StallInHeaders:
        socket->write(status.left(16));
        break; // and nothing more
    case Fault::TrickleHeaders:
        trickle(whole, 1, 50);
        break;
    case Fault::TrickleBody: {
        // The head goes out whole and at once, so only the body trickles.
        const qsizetype head = whole.size() - body.size();
        socket->write(whole.left(head));
        trickle(whole.mid(head), 1, std::max(1, reply.pieceGapMs));
        break;
    }
    case Fault::WholeAnswerInPieces:
        trickle(whole, 5, 5);
        break;
    }
}

// The temporary server closes on return, so connections to this port are refused for as long as
// nothing else takes it.
quint16 closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace tavrin::test
