// Faults on the wire, seen where the user sees them: through the holders of the card load
// and of the ticket check. Whatever the server does to the connection (closes it, resets it,
// sends a body that does not match its length, trickles, stalls, shows a certificate that
// is expired, for another host or trusted by nobody, goes away mid-request), the spinner ends in
// the screen's one error text, and only a whole, well-formed answer is ever a success. A
// trickle that never quite stalls ends at the request's deadline.
#include "features/event_capture/bloc/event_capture_bloc.h"
#include "features/event_capture/repositories/event_capture_repository.h"
#include "features/stamp_capture/bloc/stamp_capture_bloc.h"
#include "features/stamp_capture/repositories/stamp_capture_repository.h"
#include "platform/http/api_exception.h"
#include "platform/http/http_client.h"
#include "support/await_task.h"
#include "support/fake_backend.h"
#include "support/stored_session.h"
#include "support/test_certificate.h"
#include "support/test_env.h"

#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

using namespace tavrin;

namespace {

using Fault = test::FakeBackend::Fault;

// What ends a faulty exchange.
enum class Ending { Fault, Stall, Deadline };

const QByteArray kLoadAnswer = R"({"goalAchieved":false,"balanceScore":4,"programGoal":10})";
const QByteArray kVerifyAnswer = R"({"valid":true,"expired":false,"entries":1})";

// The texts the two screens show, or "success", for one submission through each holder.
struct Outcome {
    QString load;
    QString verify;
};

Outcome submitBoth(const QString& loadUrl, const QString& verifyUrl) {
    Outcome out;
    auto load = StampCaptureBloc::create(std::make_shared<StampCaptureRepository>(loadUrl));
    test::StateRecorder loads(*load);
    load->add(SubmitCardCaptureEvent{QStringLiteral("4000123412340001"), 1});
    auto verify = EventCaptureBloc::create(std::make_shared<EventCaptureRepository>(verifyUrl));
    test::StateRecorder verifies(*verify);
    verify->add(SubmitEventCodeCaptureEvent{QStringLiteral("JAZZVALID0000001")});
    (void)QTest::qWaitFor([&] { return loads.states.size() == 2 && verifies.states.size() == 2; },
                          20000);
    if (loads.states.size() == 2 &&
        std::holds_alternative<LoadingCardCaptureState>(loads.states.front())) {
        if (std::holds_alternative<SuccessCardCaptureState>(loads.states.back()))
            out.load = QStringLiteral("success");
        else if (const auto* e = std::get_if<ErrorCardCaptureState>(&loads.states.back()))
            out.load = e->message;
    }
    if (verifies.states.size() == 2 &&
        std::holds_alternative<LoadingEventCodeCaptureState>(verifies.states.front())) {
        if (std::holds_alternative<SuccessEventCodeCaptureState>(verifies.states.back()))
            out.verify = QStringLiteral("success");
        else if (const auto* e = std::get_if<ErrorEventCodeCaptureState>(&verifies.states.back()))
            out.verify = e->message;
    }
    return out;
}

// A certificate for the TLS rows: `subject` names the host it is for; an expired one was
// valid for one day in 2020.
using Identity = test::TestCertificate;

// Serves `identity` on 127.0.0.1 and answers every request 201 with `body`: whatever
// refuses the answer is the certificate.
class TlsServer : public QObject {
  public:
    TlsServer(const Identity& identity, QByteArray body) : body_(std::move(body)) {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(identity.certificate);
        config.setPrivateKey(identity.key);
        server_.setSslConfiguration(config);
        connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    received_ += socket->readAll();
                    if (!received_.contains("\r\n\r\n") || !received_.endsWith("}")) return;
                    received_.clear();
                    socket->write("HTTP/1.1 201 Created\r\nContent-Type: application/json\r\n"
                                  "Content-Length: " +
                                  QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
                });
            }
        });
        server_.listen(QHostAddress::LocalHost);
    }
    QString baseUrl() const {
        return QStringLiteral("https://127.0.0.1:%1").arg(server_.serverPort());
    }

  private:
    QSslServer server_;
    QByteArray body_;
    QByteArray received_;
};

struct Session {
    test::TestStores stores;
    Session() {
        test::StoredSession session;
        session.program =
            test::StoredChoice{QStringLiteral("prog-coffee"), QStringLiteral("Coffee")};
        session.event = test::StoredChoice{QStringLiteral("evt-jazz"), QStringLiteral("Jazz")};
        test::storeSession(session);
        test::awaitTask(
            stores.credentials().write(QStringLiteral("userToken"), QStringLiteral("tok.en")));
    }
};

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Ending)

class WireFaultsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() {
        http::setTransferTimeout(http::defaultTransferTimeout);
        http::setRequestDeadline(http::defaultRequestDeadline);
        http::setBodyCap(http::defaultBodyCap);
    }

    void faultsEndInTheErrorText_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("succeeds");
        // What ends it: the fault itself (well before the transfer timeout could have), the
        // transfer timeout, or the request's deadline.
        QTest::addColumn<Ending>("ending");
        QTest::newRow("closed before the headers")
            << Fault::CloseBeforeHeaders << false << Ending::Fault;
        QTest::newRow("closed inside the status line")
            << Fault::CloseInHeaders << false << Ending::Fault;
        QTest::newRow("reset in the middle of the body")
            << Fault::ResetInBody << false << Ending::Fault;
        QTest::newRow("body shorter than its length")
            << Fault::BodyShorterThanSaid << false << Ending::Fault;
        QTest::newRow("length shorter than the body")
            << Fault::LengthShorterThanBody << false << Ending::Fault;
        QTest::newRow("truncated chunked body")
            << Fault::TruncatedChunked << false << Ending::Fault;
        QTest::newRow("stalled inside the headers")
            << Fault::StallInHeaders << false << Ending::Stall;
        QTest::newRow("headers trickled a byte at a time")
            << Fault::TrickleHeaders << false << Ending::Stall;
        QTest::newRow("body trickled a byte just inside the transfer timeout")
            << Fault::TrickleBody << false << Ending::Deadline;
        QTest::newRow("whole answer in small pieces")
            << Fault::WholeAnswerInPieces << true << Ending::Fault;
    }
    void faultsEndInTheErrorText() {
        QFETCH(Fault, fault);
        QFETCH(bool, succeeds);
        QFETCH(Ending, ending);
        constexpr int kTimeoutMs = 1000;
        constexpr int kDeadlineMs = 2500;
        http::setTransferTimeout(std::chrono::milliseconds(kTimeoutMs));
        http::setRequestDeadline(std::chrono::milliseconds(kDeadlineMs));
        Session session;
        // One server a holder, each with the answer its holder reads when it comes whole; a
        // trickled body comes a byte every 700 ms, so the transfer timeout never runs out.
        test::FakeBackend loadServer, verifyServer;
        loadServer.on("POST", "/loyalty-client/load",
                      {.status = 201, .body = kLoadAnswer, .pieceGapMs = 700, .fault = fault});
        verifyServer.on("POST", "/events-customer/verify",
                        {.status = 201, .body = kVerifyAnswer, .pieceGapMs = 700, .fault = fault});
        QElapsedTimer clock;
        clock.start();
        const Outcome out = submitBoth(loadServer.baseUrl(), verifyServer.baseUrl());
        const qint64 elapsed = clock.elapsed();
        switch (ending) {
        case Ending::Fault:
            QVERIFY2(elapsed < kTimeoutMs, qPrintable(QString::number(elapsed)));
            break;
        case Ending::Stall:
            QVERIFY2(elapsed >= kTimeoutMs, qPrintable(QString::number(elapsed)));
            break;
        case Ending::Deadline:
            QVERIFY2(elapsed >= kDeadlineMs, qPrintable(QString::number(elapsed)));
            break;
        }
        QCOMPARE(out.load,
                 succeeds ? QStringLiteral("success") : StampCaptureMessages::captureFailed());
        QCOMPARE(out.verify,
                 succeeds ? QStringLiteral("success") : EventCaptureMessages::verifyFailed());
    }

    // An answer over the body cap is refused, announced or not, though it is valid JSON.
    void bodyOverTheCapIsAnError_data() {
        QTest::addColumn<bool>("announced");
        QTest::newRow("announced") << true;
        QTest::newRow("close-delimited") << false;
    }
    void bodyOverTheCapIsAnError() {
        QFETCH(bool, announced);
        Session session;
        http::setBodyCap(256);
        test::FakeBackend backend;
        const QByteArray padding = ",\"padding\":\"" + QByteArray(300, 'x') + "\"}";
        test::FakeBackend::Reply load{201, kLoadAnswer.chopped(1) + padding};
        test::FakeBackend::Reply verify{201, kVerifyAnswer.chopped(1) + padding};
        load.closeDelimited = verify.closeDelimited = !announced;
        backend.on("POST", "/loyalty-client/load", load);
        backend.on("POST", "/events-customer/verify", verify);
        const Outcome out = submitBoth(backend.baseUrl(), backend.baseUrl());
        QCOMPARE(out.load, StampCaptureMessages::captureFailed());
        QCOMPARE(out.verify, EventCaptureMessages::verifyFailed());
        // The same answers under the cap are a success: the size is what was refused.
        http::setBodyCap(http::defaultBodyCap);
        const Outcome whole = submitBoth(backend.baseUrl(), backend.baseUrl());
        QCOMPARE(whole.load, QStringLiteral("success"));
        QCOMPARE(whole.verify, QStringLiteral("success"));
    }

    // Certificates that would let another host speak for the backend are refused, each
    // with a text that says which check failed; the holders show their error text. The
    // certificates are trusted here, so expiry or the name is the only fault.
    void certificateFaults_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<QString>("failure"); // empty: the load succeeds
        QTest::newRow("valid, for 127.0.0.1") << "127.0.0.1" << false << QString();
        QTest::newRow("expired") << "127.0.0.1" << true << "expired";
        QTest::newRow("for another host name") << "other.example" << false << "host name";
    }
    void certificateFaults() {
        QFETCH(QString, subject);
        QFETCH(bool, expired);
        QFETCH(QString, failure);
        Session session;
        const auto identity = test::makeTestCertificate(subject, expired);
        QVERIFY2(identity, "openssl could not make the certificate");
        const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
        const auto restore =
            qScopeGuard([original] { QSslConfiguration::setDefaultConfiguration(original); });
        QSslConfiguration trusting = original;
        trusting.addCaCertificate(identity->trust);
        QSslConfiguration::setDefaultConfiguration(trusting);
        TlsServer server(*identity, kLoadAnswer);

        LoadLoyalty body;
        body.organizationId = QStringLiteral("42");
        body.programId = QStringLiteral("prog-coffee");
        body.cardNumber = QStringLiteral("4000123412340001");
        QString text;
        try {
            test::awaitTask(StampCaptureRepository(server.baseUrl()).loadLoyaltyPoints(body));
        } catch (const ApiException& e) {
            text = e.message();
        }
        if (failure.isEmpty())
            QVERIFY2(text.isEmpty(), qPrintable(text));
        else
            QVERIFY2(text.contains(failure, Qt::CaseInsensitive), qPrintable(text));

        auto load =
            StampCaptureBloc::create(std::make_shared<StampCaptureRepository>(server.baseUrl()));
        test::StateRecorder loads(*load);
        load->add(SubmitCardCaptureEvent{QStringLiteral("4000123412340001"), 1});
        QTRY_COMPARE_WITH_TIMEOUT(loads.states.size(), size_t(2), 10000);
        if (failure.isEmpty()) {
            QVERIFY(std::holds_alternative<SuccessCardCaptureState>(loads.states.back()));
        } else {
            const auto* error = std::get_if<ErrorCardCaptureState>(&loads.states.back());
            QVERIFY(error);
            QCOMPARE(error->message, StampCaptureMessages::captureFailed());
        }
    }

    // A certificate nobody trusts is refused before anything is sent.
    void untrustedCertificateIsAnError() {
        Session session;
        test::FakeBackend backend(test::FakeBackend::Transport::UntrustedTls);
        backend.onPost("/loyalty-client/load", 201, kLoadAnswer);
        backend.onPost("/events-customer/verify", 201, kVerifyAnswer);
        const Outcome out = submitBoth(backend.baseUrl(), backend.baseUrl());
        QCOMPARE(out.load, StampCaptureMessages::captureFailed());
        QCOMPARE(out.verify, EventCaptureMessages::verifyFailed());
        QCOMPARE(backend.requestCount(), 0);
    }

    // The backend goes away while the request waits for its answer.
    void backendGoneMidRequestIsAnError() {
        Session session;
        auto backend = std::make_unique<test::FakeBackend>();
        test::FakeBackend::Reply never;
        never.neverAnswer = true;
        backend->on("POST", "/loyalty-client/load", never);
        auto load =
            StampCaptureBloc::create(std::make_shared<StampCaptureRepository>(backend->baseUrl()));
        test::StateRecorder loads(*load);
        load->add(SubmitCardCaptureEvent{QStringLiteral("4000123412340001"), 1});
        QVERIFY(backend->waitForRequests(1));
        QCOMPARE(loads.states.size(), size_t(1));
        backend.reset();
        QTRY_COMPARE_WITH_TIMEOUT(loads.states.size(), size_t(2), 10000);
        const auto* error = std::get_if<ErrorCardCaptureState>(&loads.states.back());
        QVERIFY(error);
        QCOMPARE(error->message, StampCaptureMessages::captureFailed());
    }
};

QTEST_MAIN(WireFaultsTest)
#include "test_wire_faults.moc"
