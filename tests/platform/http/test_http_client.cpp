/*
 * Drives httpGet and httpPost over real loopback sockets against a scripted FakeBackend. Each
 * request goes through run(), which waits for the task and puts either the response or the text of
 * the ApiException into an Outcome, so a test checks one or the other. The timeout, the deadline
 * and the body cap are settings shared by all requests: a test shortens them before it sends, and
 * cleanup() puts them back. Tests of refused requests also look at the backend's request count, to
 * show that nothing reached it.
 */
#include "platform/http/api_exception.h"
#include "platform/http/http_client.h"
#include "support/await_task.h"
#include "support/fake_backend.h"

#include <QCoroTask>
#include <QSslConfiguration>
#include <QtTest>

using namespace tavrin;
using tavrin::test::FakeBackend;

namespace {

// Runs a request to its end; a failure comes back as the exception's text form.
struct Outcome {
    // Empty means the request failed and failure holds the text; the tests branch on this member,
    // not on the text.
    std::optional<HttpResponse> response;
    QString failure;
};

// Takes the task by value and moves it into the wait, so a task is run once. Only ApiException
// becomes an Outcome; an exception of another type passes through to the test, since the client is
// expected to report its failures as ApiException.
Outcome run(QCoro::Task<HttpResponse> task) {
    Outcome outcome;
    try {
        outcome.response = test::awaitTask(std::move(task));
    } catch (const ApiException& e) {
        outcome.failure = e.toString();
    }
    return outcome;
}

// The base URL ends after the port, so path has to begin with a slash.
QUrl at(const FakeBackend& backend, const QString& path) {
    return QUrl(backend.baseUrl() + path);
}

} // namespace

class HttpClientTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // QtTest calls this after each test function and each data row, also after a failed one.
    // Without it a 300 ms timeout set by one test would still apply to the next and could fail
    // slow but correct answers there.
    void cleanup() {
        http::setTransferTimeout(http::defaultTransferTimeout);
        http::setRequestDeadline(http::defaultRequestDeadline);
        http::setBodyCap(http::defaultBodyCap);
    }

    void exceptionTextForms() {
        const ApiException e(QStringLiteral("Failed to log in"));
        QCOMPARE(e.message(), QStringLiteral("Failed to log in"));
        QCOMPARE(e.toString(), QStringLiteral("Exception: Failed to log in"));
        QCOMPARE(QByteArray(e.what()), QByteArray("Exception: Failed to log in"));
        // A letter outside ASCII shows that what() is encoded as UTF-8; the plain text above would
        // pass in several other encodings.
        const ApiException u(QStringLiteral("caf\u00e9"));
        QCOMPARE(QString::fromUtf8(u.what()), QStringLiteral("Exception: caf\u00e9"));
    }

    void postSendsExactBytesAndHeaders() {
        FakeBackend backend;
        backend.onPost("/auth/login", 200, R"({"ok":true})");
        const QByteArray body = R"({"email":"a@b.c","password":"p\u00e4ss 7.0"})";
        const Outcome out =
            run(httpPost(at(backend, "/auth/login"),
                         {{"Content-Type", "application/json"}, {"X-Probe", "1"}}, body));
        QVERIFY2(out.response, qPrintable(out.failure));
        QCOMPARE(out.response->status, 200);
        QCOMPARE(out.response->body, QByteArray(R"({"ok":true})"));
        QCOMPARE(backend.requestCount(), 1);
        const auto& request = backend.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/auth/login"));
        QCOMPARE(request.body, body);
        // Sent as Content-Type and looked up in lower case: header names are matched without
        // regard to case.
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
        QCOMPARE(request.header("X-Probe"), QByteArray("1"));
        // The caller passed no Authorization header, so the client must not add one of its own.
        QVERIFY(!request.hasHeader("Authorization"));
    }

    // Every status that arrives is an answer for the caller to judge, not a transport failure.
    void statusesAreReturned_data() {
        // QNetworkReply reports an error for 4xx and 5xx answers even when they arrived whole. The
        // client therefore has to tell an answer with a status from a request that got none, and
        // the rows cover several of Qt's error groups.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("201") << 201 << QByteArray("{}");
        QTest::newRow("204") << 204 << QByteArray();
        QTest::newRow("302") << 302 << QByteArray();
        // Qt files these under protocol and proxy errors, not content errors.
        QTest::newRow("400") << 400 << QByteArray(R"({"message":["bad"]})");
        QTest::newRow("407") << 407 << QByteArray();
        QTest::newRow("409") << 409 << QByteArray("conflict");
        QTest::newRow("418") << 418 << QByteArray("teapot");
        QTest::newRow("422") << 422 << QByteArray(R"({"error":"unprocessable"})");
        QTest::newRow("401") << 401 << QByteArray(R"({"message":"no"})");
        QTest::newRow("404") << 404 << QByteArray("missing");
        QTest::newRow("500") << 500 << QByteArray("boom");
        QTest::newRow("503") << 503 << QByteArray();
    }
    void statusesAreReturned() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        FakeBackend backend;
        backend.onGet("/events/organization/42", status, body);
        const Outcome out = run(httpGet(at(backend, "/events/organization/42"), {}));
        QVERIFY2(out.response, qPrintable(out.failure));
        QCOMPARE(out.response->status, status);
        QCOMPARE(out.response->body, body);
    }

    void bodyCap_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("closeDelimited");
        QTest::addColumn<bool>("fails");
        // The cap is inclusive: 8 * 1024 * 1024 = 8388608 bytes still pass, and 8388609 fail in
        // the next row.
        QTest::newRow("exactly 8 MiB") << http::defaultBodyCap << false << false;
        QTest::newRow("one byte more, announced") << http::defaultBodyCap + 1 << false << true;
        QTest::newRow("9 MiB, announced") << qint64(9) * 1024 * 1024 << false << true;
        // A close-delimited body has no announced length and ends when the connection does, so the
        // client can notice the excess only by counting the bytes as they arrive.
        QTest::newRow("9 MiB, unannounced") << qint64(9) * 1024 * 1024 << true << true;
    }
    void bodyCap() {
        QFETCH(qint64, size);
        QFETCH(bool, closeDelimited);
        QFETCH(bool, fails);
        FakeBackend backend;
        FakeBackend::Reply reply{200, QByteArray(size, 'x')};
        reply.closeDelimited = closeDelimited;
        backend.on("GET", "/big", reply);
        const Outcome out = run(httpGet(at(backend, "/big"), {}));
        if (fails) {
            // An oversized body gives no response at all, not a truncated one, and the text names
            // the cap rather than the size of the body.
            QVERIFY(!out.response);
            QCOMPARE(out.failure,
                     QStringLiteral("Exception: Response body larger than 8388608 bytes"));
        } else {
            QVERIFY2(out.response, qPrintable(out.failure));
            QCOMPARE(out.response->body.size(), size);
        }
    }

    void refusedConnectionFails() {
        // The port comes from a backend that is destroyed at the end of the inner block, so it was
        // free to use a moment ago and nothing listens there now. It has to be read while the
        // backend still exists.
        quint16 port = 0;
        {
            FakeBackend gone;
            port = gone.port();
        }
        const Outcome out =
            run(httpGet(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)), {}));
        QVERIFY(!out.response);
        QCOMPARE(out.failure, QStringLiteral("Exception: Connection refused"));
    }

    // A transport failure's text may reach the user: short, and never the URL's query, its
    // user info or the bearer token.
    void transportFailureTextsKeepSecretsOut_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("refused") << "refused"
                                 << "Exception: Connection refused";
        QTest::newRow("timeout") << "timeout"
                                 << "Exception: The backend stopped answering for 0.3 seconds.";
        // An empty expected text skips the exact comparison, as the wording of a TLS error comes
        // from the library underneath; the row is still checked for leaked secrets and for length.
        QTest::newRow("untrusted tls") << "untrusted" << QString();
        QTest::newRow("invalid url") << "invalid"
                                     << "Exception: Invalid URL";
    }
    void transportFailureTextsKeepSecretsOut() {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        http::setTransferTimeout(std::chrono::milliseconds(300));
        // Declared outside the branches because the backend must live until the request has ended.
        // The refused case wants the opposite: its backend dies with the branch and leaves a
        // closed port.
        std::unique_ptr<FakeBackend> backend;
        QString origin;
        if (kind == "refused") {
            FakeBackend gone;
            origin = gone.baseUrl();
        } else if (kind == "untrusted") {
            backend = std::make_unique<FakeBackend>(FakeBackend::Transport::UntrustedTls);
            origin = backend->baseUrl();
        } else if (kind == "invalid") {
            origin = QStringLiteral("http://");
        } else {
            backend = std::make_unique<FakeBackend>();
            FakeBackend::Reply never;
            never.neverAnswer = true;
            backend->on("GET", "/x", never);
            origin = backend->baseUrl();
        }
        QUrl url(origin + QStringLiteral("/x?pin=q7w8e9"));
        // The invalid URL has no host for user info to belong to, so that row goes without it; the
        // others carry a secret in user info, query and header at once.
        if (kind != "invalid") url.setUserInfo(QStringLiteral("staff:pw4u"));
        const Outcome out = run(httpGet(url, {{"Authorization", "Bearer tok-5x9z"}}));
        QVERIFY(!out.response);
        if (!expected.isEmpty()) QCOMPARE(out.failure, expected);
        // Besides the three values the name "pin=" is searched for, so a text that hid the value
        // but kept the rest of the query would fail too.
        for (const char* secret : {"q7w8e9", "pw4u", "tok-5x9z", "pin="})
            QVERIFY2(!out.failure.contains(QLatin1String(secret)), qPrintable(out.failure));
        QVERIFY2(out.failure.size() < 240, qPrintable(out.failure));
    }

    void stalledTransferTimesOut() {
        http::setTransferTimeout(std::chrono::milliseconds(300));
        FakeBackend backend;
        FakeBackend::Reply never;
        never.neverAnswer = true;
        backend.on("GET", "/slow", never);
        QElapsedTimer clock;
        clock.start();
        const Outcome out = run(httpGet(at(backend, "/slow"), {}));
        QVERIFY(!out.response);
        QVERIFY2(out.failure.startsWith(QStringLiteral("Exception: The backend stopped answering")),
                 qPrintable(out.failure));
        // A lower bound shows that the client really waited and did not fail at once for another
        // reason. It lies under the 300 ms timeout to leave room for timer inaccuracy.
        QVERIFY(clock.elapsed() >= 250);
    }

    // The transfer timeout counts from the last data that arrived, not from the start: an
    // answer that trickles in for longer than the timeout arrives, a pause longer than it
    // in the middle of the body fails. The deadline counts from the start: a trickle that
    // never stalls still ends there, with a text of its own.
    void transferTimeoutCountsFromTheLastData_data() {
        QTest::addColumn<int>("pieces");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("deadlineMs");
        QTest::addColumn<QString>("failure"); // empty: the answer arrives whole
        // Four parts have three gaps, 3 * 150 = 450 ms in all. That is longer than the 300 ms
        // timeout, but no single gap is, so the answer arrives whole.
        QTest::newRow("4 parts, 150 ms apart") << 4 << 150 << 5000 << QString();
        // The one gap of 900 ms exceeds the 300 ms timeout, while the deadline of 5000 ms is far
        // off, so the stall is what ends the request.
        QTest::newRow("2 parts, 900 ms apart")
            << 2 << 900 << 5000 << "Exception: The backend stopped answering for 0.3 seconds.";
        // Seven gaps of 150 ms need 1050 ms. No gap reaches the timeout, but the 600 ms deadline
        // passes on the way.
        QTest::newRow("8 parts, 150 ms apart, past the deadline")
            << 8 << 150 << 600 << "Exception: The backend did not answer within 0.6 seconds.";
    }
    void transferTimeoutCountsFromTheLastData() {
        QFETCH(int, pieces);
        QFETCH(int, gapMs);
        QFETCH(int, deadlineMs);
        QFETCH(QString, failure);
        // Both limits are set before the request is made, so that it runs under the row's values
        // from its start.
        http::setTransferTimeout(std::chrono::milliseconds(300));
        http::setRequestDeadline(std::chrono::milliseconds(deadlineMs));
        FakeBackend backend;
        FakeBackend::Reply slow{200, R"({"id":"e1","name":"Gala"})"};
        slow.pieces = pieces;
        slow.pieceGapMs = gapMs;
        backend.on("GET", "/slow", slow);
        const Outcome out = run(httpGet(at(backend, "/slow"), {}));
        if (!failure.isEmpty()) {
            QVERIFY(!out.response);
            QCOMPARE(out.failure, failure);
        } else {
            QVERIFY2(out.response, qPrintable(out.failure));
            // Compares the whole body, so the parts have to be joined in order with nothing lost
            // between them.
            QCOMPARE(out.response->body, slow.body);
        }
    }

    void delayedAnswerArrives() {
        FakeBackend backend;
        FakeBackend::Reply slow{201, "{}"};
        // The backend stays silent for 150 ms before it sends anything, with the client's own
        // limits left at their defaults.
        slow.delayMs = 150;
        backend.on("POST", "/loyalty-client/load", slow);
        const Outcome out = run(httpPost(at(backend, "/loyalty-client/load"),
                                         {{"Content-Type", "application/json"}}, "{}"));
        QVERIFY2(out.response, qPrintable(out.failure));
        QCOMPARE(out.response->status, 201);
    }

    void trustedTlsWorks() {
        FakeBackend backend(FakeBackend::Transport::Tls);
        // Makes sure the request really goes over TLS; a plain http URL would let the rest of the
        // test pass without proving anything about certificates.
        QVERIFY(backend.baseUrl().startsWith(QStringLiteral("https://127.0.0.1:")));
        backend.onGet("/loyalty-program/organization/1", 200, "[]");
        const Outcome out = run(httpGet(at(backend, "/loyalty-program/organization/1"),
                                        {{"Authorization", "Bearer t"}}));
        QVERIFY2(out.response, qPrintable(out.failure));
        QCOMPARE(out.response->body, QByteArray("[]"));
        QCOMPARE(backend.lastRequest().header("Authorization"), QByteArray("Bearer t"));
    }

    // The fake backend offers HTTP/2 first, as a front server does, and speaks only
    // HTTP/1.1: a client that took the offer would lose its connection.
    void tlsNeverAgreesToHttp2() {
        FakeBackend backend(FakeBackend::Transport::Tls);
        backend.onPost("/auth/login", 200, R"({"ok":true})");
        backend.onGet("/events/organization/1", 200, "[]");
        const Outcome post =
            run(httpPost(at(backend, "/auth/login"), {{"Content-Type", "application/json"}}, "{}"));
        QVERIFY2(post.response, qPrintable(post.failure));
        const Outcome get =
            run(httpGet(at(backend, "/events/organization/1"), {{"Authorization", "Bearer t"}}));
        QVERIFY2(get.response, qPrintable(get.failure));
        QCOMPARE(backend.requestCount(), 2);
        // An empty list would let the loop below pass without checking a single connection.
        QVERIFY(!backend.negotiatedProtocols().isEmpty());
        for (const QByteArray& protocol : backend.negotiatedProtocols())
            QVERIFY2(protocol != QSslConfiguration::ALPNProtocolHTTP2, protocol.constData());
    }

    void untrustedTlsFailsBeforeAnythingIsSent() {
        FakeBackend backend(FakeBackend::Transport::UntrustedTls);
        backend.onPost("/auth/login", 200, "{}");
        const Outcome out =
            run(httpPost(at(backend, "/auth/login"), {{"Content-Type", "application/json"}},
                         "{\"password\":\"x\"}"));
        QVERIFY(!out.response);
        // The exact wording belongs to the TLS library, so only the word is looked for, in either
        // case.
        QVERIFY2(out.failure.contains(QStringLiteral("certificate"), Qt::CaseInsensitive),
                 qPrintable(out.failure));
        // The handshake comes before the request in TLS, so a rejected certificate must end things
        // while the password in the body is still unsent.
        QCOMPARE(backend.requestCount(), 0);
    }

    // Plain http leaves nothing on the wire for a host outside the loopback, whatever the
    // request carries: a bearer token in a header or the password in a sign-in body. The
    // hosts refused do not exist or are not ours, so the text shows nothing was even looked
    // up or connected to.
    void plainHttpGoesToTheLoopbackOnly_data() {
        QTest::addColumn<QString>("host"); // empty: the fake backend at 127.0.0.1
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("bearer");
        QTest::addColumn<bool>("refused");
        QTest::newRow("bearer GET to a named host")
            << "backend.invalid" << QByteArray("GET") << true << true;
        QTest::newRow("sign-in POST to a named host")
            << "backend.invalid" << QByteArray("POST") << false << true;
        QTest::newRow("GET without credentials to a named host")
            << "backend.invalid" << QByteArray("GET") << false << true;
        QTest::newRow("sign-in POST to a private address")
            << "10.0.0.1" << QByteArray("POST") << false << true;
        QTest::newRow("GET to a public address")
            << "192.0.2.1" << QByteArray("GET") << false << true;
        QTest::newRow("bearer GET to localhost")
            << "localhost" << QByteArray("GET") << true << false;
        // An empty host keeps the address that at() produced, the backend's own 127.0.0.1.
        QTest::newRow("sign-in POST to 127.0.0.1") << "" << QByteArray("POST") << false << false;
    }
    void plainHttpGoesToTheLoopbackOnly() {
        QFETCH(QString, host);
        QFETCH(QByteArray, method);
        QFETCH(bool, bearer);
        QFETCH(bool, refused);
        // Were a refused request sent after all, it would fail soon, with another text.
        http::setTransferTimeout(std::chrono::milliseconds(2000));
        FakeBackend backend;
        backend.on(method, "/auth/login", {200, R"({"ok":true})"});
        QUrl url(at(backend, "/auth/login"));
        // Only the host changes; scheme and port stay, so each row is a plain http request and the
        // host alone decides whether it goes out.
        if (!host.isEmpty()) url.setHost(host);
        HttpHeaders headers{{"Content-Type", "application/json"}};
        if (bearer)
            headers.append(std::pair<QByteArray, QByteArray>("Authorization", "Bearer secret"));
        const QByteArray body = R"({"email":"a@b.c","password":"hunter2"})";
        // Only POST carries the body with the password. GET rows have their credential, if there
        // is one, in the Authorization header.
        const Outcome out =
            run(method == "GET" ? httpGet(url, headers) : httpPost(url, headers, body));
        if (refused) {
            QVERIFY(!out.response);
            // The text ends with the host, which also shows that the client judged the host of the
            // final URL.
            QCOMPARE(out.failure,
                     QStringLiteral("Exception: Refusing to send a request over plain http to ") +
                         host);
            for (const char* secret : {"secret", "hunter2"})
                QVERIFY(!out.failure.contains(QLatin1String(secret)));
        } else {
            QVERIFY2(out.response, qPrintable(out.failure));
            QCOMPARE(out.response->status, 200);
            // The accepted rows must really reach the backend, including the one that uses the
            // name localhost instead of the address.
            QCOMPARE(backend.requestCount(), 1);
        }
    }

    void loopbackHosts_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("loopback");
        QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
        QTest::newRow("127.8.9.10") << "127.8.9.10" << true;
        QTest::newRow("::1") << "::1" << true;
        // An IPv6 host may come with the brackets it has in a URL or without them, and both forms
        // must be recognised.
        QTest::newRow("[::1]") << "[::1]" << true;
        // Written in mixed case on purpose: host names do not depend on case, so the comparison
        // must not either.
        QTest::newRow("localhost") << "LocalHost" << true;
        QTest::newRow("10.0.0.1") << "10.0.0.1" << false;
        QTest::newRow("128.0.0.1") << "128.0.0.1" << false;
        // This row and the next merely begin like a loopback host. A prefix match would accept
        // them and let credentials travel unencrypted to another machine.
        QTest::newRow("localhost.evil") << "localhost.example" << false;
        QTest::newRow("127.0.0.1.nip") << "127.0.0.1.example" << false;
    }
    void loopbackHosts() {
        QFETCH(QString, host);
        QFETCH(bool, loopback);
        QCOMPARE(http::isLoopbackHost(host), loopback);
    }

    void headerWithLineBreakIsRefused() {
        FakeBackend backend;
        // Sent as it stands, the line break would end the Authorization header and turn the rest
        // of the value into a header of its own, X-Evil.
        const Outcome out =
            run(httpGet(at(backend, "/x"), {{"Authorization", "Bearer a\r\nX-Evil: 1"}}));
        QVERIFY(!out.response);
        // The text names the header but leaves out its value, which here holds a bearer token.
        QCOMPARE(out.failure, QStringLiteral("Exception: Invalid header: Authorization"));
        QCOMPARE(backend.requestCount(), 0);
    }

    void connectionsAreReused() {
        FakeBackend backend;
        backend.onGet("/ping", 200, "{}");
        // run() waits for each answer before the next request starts, so one connection can serve
        // them all. Requests running side by side could open more, and the count of 1 below would
        // no longer hold.
        for (int i = 0; i < 20; ++i) {
            const Outcome out = run(httpGet(at(backend, "/ping"), {{"Authorization", "Bearer t"}}));
            QVERIFY2(out.response, qPrintable(out.failure));
        }
        QCOMPARE(backend.requestCount(), 20);
        QCOMPARE(backend.connectionCount(), 1);
    }
};

QTEST_MAIN(HttpClientTest)
#include "test_http_client.moc"
