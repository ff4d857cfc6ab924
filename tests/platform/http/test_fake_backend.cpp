// The tests' scripted backend itself, from a raw socket: what it records, when it says it
// has answered, and what it does with bytes it cannot read. Many tests rely on these.
#include "support/fake_backend.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

using tavrin::test::FakeBackend;

namespace {

std::unique_ptr<QTcpSocket> connectTo(const FakeBackend& backend) {
    auto socket = std::make_unique<QTcpSocket>();
    QSignalSpy connected(socket.get(), &QTcpSocket::connected);
    socket->connectToHost(QHostAddress::LocalHost, backend.port());
    // The backend runs on this thread: wait by turning the event loop.
    if (!connected.wait(10000)) return nullptr;
    return socket;
}

} // namespace

class FakeBackendTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void recordsRequestsAsSent() {
        FakeBackend backend;
        backend.onPost("/auth/login", 201, "{}");
        auto socket = connectTo(backend);
        QVERIFY(socket);
        const QByteArray body = "{\r\n\r\n}";
        socket->write("GET /events/organization/1?page=2 HTTP/1.1\r\nX-Probe: One\r\n\r\n"
                      "POST /auth/login HTTP/1.1\r\nContent-Length: 6\r\n\r\n" +
                      body);
        QVERIFY(backend.waitForRequests(2));
        QCOMPARE(backend.requestCount(), 2);
        const auto& get = backend.requests()[0];
        QCOMPARE(get.path, QByteArray("/events/organization/1?page=2"));
        QCOMPARE(get.header("x-probe"), QByteArray("One"));
        QCOMPARE(get.header("X-PROBE"), QByteArray("One"));
        QVERIFY(!get.hasHeader("Content-Length"));
        QCOMPARE(backend.requests()[1].body, body);
        QVERIFY(backend.waitForReplies(2));
        QCOMPARE(backend.connectionCount(), 1);
    }

    // replied() tells when an answer went out: after its delay, never for one withheld.
    void repliedFollowsTheAnswers() {
        FakeBackend backend;
        FakeBackend::Reply slow{200, "slow"};
        slow.delayMs = 200;
        backend.on("GET", "/slow", slow);
        FakeBackend::Reply never;
        never.neverAnswer = true;
        backend.on("GET", "/never", never);
        QSignalSpy replied(&backend, &FakeBackend::replied);
        auto socket = connectTo(backend);
        QVERIFY(socket);
        QElapsedTimer clock;
        clock.start();
        socket->write("GET /slow HTTP/1.1\r\n\r\n"
                      "GET /never HTTP/1.1\r\n\r\n"
                      "GET /unscripted HTTP/1.1\r\n\r\n");
        QVERIFY(backend.waitForRequests(3));
        QVERIFY(backend.waitForReplies(2));
        QVERIFY(clock.elapsed() >= 190);
        QCOMPARE(replied.size(), 2);
        QCOMPARE(replied[0].at(0).toInt(), 2); // the unscripted 404 is not delayed
        QCOMPARE(replied[1].at(0).toInt(), 0);
        QVERIFY(!backend.waitForReplies(3, 300));
        // Both answers are on the wire by the time replied() is emitted.
        QByteArray received;
        QVERIFY(QTest::qWaitFor(
            [&] {
                received += socket->readAll();
                return received.count("HTTP/1.1 ") == 2;
            },
            5000));
        QVERIFY(received.startsWith("HTTP/1.1 404 "));
        QVERIFY(received.endsWith("slow"));
    }

    // A held answer goes out only when the test lets it, oldest first; until then it is
    // owed, so nothing counts the backend as done.
    void heldAnswersWaitForTheTest() {
        FakeBackend backend;
        FakeBackend::Reply held{200, "held"};
        held.held = true;
        backend.on("GET", "/held", held);
        auto first = connectTo(backend);
        auto second = connectTo(backend);
        QVERIFY(first && second);
        first->write("GET /held HTTP/1.1\r\n\r\n");
        QVERIFY(backend.waitForRequests(1));
        second->write("GET /held HTTP/1.1\r\n\r\n");
        QVERIFY(backend.waitForRequests(2));
        QCOMPARE(backend.heldReplies(), 2);
        QCOMPARE(backend.owedReplies(), 2);
        QCOMPARE(backend.replyCount(), 0);

        QSignalSpy replied(&backend, &FakeBackend::replied);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(backend.releaseReply());
            QTRY_COMPARE(replied.size(), i + 1);
            QCOMPARE(replied.last().at(0).toInt(), i);
            QCOMPARE(backend.owedReplies(), 1 - i);
        }
        QVERIFY(!backend.releaseReply());
        for (QTcpSocket* socket : {first.get(), second.get()}) {
            QByteArray received;
            QVERIFY(QTest::qWaitFor([&] {
                received += socket->readAll();
                return received.endsWith("held");
            }));
        }
    }

    // Bytes that are not a request it can read drop the connection, unrecorded.
    void unreadableRequestDropsTheConnection_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no request line") << QByteArray("HELLO\r\n\r\n");
        QTest::newRow("head over 64 KiB")
            << QByteArray("GET / HTTP/1.1\r\nX: ") + QByteArray(65 * 1024, 'a');
    }
    void unreadableRequestDropsTheConnection() {
        QFETCH(QByteArray, bytes);
        FakeBackend backend;
        auto socket = connectTo(backend);
        QVERIFY(socket);
        QSignalSpy disconnected(socket.get(), &QTcpSocket::disconnected);
        socket->write(bytes);
        QVERIFY(disconnected.wait(10000));
        QCOMPARE(backend.requestCount(), 0);
        QCOMPARE(backend.replyCount(), 0);
    }
};

QTEST_GUILESS_MAIN(FakeBackendTest)
#include "test_fake_backend.moc"
