// The reference backend's HTTP layer seen from a raw socket: keep-alive, pipelining,
// size caps, malformed requests, and what the request log holds.
#include "devbackend_fixture.h"

#include <QTcpSocket>

using namespace devbackend_test;

namespace {

QStringList g_logLines;
QtMessageHandler g_previousHandler = nullptr;

void captureRequestLog(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && QByteArray(context.category) == "tavrin.devbackend.requests") {
        g_logLines.append(message);
    }
    g_previousHandler(type, context, message);
}

} // namespace

class DevBackendHttpTest : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<Backend> backend_;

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
    // have arrived or the peer closes; returns their status codes.
    static QList<int> readAnswers(QTcpSocket& socket, int count, bool* closed = nullptr) {
        QByteArray buffer;
        QList<int> statuses;
        QSignalSpy disconnected(&socket, &QTcpSocket::disconnected);
        while (statuses.size() < count) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end >= 0) {
                const QByteArray head = buffer.left(end);
                const qsizetype lengthAt = head.toLower().indexOf("content-length:");
                const qsizetype length =
                    lengthAt < 0
                        ? 0
                        : head.mid(lengthAt + 15, head.indexOf('\r', lengthAt) - lengthAt - 15)
                              .trimmed()
                              .toLongLong();
                if (buffer.size() >= end + 4 + length) {
                    statuses.append(head.mid(9, 3).toInt());
                    buffer.remove(0, end + 4 + length);
                    continue;
                }
            }
            if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0) {
                break;
            }
            if (socket.bytesAvailable() == 0) {
                QSignalSpy readyRead(&socket, &QTcpSocket::readyRead);
                if (!readyRead.wait(10000)) {
                    break;
                }
            }
            buffer += socket.readAll();
        }
        if (closed) {
            *closed = socket.state() == QAbstractSocket::UnconnectedState ||
                      disconnected.count() > 0 || disconnected.wait(5000);
        }
        return statuses;
    }

  private Q_SLOTS:
    void init() {
        backend_ = std::make_unique<Backend>();
        QVERIFY2(backend_->started(), qPrintable(backend_->error()));
    }
    void cleanup() { backend_.reset(); }

    void keepAliveAndPipelining() {
        auto socket = connectRaw();
        QVERIFY(socket);
        // Three requests in one write: each is answered, in order, on the same connection.
        socket->write("GET /events/organization/1001 HTTP/1.1\r\nHost: x\r\n\r\n"
                      "POST /auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}"
                      "GET /nowhere HTTP/1.1\r\nHost: x\r\n\r\n");
        bool closed = false;
        QCOMPARE(readAnswers(*socket, 3), (QList<int>{401, 400, 404}));
        QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
        socket->write("GET /nowhere HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        QCOMPARE(readAnswers(*socket, 1, &closed), QList<int>{404});
        QVERIFY(closed);
    }

    // Requests the server will not read end with an answer and a closed connection.
    void refusedRequests_data() {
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
        QTest::newRow("two different lengths")
            << QByteArray("POST /auth/login HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: "
                          "29\r\n\r\n{}GET /nowhere HTTP/1.1\r\n\r\n")
            << 400;
        QTest::newRow("length with a plus")
            << QByteArray("POST /auth/login HTTP/1.1\r\nContent-Length: +2\r\n\r\n{}") << 400;
        QTest::newRow("negative length")
            << QByteArray("POST /auth/login HTTP/1.1\r\nContent-Length: -5\r\n\r\n") << 400;
        QTest::newRow("announced body over 64 KiB")
            << (QByteArray("POST /auth/login HTTP/1.1\r\nContent-Length: 65537\r\n\r\n") +
                QByteArray(65537, '{'))
            << 413;
        QTest::newRow("huge announced body")
            << QByteArray("POST /auth/login HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n")
            << 413;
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

    // One line per request with method, path, status and time; never a secret.
    void requestLogHoldsNoSecrets() {
        g_logLines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("tavrin.devbackend.requests.info=true"));
        g_previousHandler = qInstallMessageHandler(captureRequestLog);
        const QByteArray token = backend_->token(QStringLiteral("staff@example.com"));
        const Reply wrong = backend_->signIn(QStringLiteral("staff@example.com"),
                                             QStringLiteral("not-the-password"));
        const Reply loaded = backend_->post(QStringLiteral("/loyalty-client/load"),
                                            loadBody("4000123412340001"), token);
        qInstallMessageHandler(g_previousHandler);
        QVERIFY(!token.isEmpty());
        QCOMPARE(wrong.status, 401);
        QCOMPARE(loaded.status, 201);

        QCOMPARE(g_logLines.size(), 3);
        const QRegularExpression line(QStringLiteral(R"(^(GET|POST) /\S* \d{3} \d+\.\d\d ms$)"));
        for (const QString& l : std::as_const(g_logLines)) {
            QVERIFY2(line.match(l).hasMatch(), qPrintable(l));
            QVERIFY(!l.contains(QLatin1String(kPassword)));
            QVERIFY(!l.contains(QLatin1String("not-the-password")));
            QVERIFY(!l.contains(QString::fromLatin1(token.left(20))));
            QVERIFY(!l.contains(QLatin1String("4000123412340001")));
        }
        QVERIFY(g_logLines[0].startsWith(QLatin1String("POST /auth/login 200 ")));
        QVERIFY(g_logLines[1].startsWith(QLatin1String("POST /auth/login 401 ")));
        QVERIFY(g_logLines[2].startsWith(QLatin1String("POST /loyalty-client/load 201 ")));
    }

    void startRefusesUnsafeSettings() {
        QTemporaryDir dir;
        devbackend::DevBackend::Config config;
        config.dbPath = dir.filePath(QStringLiteral("x.sqlite"));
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
        QVERIFY(devbackend::DevBackend(config).start(&error));
        QCOMPARE(QFile::permissions(config.dbPath) & (QFile::ReadGroup | QFile::ReadOther),
                 QFileDevice::Permissions());
    }
};

QTEST_MAIN(DevBackendHttpTest)
#include "test_devbackend_http.moc"
