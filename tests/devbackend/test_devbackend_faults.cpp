// The reference backend under clients that try to wear it out: requests that trickle,
// more connections than it serves, a process out of descriptors, wrong sign-ins in bulk.
// Deadlines and caps are set small here; the defaults are seconds and hundreds.
#include "devbackend_fixture.h"
#include "support/wait_until.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

using namespace devbackend_test;

namespace {

using Adjust = Backend::Adjust;

// `from`: the client's own address (any address of 127.0.0.0/8 is this machine's), so that
// one test can be several clients.
std::unique_ptr<QTcpSocket> connectTo(quint16 port, const QHostAddress& from = {}) {
    auto socket = std::make_unique<QTcpSocket>();
    if (!from.isNull() && !socket->bind(from, 0)) {
        return nullptr;
    }
    // The server runs on this thread: wait by running the event loop.
    QSignalSpy connected(socket.get(), &QTcpSocket::connected);
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!connected.wait(10000)) {
        return nullptr;
    }
    return socket;
}

// The status of the first answer on the socket, 0 when none comes within `ms`; `body`
// gets what follows its head.
int readStatus(QTcpSocket& socket, int ms = 10000, QByteArray* body = nullptr) {
    QByteArray buffer;
    QElapsedTimer timer;
    timer.start();
    while (!buffer.contains("\r\n\r\n") && timer.elapsed() < ms) {
        if (socket.bytesAvailable() == 0) {
            QSignalSpy readyRead(&socket, &QTcpSocket::readyRead);
            if (socket.state() != QAbstractSocket::ConnectedState ||
                !readyRead.wait(int(ms - timer.elapsed()))) {
                buffer += socket.readAll();
                break;
            }
        }
        buffer += socket.readAll();
    }
    if (body) {
        *body = buffer.mid(buffer.indexOf("\r\n\r\n") + 4);
    }
    return buffer.startsWith("HTTP/1.1 ") ? buffer.mid(9, 3).toInt() : 0;
}

bool waitClosed(QTcpSocket& socket, int ms = 5000) {
    if (socket.state() == QAbstractSocket::UnconnectedState) {
        return true;
    }
    QSignalSpy disconnected(&socket, &QTcpSocket::disconnected);
    return disconnected.wait(ms) || socket.state() == QAbstractSocket::UnconnectedState;
}

QByteArray signInRequest(const QByteArray& email, const QByteArray& password) {
    const QByteArray body = R"({"email":")" + email + R"(","password":")" + password + R"("})";
    return "POST /auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
           "Content-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Set when the backend says it cannot accept connections, while noteAcceptRefusal is the
// message handler (it hands every message on to the one before it).
std::atomic<bool> acceptRefused{false};
QtMessageHandler previousHandler = nullptr;

void noteAcceptRefusal(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("devbackend: cannot accept connections")))
        acceptRefused = true;
    if (previousHandler) previousHandler(type, context, text);
}

qint64 processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

} // namespace

class DevBackendFaultsTest : public QObject {
    Q_OBJECT
  private:
    static std::unique_ptr<Backend> start(const Adjust& adjust) {
        auto backend = std::make_unique<Backend>(QString(), false, adjust);
        if (!backend->started()) {
            qWarning("%s", qPrintable(backend->error()));
            return nullptr;
        }
        return backend;
    }

  private Q_SLOTS:
    // One byte at a time keeps the silence short but the request never ends: the deadline
    // runs from its first byte, whether the head or the body is what trickles.
    void tricklingRequestGets408_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("head") << QByteArray(
            "GET /events/organization/1001 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            "X-Filler: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
        QTest::newRow("body") << QByteArray(
            "POST /auth/login HTTP/1.1\r\nContent-Length: 60\r\n\r\n"
            "{\"email\":\"staff@example.com\",\"password\":\"xx");
    }
    void tricklingRequestGets408() {
        QFETCH(QByteArray, request);
        const auto backend = start([](auto& c) {
            c.http.requestDeadlineMs = 200;
            c.http.idleTimeoutMs = 300;
        });
        QVERIFY(backend);
        const auto socket = connectTo(backend->backend().port());
        QVERIFY(socket);
        QElapsedTimer timer;
        timer.start();
        // A whole head goes at once, so that the body is what trickles; else the deadline
        // would end the request long before its body.
        const qsizetype head = request.lastIndexOf("\r\n\r\n");
        qsizetype sent = head < 0 ? 0 : head + 4;
        socket->write(request.left(sent));
        while (socket->state() == QAbstractSocket::ConnectedState && sent < request.size() &&
               timer.elapsed() < 5000) {
            socket->write(request.mid(sent++, 1));
            QTest::qWait(50); // fixed: the trickle's pace, well inside the idle timeout
            if (socket->bytesAvailable() > 0) {
                break;
            }
        }
        QCOMPARE(readStatus(*socket), 408);
        QVERIFY(waitClosed(*socket));
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    }

    // A whole request within the deadline is served, and the next one has its own.
    void requestsWithinTheDeadlineAreServed() {
        const auto backend = start([](auto& c) { c.http.requestDeadlineMs = 300; });
        QVERIFY(backend);
        const auto socket = connectTo(backend->backend().port());
        QVERIFY(socket);
        for (int i = 0; i < 3; ++i) {
            socket->write("GET /nowhere HTTP/1.1\r\n");
            QTest::qWait(150); // fixed: inside one deadline, past it over three: each has its own
            socket->write("Host: 127.0.0.1\r\n\r\n");
            QCOMPARE(readStatus(*socket), 404);
        }
    }

    void connectionsBeyondTheCapGet503() {
        const auto backend = start([](auto& c) { c.http.maxConnections = 3; });
        QVERIFY(backend);
        const quint16 port = backend->backend().port();
        std::vector<std::unique_ptr<QTcpSocket>> held;
        for (int i = 0; i < 3; ++i) {
            held.push_back(connectTo(port));
            QVERIFY(held.back());
            // Answered, so surely accepted before the next one comes.
            held.back()->write("GET /nowhere HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            QCOMPARE(readStatus(*held.back()), 404);
        }
        auto extra = connectTo(port);
        QVERIFY(extra);
        QCOMPARE(readStatus(*extra), 503);
        QVERIFY(waitClosed(*extra));
        // A place freed is a place served.
        held.front()->disconnectFromHost();
        held.erase(held.begin());
        QTRY_COMPARE_WITH_TIMEOUT(
            [&] {
                auto next = connectTo(port);
                if (!next) {
                    return 0;
                }
                next->write("GET /nowhere HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
                return readStatus(*next);
            }(),
            404, 5000);
    }

    // One client address holding its share of places is told so; another address is still
    // served, and a place freed is that client's again.
    void connectionsFromOneClientAreCapped() {
        const auto backend = start([](auto& c) {
            c.http.maxConnections = 10;
            c.http.maxConnectionsPerClient = 3;
        });
        QVERIFY(backend);
        const quint16 port = backend->backend().port();
        const QHostAddress greedy(QStringLiteral("127.0.0.1"));
        const QHostAddress other(QStringLiteral("127.0.0.2"));
        std::vector<std::unique_ptr<QTcpSocket>> held;
        for (int i = 0; i < 3; ++i) {
            held.push_back(connectTo(port, greedy));
            QVERIFY(held.back());
            held.back()->write("GET /nowhere HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            QCOMPARE(readStatus(*held.back()), 404);
        }
        auto extra = connectTo(port, greedy);
        QVERIFY(extra);
        QByteArray body;
        QCOMPARE(readStatus(*extra, 10000, &body), 503);
        QCOMPARE(json::parse(body.toStdString(), nullptr, false).value("error", ""),
                 "too many connections from this address");
        QVERIFY(waitClosed(*extra));
        for (int i = 0; i < 2; ++i) {
            auto neighbour = connectTo(port, other);
            QVERIFY(neighbour);
            neighbour->write("GET /nowhere HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            QCOMPARE(readStatus(*neighbour), 404);
        }
        held.front()->disconnectFromHost();
        held.erase(held.begin());
        QTRY_COMPARE_WITH_TIMEOUT(
            [&] {
                auto next = connectTo(port, greedy);
                if (!next) {
                    return 0;
                }
                next->write("GET /nowhere HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
                return readStatus(*next);
            }(),
            404, 5000);
    }

    // Out of descriptors, the server neither spins nor gives up: it pauses accepting and
    // serves the waiting client once descriptors are free again.
    void outOfDescriptorsPausesAndRecovers() {
        const auto backend = start([](auto& c) { c.http.acceptPauseMs = 100; });
        QVERIFY(backend);
        rlimit original{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &original), 0);
        rlimit lowered = original;
        lowered.rlim_cur = std::min<rlim_t>(original.rlim_cur, 2048);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &lowered), 0);
        std::vector<int> fillers;
        const auto release = [&] {
            for (const int fd : fillers) {
                ::close(fd);
            }
            fillers.clear();
            setrlimit(RLIMIT_NOFILE, &original);
        };
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
            fillers.push_back(fd);
        }
        if (errno != EMFILE || fillers.empty()) {
            release();
            QFAIL("the descriptors could not be used up");
        }
        // The last free descriptor goes to the client: the server's accept then fails with
        // "too many open files".
        ::close(fillers.back());
        fillers.pop_back();
        QTcpSocket client;
        // The refused accepts have begun once the backend says so (once, the first time).
        acceptRefused = false;
        previousHandler = qInstallMessageHandler(noteAcceptRefusal);
        client.connectToHost(QHostAddress::LocalHost, backend->backend().port());
        const bool refusing = tavrin::test::waitUntil([] { return acceptRefused.load(); });
        qInstallMessageHandler(previousHandler);
        if (!refusing) {
            release();
            QFAIL("the backend never said it could not accept");
        }
        const qint64 cpuBefore = processCpuMs();
        QTest::qWait(1000); // fixed: the CPU spent over this second is what this checks
        const qint64 cpuSpent = processCpuMs() - cpuBefore;
        release();
        QVERIFY2(cpuSpent < 500, qPrintable(QStringLiteral("%1 ms of CPU").arg(cpuSpent)));
        QTRY_COMPARE_WITH_TIMEOUT(client.state(), QAbstractSocket::ConnectedState, 5000);
        client.write("GET /nowhere HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QCOMPARE(readStatus(client), 404);
    }

    // Wrong passwords lock the account out for a while, even for the right password; the
    // other accounts from the same place go on, and the lockout ends.
    void repeatedFailuresLockTheAccount() {
        const auto backend = start([](auto& c) {
            c.signIn.accountFailures = 3;
            c.signIn.addressFailures = 100;
            c.signIn.lockout = std::chrono::milliseconds(800);
        });
        QVERIFY(backend);
        const QString staff = QStringLiteral("staff@example.com");
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(backend->signIn(staff, QStringLiteral("wrong")).status, 401);
        }
        QCOMPARE(backend->signIn(staff, QLatin1String(kPassword)).status, 429);
        QCOMPARE(
            backend->signIn(QStringLiteral(" STAFF@example.com"), QLatin1String(kPassword)).status,
            429);
        QCOMPARE(
            backend->signIn(QStringLiteral("door@example.com"), QLatin1String(kPassword)).status,
            200);
        QTRY_COMPARE_WITH_TIMEOUT(backend->signIn(staff, QLatin1String(kPassword)).status, 200,
                                  5000);
    }

    // Guesses spread over many accounts are caught at their common address.
    void repeatedFailuresLockTheAddress() {
        const auto backend = start([](auto& c) {
            c.signIn.accountFailures = 100;
            c.signIn.addressFailures = 4;
            c.signIn.lockout = std::chrono::milliseconds(60'000);
        });
        QVERIFY(backend);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(backend->signIn(QStringLiteral("guess%1@example.com").arg(i), "wrong").status,
                     401);
        }
        QCOMPARE(
            backend->signIn(QStringLiteral("door@example.com"), QLatin1String(kPassword)).status,
            429);
    }

    // A correct sign-in clears its account's count: failures must come in a row.
    void successClearsTheAccountCount() {
        const auto backend = start([](auto& c) {
            c.signIn.accountFailures = 3;
            c.signIn.addressFailures = 100;
        });
        QVERIFY(backend);
        const QString staff = QStringLiteral("staff@example.com");
        for (int round = 0; round < 3; ++round) {
            QCOMPARE(backend->signIn(staff, QStringLiteral("wrong")).status, 401);
            QCOMPARE(backend->signIn(staff, QStringLiteral("wrong")).status, 401);
            QCOMPARE(backend->signIn(staff, QLatin1String(kPassword)).status, 200);
        }
    }

    // A body nested as deep as the body cap allows is refused without a crash, closed or
    // not.
    void deeplyNestedBodiesAreRefused() {
        const auto backend = start({});
        QVERIFY(backend);
        const QByteArray token = backend->token(QStringLiteral("staff@example.com"));
        QVERIFY(!token.isEmpty());
        const QByteArray open(32000, '[');
        for (const QByteArray& body : {open, open + QByteArray(32000, ']'),
                                       R"({"points":)" + open + QByteArray(32000, ']') + "}"}) {
            QCOMPARE(backend->send("POST", "/auth/login", body).status, 400);
            QCOMPARE(backend->send("POST", "/loyalty-client/load", body, token).status, 400);
        }
        QCOMPARE(backend->post("/loyalty-client/load", loadBody("4000123412340001"), token).status,
                 201);
    }

    // More sign-ins at once than hash places: the rest are told at once, not queued.
    void fullHashingQueueAnswers503AtOnce() {
        const auto backend = start([](auto& c) {
            c.passwordIterations = 300'000; // slow enough that the hashes overlap
            c.signIn.maxPendingHashes = 2;
        });
        QVERIFY(backend);
        const quint16 port = backend->backend().port();
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int i = 0; i < 6; ++i) {
            sockets.push_back(connectTo(port));
            QVERIFY(sockets.back());
        }
        for (auto& socket : sockets) {
            socket->write(signInRequest("staff@example.com", "wrong"));
        }
        QList<int> statuses;
        for (auto& socket : sockets) {
            statuses.append(readStatus(*socket, 30000));
        }
        QCOMPARE(statuses.count(503), 4);
        QCOMPARE(statuses.count(401), 2);
        // The places are given back.
        QCOMPARE(
            backend->signIn(QStringLiteral("door@example.com"), QLatin1String(kPassword)).status,
            200);
    }
};

QTEST_MAIN(DevBackendFaultsTest)
#include "test_devbackend_faults.moc"
