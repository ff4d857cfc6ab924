// The reference backend's HTTP layer seen from a raw socket: keep-alive, pipelining,
// size caps, malformed requests, which requests reach the API at all (Host, Origin,
// Content-Type), and what the request log holds.
#include "devbackend_fixture.h"

#include <QTcpSocket>

using namespace devbackend_test;

namespace {

// Held at file level because a Qt message handler is a plain function pointer and has no object to
// keep state in. The log test clears the list before it starts capturing.
QStringList g_logLines;
QtMessageHandler g_previousHandler = nullptr;

// Keeps a copy of the request-log messages and passes everything on, so test output still appears.
// The category is compared as text because it arrives as a C string, which may be null.
void captureRequestLog(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && QByteArray(context.category) == "tavrin.devbackend.requests") {
        g_logLines.append(message);
    }
    g_previousHandler(type, context, message);
}

} // namespace

// Sends hand-written bytes over TCP, so a test can send requests that a proper HTTP client would
// not build. init() starts a backend, connectRaw() opens a client socket to it, the test writes,
// and readAnswers() splits the returned bytes into answers. Client and server share one thread, so
// the server makes progress only while a signal spy spins the event loop.
class DevBackendHttpTest : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<Backend> backend_;

    // Returns null if the connection is not up within 10 seconds; callers check for that before
    // writing.
    std::unique_ptr<QTcpSocket> connectRaw() {
        auto socket = std::make_unique<QTcpSocket>();
        // The server runs on this thread: wait by running the event loop, never by
        // blocking the socket.
        QSignalSpy connected(socket.get(), &QTcpSocket::connected);
        socket->connectToHost(QHostAddress::LocalHost, backend_->backend().port());
        if (!connected.wait(10000)) {
            return nullptr;
        }
        return socket;
    }

    // Reads until `count` complete answers (status line, headers, Content-Length body)
    // have arrived or the peer closes; returns their status codes (and their bodies).
    static QList<int> readAnswers(QTcpSocket& socket, int count, bool* closed = nullptr,
                                  QList<QByteArray>* bodies = nullptr) {
        // Bytes left over after the last counted answer are lost with this local buffer. Answers
        // to pipelined requests must therefore be read in one call with the full count.
        QByteArray buffer;
        QList<int> statuses;
        // Created before the loop so that a close arriving in the middle of reading is still
        // counted for `closed` below.
        QSignalSpy disconnected(&socket, &QTcpSocket::disconnected);
        while (statuses.size() < count) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end >= 0) {
                const QByteArray head = buffer.left(end);
                // Header names are case-insensitive. Lowercasing keeps the length, so the offset
                // found here is also valid in head.
                const qsizetype lengthAt = head.toLower().indexOf("content-length:");
                // 15 is the length of "content-length:". With the header at offset 20, the number
                // is read from offset 35 up to the next '\r'. If it is the last header there is no
                // '\r' left, the count turns negative and mid() takes the rest of head. Without
                // the header the body counts as empty.
                const qsizetype length =
                    lengthAt < 0
                        ? 0
                        : head.mid(lengthAt + 15, head.indexOf('\r', lengthAt) - lengthAt - 15)
                              .trimmed()
                              .toLongLong();
                // The 4 is the blank line's "\r\n\r\n". While part of the body is still on its
                // way, control falls through to read more and the head is parsed again.
                if (buffer.size() >= end + 4 + length) {
                    // "HTTP/1.1 " is nine characters, so in "HTTP/1.1 404 ..." the three from
                    // offset 9 are 404.
                    statuses.append(head.mid(9, 3).toInt());
                    if (bodies) {
                        bodies->append(buffer.mid(end + 4, length));
                    }
                    // The next answer now starts at offset 0. The buffer is searched again before
                    // any waiting, because several answers can arrive in one read and no further
                    // readyRead would announce them.
                    buffer.remove(0, end + 4 + length);
                    continue;
                }
            }
            // A closed connection ends the loop only once its received bytes are used up, since a
            // refusal is sent just before the close.
            if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0) {
                break;
            }
            // Waits only when nothing is pending: readyRead for bytes already received may have
            // fired earlier and would not come again.
            if (socket.bytesAvailable() == 0) {
                QSignalSpy readyRead(&socket, &QTcpSocket::readyRead);
                // Silence for 10 seconds gives a shorter list, which fails the caller's comparison
                // instead of hanging the test.
                if (!readyRead.wait(10000)) {
                    break;
                }
            }
            buffer += socket.readAll();
        }
        // The close may come after the last answer, so it gets up to 5 more seconds. Callers that
        // pass no `closed` skip this wait.
        if (closed) {
            *closed = socket.state() == QAbstractSocket::UnconnectedState ||
                      disconnected.count() > 0 || disconnected.wait(5000);
        }
        return statuses;
    }

  private Q_SLOTS:
    // Qt Test runs this before each data row too, so no row sees connections or data left by
    // another.
    void init() {
        backend_ = std::make_unique<Backend>();
        QVERIFY2(backend_->started(), qPrintable(backend_->error()));
    }
    void cleanup() { backend_.reset(); }

    // The three expected statuses all differ, so the comparison also proves the order of the
    // answers.
    void keepAliveAndPipelining() {
        auto socket = connectRaw();
        QVERIFY(socket);
        // Three requests in one write: each is answered, in order, on the same connection.
        socket->write("GET /events/organization/1001 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                      "POST /auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                      "application/json\r\nContent-Length: 2\r\n\r\n{}"
                      "GET /nowhere HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        bool closed = false;
        QCOMPARE(readAnswers(*socket, 3), (QList<int>{401, 400, 404}));
        // Neither the 401, the 400 nor the 404 may end the connection; the next write relies on
        // it.
        QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
        socket->write("GET /nowhere HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QCOMPARE(readAnswers(*socket, 1, &closed), QList<int>{404});
        QVERIFY(closed);
    }

    // Requests the server will not read end with an answer and a closed connection.
    void refusedRequests_data() {
        // None of these requests has a usable Host header, which alone would give 400. The 411,
        // 413 and 431 rows therefore also show that those limits are checked before Host.
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::newRow("malformed request line") << QByteArray("HELLO\r\n\r\n") << 400;
        QTest::newRow("not HTTP/1") << QByteArray("GET / HTTP/2.0\r\n\r\n") << 400;
        QTest::newRow("header without colon")
            << QByteArray("GET / HTTP/1.1\r\nHost x\r\n\r\n") << 400;
        QTest::newRow("chunked body")
            << QByteArray("POST /auth/login HTTP/1.1\r\nTransfer-Encoding: "
                          "chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n")
            << 411;
        // The two lengths disagree on where the request ends: with 2 the body is {} and a GET
        // follows, with 29 the GET's bytes belong to the body.
        QTest::newRow("two different lengths")
            << QByteArray("POST /auth/login HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: "
                          "29\r\n\r\n{}GET /nowhere HTTP/1.1\r\n\r\n")
            << 400;
        // General number parsers often accept a leading plus; a Content-Length may hold digits
        // only.
        QTest::newRow("length with a plus")
            << QByteArray("POST /auth/login HTTP/1.1\r\nContent-Length: +2\r\n\r\n{}") << 400;
        QTest::newRow("negative length")
            << QByteArray("POST /auth/login HTTP/1.1\r\nContent-Length: -5\r\n\r\n") << 400;
        // 64 KiB is 65536 bytes, so 65537 is the smallest size over the cap.
        QTest::newRow("announced body over 64 KiB")
            << (QByteArray("POST /auth/login HTTP/1.1\r\nContent-Length: 65537\r\n\r\n") +
                QByteArray(65537, '{'))
            << 413;
        // No body byte is sent, so the answer has to come from the header alone. The number also
        // does not fit in 32 bits.
        QTest::newRow("huge announced body")
            << QByteArray("POST /auth/login HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n")
            << 413;
        // 17 * 1024 is 17408 bytes, over the cap of 16384. No blank line follows, so the refusal
        // cannot wait for the headers to end.
        QTest::newRow("headers over 16 KiB")
            << (QByteArray("GET / HTTP/1.1\r\nX-Filler: ") + QByteArray(17 * 1024, 'a')) << 431;
    }
    void refusedRequests() {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        auto socket = connectRaw();
        QVERIFY(socket);
        socket->write(request);
        bool closed = false;
        QCOMPARE(readAnswers(*socket, 1, &closed), QList<int>{status});
        QVERIFY(closed);
    }

    // Only requests meant for this backend reach the API, which answers these GETs 401 (no
    // token) and these sign-ins 400 (an empty body). A page whose domain now points here
    // (DNS rebinding) sends its own name as Host: 421; a browser marks what a page sends with
    // Origin: 403; a page may post text or forms without asking, JSON only after a CORS check
    // nobody answers here: 415. Every answer is the API's problem body.
    void requestScreen_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        // Adds no Host of its own, so rows can leave it out, repeat it or break it. A 401 means
        // the request passed the screen, 421 a well-formed Host that is not served, 400 a Host
        // that is missing, repeated or malformed.
        const auto get = [](const QByteArray& headers) {
            return "GET /events/organization/1001 HTTP/1.1\r\n" + headers + "\r\n";
        };
        // Host is fixed to an accepted value, so the outcome depends on the row's Origin and
        // Content-Type.
        const auto post = [](const QByteArray& headers) {
            return "POST /auth/login HTTP/1.1\r\nHost: 127.0.0.1:8787\r\n" + headers +
                   "Content-Length: 2\r\n\r\n{}";
        };
        QTest::newRow("terminal's Host") << get("Host: 127.0.0.1:8787\r\n") << 401;
        QTest::newRow("localhost") << get("Host: localhost\r\n") << 401;
        QTest::newRow("localhost in capitals") << get("Host: LocalHost:8787\r\n") << 401;
        QTest::newRow("another loopback address") << get("Host: 127.3.2.1:80\r\n") << 401;
        QTest::newRow("IPv6 loopback") << get("Host: [::1]:8787\r\n") << 401;
        QTest::newRow("IPv6 loopback, no port") << get("Host: [::1]\r\n") << 401;
        QTest::newRow("rebound domain") << get("Host: attacker.example:8787\r\n") << 421;
        QTest::newRow("rebound domain, no port") << get("Host: attacker.example\r\n") << 421;
        // Fails if the host is matched by its beginning instead of as a whole.
        QTest::newRow("loopback address as a label")
            << get("Host: 127.0.0.1.attacker.example\r\n") << 421;
        QTest::newRow("localhost as a label")
            << get("Host: localhost.attacker.example:8787\r\n") << 421;
        QTest::newRow("LAN address") << get("Host: 192.168.1.20:8787\r\n") << 421;
        QTest::newRow("other IPv6 address") << get("Host: [2001:db8::1]:8787\r\n") << 421;
        QTest::newRow("no Host") << get("") << 400;
        // Refused although the first Host alone would pass: picking one of two would be a guess.
        QTest::newRow("two Hosts") << get("Host: 127.0.0.1\r\nHost: attacker.example\r\n") << 400;
        QTest::newRow("empty Host") << get("Host: \r\n") << 400;
        // Without brackets the colons of the address cannot be told from the one before a port.
        QTest::newRow("IPv6 without brackets") << get("Host: ::1\r\n") << 400;
        QTest::newRow("unclosed bracket") << get("Host: [::1:8787\r\n") << 400;
        QTest::newRow("port out of range") << get("Host: localhost:70000\r\n") << 400;
        QTest::newRow("port not a number") << get("Host: localhost:http\r\n") << 400;
        QTest::newRow("user info") << get("Host: user@localhost\r\n") << 400;
        // Counts as a malformed address (400), not as some foreign name (421).
        QTest::newRow("address part over 255") << get("Host: 127.0.0.256\r\n") << 400;
        QTest::newRow("page's Origin")
            << get("Host: 127.0.0.1:8787\r\nOrigin: http://attacker.example\r\n") << 403;
        // Even an Origin equal to the Host is refused; its presence decides, not its value.
        QTest::newRow("backend's own Origin")
            << get("Host: 127.0.0.1:8787\r\nOrigin: http://127.0.0.1:8787\r\n") << 403;
        QTest::newRow("null Origin") << get("Host: localhost\r\nOrigin: null\r\n") << 403;
        // Both headers are wrong here, and 421 instead of 403 fixes the order: Host first.
        QTest::newRow("foreign Host before Origin")
            << get("Host: attacker.example\r\nOrigin: http://attacker.example\r\n") << 421;
        QTest::newRow("Origin on a sign-in")
            << post("Content-Type: application/json\r\nOrigin: http://attacker.example\r\n") << 403;
        QTest::newRow("JSON") << post("Content-Type: application/json\r\n") << 400;
        QTest::newRow("JSON with a charset")
            << post("Content-Type: application/json; charset=utf-8\r\n") << 400;
        // The media type is compared without regard to case, and the space before the semicolon is
        // ignored.
        QTest::newRow("JSON in capitals, spaced")
            << post("Content-Type: Application/JSON ;charset=UTF-8\r\n") << 400;
        QTest::newRow("no Content-Type") << post("") << 415;
        QTest::newRow("plain text") << post("Content-Type: text/plain\r\n") << 415;
        QTest::newRow("form") << post("Content-Type: application/x-www-form-urlencoded\r\n") << 415;
        QTest::newRow("multipart")
            << post("Content-Type: multipart/form-data; boundary=x\r\n") << 415;
        // Together with the next row this rules out matching by prefix or by substring.
        QTest::newRow("JSON lookalike") << post("Content-Type: application/jsonp\r\n") << 415;
        QTest::newRow("JSON in a parameter")
            << post("Content-Type: text/plain; type=application/json\r\n") << 415;
        QTest::newRow("two Content-Types")
            << post("Content-Type: application/json\r\nContent-Type: text/plain\r\n") << 415;
    }
    void requestScreen() {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        auto socket = connectRaw();
        QVERIFY(socket);
        socket->write(request);
        QList<QByteArray> bodies;
        QCOMPARE(readAnswers(*socket, 1, nullptr, &bodies), QList<int>{status});
        // With exceptions turned off, text that is not JSON gives a discarded value. is_object()
        // is then false, and the check below fails showing the body instead of throwing.
        const json body = json::parse(bodies.value(0).toStdString(), nullptr, false);
        // The object must hold "error" and nothing else. A missing key yields the null default,
        // which is no string; value() would throw on a non-object, so is_object() has to come
        // first.
        QVERIFY2(body.is_object() && body.size() == 1 && body.value("error", json()).is_string(),
                 bodies.value(0).constData());
    }

    // The name the backend was told to listen on is served as well, in any case.
    void listenNameIsServed_data() {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<int>("status");
        QTest::newRow("the name") << QByteArray("till-server.test:8787") << 401;
        QTest::newRow("in capitals") << QByteArray("TILL-SERVER.Test") << 401;
        QTest::newRow("loopback still") << QByteArray("127.0.0.1:8787") << 401;
        // Begins with the served name but goes on after it, so it must not match.
        QTest::newRow("another name") << QByteArray("till-server.test.example") << 421;
    }
    void listenNameIsServed() {
        QFETCH(QByteArray, host);
        QFETCH(int, status);
        // Replaces the backend init() started, whose settings lack the name; hence started() is
        // checked again.
        backend_ = std::make_unique<Backend>(
            QString(), false, [](auto& c) { c.listenName = QStringLiteral("till-server.test"); });
        QVERIFY2(backend_->started(), qPrintable(backend_->error()));
        auto socket = connectRaw();
        QVERIFY(socket);
        socket->write("GET /events/organization/1001 HTTP/1.1\r\nHost: " + host + "\r\n\r\n");
        QCOMPARE(readAnswers(*socket, 1), QList<int>{status});
    }

    // One line per request with method, path, status and time; never a secret.
    void requestLogHoldsNoSecrets() {
        // The list outlives a single test function, and the count of three below needs it empty.
        g_logLines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("tavrin.devbackend.requests.info=true"));
        g_previousHandler = qInstallMessageHandler(captureRequestLog);
        // Fetching the token is itself a sign-in and gives the first log line; the wrong password
        // and the load give the other two.
        const QByteArray token = backend_->token(QStringLiteral("staff@example.com"));
        const Reply wrong = backend_->signIn(QStringLiteral("staff@example.com"),
                                             QStringLiteral("not-the-password"));
        const Reply loaded = backend_->post(QStringLiteral("/loyalty-client/load"),
                                            loadBody("4000123412340001"), token);
        // Restored before the first check, because a failing QVERIFY returns at once and would
        // leave the capture installed.
        qInstallMessageHandler(g_previousHandler);
        QVERIFY(!token.isEmpty());
        QCOMPARE(wrong.status, 401);
        QCOMPARE(loaded.status, 201);

        QCOMPARE(g_logLines.size(), 3);
        // Anchored at both ends, so anything extra on the line fails. "POST /auth/login 200 12.34
        // ms" matches.
        const QRegularExpression line(QStringLiteral(R"(^(GET|POST) /\S* \d{3} \d+\.\d\d ms$)"));
        for (const QString& l : std::as_const(g_logLines)) {
            QVERIFY2(line.match(l).hasMatch(), qPrintable(l));
            QVERIFY(!l.contains(QLatin1String(kPassword)));
            QVERIFY(!l.contains(QLatin1String("not-the-password")));
            // Looking for the first 20 characters also catches a token that was logged shortened.
            QVERIFY(!l.contains(QString::fromLatin1(token.left(20))));
            QVERIFY(!l.contains(QLatin1String("4000123412340001")));
        }
        QVERIFY(g_logLines[0].startsWith(QLatin1String("POST /auth/login 200 ")));
        QVERIFY(g_logLines[1].startsWith(QLatin1String("POST /auth/login 401 ")));
        QVERIFY(g_logLines[2].startsWith(QLatin1String("POST /loyalty-client/load 201 ")));
    }

    // Changes one setting at a time and restores it before the next attempt, so each refusal has a
    // single cause.
    void startRefusesUnsafeSettings() {
        QTemporaryDir dir;
        devbackend::DevBackend::Config config;
        config.dbPath = dir.filePath(QStringLiteral("x.sqlite"));
        // Port 0 lets the system pick a free one, so this does not clash with the backend from
        // init().
        config.port = 0;
        config.demoPassword = kPassword;
        config.passwordIterations = 1000;
        config.address = QHostAddress(QStringLiteral("0.0.0.0"));
        QString error;
        QVERIFY(!devbackend::DevBackend(config).start(&error));
        QVERIFY(error.contains(QLatin1String("loopback")));
        config.address = QHostAddress::LocalHost;
        config.demoPassword.clear();
        QVERIFY(!devbackend::DevBackend(config).start(&error));
        // The database holds password hashes and the token key: owner only.
        config.demoPassword = kPassword;
        // With both settings good the same configuration starts. The temporary backend is gone
        // after this line, but its database stays in the temporary directory for the check below.
        QVERIFY(devbackend::DevBackend(config).start(&error));
        // The mask keeps just the read bits of group and others; the result must be empty.
        QCOMPARE(QFile::permissions(config.dbPath) & (QFile::ReadGroup | QFile::ReadOther),
                 QFileDevice::Permissions());
    }
};

QTEST_MAIN(DevBackendHttpTest)
#include "test_devbackend_http.moc"
