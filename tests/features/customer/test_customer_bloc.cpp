/*
 * Drives the customer registration bloc against a scripted local HTTP backend and stored session
 * data, then compares the states it emits and the requests it sends with literal expectations. A
 * submission queued with add() runs asynchronously, so the tests wait for the expected number of
 * states before they read the state list or the backend. Fixture ties stores, backend, bloc and
 * recorder together for most cases; the repository test and the closed-holder test build their own
 * parts. States are flattened to short strings, so a single list comparison checks kind, order and
 * error text at once.
 */
#include "features/customer/bloc/customer_bloc.h"
#include "features/customer/repositories/customer_repository.h"
#include "platform/http/api_exception.h"
#include "platform/preferences.h"
#include "support/await_task.h"
#include "support/fake_backend.h"
#include "support/settle.h"
#include "support/stored_session.h"
#include "support/test_env.h"

#include <QtTest>

using namespace tavrin;
using test::FakeBackend;

namespace {

const QByteArray kRegisterPath = "/loyalty-client";
// Two prefixes are stacked here: "failure: " is added by describe(), while "Exception: Failed to
// save customer" is the text the repository's ApiException gives for itself.
const QString kSaveFailed = QStringLiteral("failure: Exception: Failed to save customer");

// Turns a state into text by its exact type. The lambda has no return after the last branch, so a
// new alternative in CustomerState needs its own branch here. Only the failure carries data, and
// its message is kept whole.
QString describe(const CustomerState& state) {
    return std::visit(
        [](const auto& s) -> QString {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, CustomerInitial>) return QStringLiteral("initial");
            if constexpr (std::is_same_v<T, CustomerSubmitting>)
                return QStringLiteral("submitting");
            if constexpr (std::is_same_v<T, CustomerSubmittedSuccess>)
                return QStringLiteral("success");
            if constexpr (std::is_same_v<T, CustomerSubmitFailure>)
                return QStringLiteral("failure: ") + s.message;
        },
        state);
}

// Name and phone are fixed because the expected request bodies repeat them literally. The defaults
// stand for a customer without e-mail who has not opted in.
SubmitCustomerDetails ana(std::optional<QString> email = std::nullopt, bool optIn = false) {
    return SubmitCustomerDetails{QStringLiteral("Ana"), QStringLiteral("27821234567"),
                                 std::move(email), optIn};
}

// Member order matters: the constructor asks the backend for its URL while it builds the bloc, and
// the recorder is built on the bloc. Destruction runs the other way round, so the recorder goes
// first and the backend and stores go last.
struct Fixture {
    test::TestStores stores;
    FakeBackend backend;
    std::shared_ptr<CustomerBloc> bloc;
    std::unique_ptr<test::StateRecorder<CustomerBloc>> recorder;
    // Passing std::nullopt writes no session at all, and an empty baseUrl means the fake backend's
    // own address. The session is stored before the bloc exists, so the first submission already
    // finds it.
    explicit Fixture(std::optional<test::StoredSession> session =
                         test::staffSession({.program = test::lunchClub()}),
                     QString baseUrl = {}) {
        if (session) {
            // A session without an origin gets the same URL the repository will use below, so the
            // two agree even when a test passes its own baseUrl. An origin set by the test is left
            // alone.
            if (session->origin.isEmpty())
                session->origin = baseUrl.isEmpty() ? backend.baseUrl() : baseUrl;
            test::storeSession(*session);
        }
        bloc = CustomerBloc::create(
            std::make_shared<CustomerRepository>(baseUrl.isEmpty() ? backend.baseUrl() : baseUrl));
        // Attached before any event is added, so no state of a submission is missed. The initial
        // state is not recorded: one submission gives exactly two entries.
        recorder = std::make_unique<test::StateRecorder<CustomerBloc>>(*bloc);
    }
    QStringList states() const {
        QStringList out;
        for (const auto& s : recorder->states)
            out << describe(s);
        return out;
    }
};

} // namespace

// QtTest runs the private slots as tests and uses a slot ending in _data to supply the rows for
// the slot it is named after. The tests build fresh stores and a fresh backend for each row, so
// nothing carries over between them.
class CustomerBlocTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void startsInitial() {
        Fixture f;
        QCOMPARE(describe(f.bloc->state()), QStringLiteral("initial"));
    }

    // The body is compared byte for byte, so key order counts too. A missing e-mail must appear as
    // null and not drop its key. The programId and organizationId are not part of the submitted
    // event; they come from the stored session.
    void sendsTheExactRequest_data() {
        QTest::addColumn<std::optional<QString>>("email");
        QTest::addColumn<bool>("optIn");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("with e-mail, opted in")
            << std::optional<QString>(QStringLiteral("ana@example.org")) << true
            << QByteArray(
                   R"({"customerName":"Ana","customerPhoneNumber":"27821234567","customerEmail":"ana@example.org","programId":"p-7","organizationId":"42","optInMarketing":true,"currentScore":1})");
        QTest::newRow("without e-mail, opted out")
            << std::optional<QString>() << false
            << QByteArray(
                   R"({"customerName":"Ana","customerPhoneNumber":"27821234567","customerEmail":null,"programId":"p-7","organizationId":"42","optInMarketing":false,"currentScore":1})");
    }
    void sendsTheExactRequest() {
        QFETCH(std::optional<QString>, email);
        QFETCH(bool, optIn);
        QFETCH(QByteArray, body);
        Fixture f;
        // The token must be fully written before the event is added, because the request takes its
        // Authorization header from it: "tok.en" becomes "Bearer tok.en".
        test::awaitTask(
            f.stores.credentials().write(QStringLiteral("userToken"), QStringLiteral("tok.en")));
        f.backend.onPost(kRegisterPath, 201, "{}");
        f.bloc->add(ana(email, optIn));
        // Spins the event loop until both states are there or the timeout fails the test. The
        // size_t cast is needed because QCOMPARE wants the same type on both sides.
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.states(), (QStringList{"submitting", "success"}));
        QCOMPARE(f.backend.requestCount(), 1);
        const auto& request = f.backend.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, kRegisterPath);
        QCOMPARE(request.body, body);
        QCOMPARE(request.header("Accept"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok.en"));
    }

    // Only the status counts: a 201 is a success whatever its body, any other status is the
    // one save failure, never a transport text.
    void answersOfTheBackend_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");
        // A bare literal streamed into a row is stored as a QString, which fits the result column;
        // the body column needs an explicit QByteArray.
        QTest::newRow("201 empty") << 201 << QByteArray() << "success";
        QTest::newRow("201 not JSON") << 201 << QByteArray("<html>created</html>") << "success";
        QTest::newRow("200 with a body") << 200 << QByteArray(R"({"id":"c-1"})") << kSaveFailed;
        QTest::newRow("204") << 204 << QByteArray() << kSaveFailed;
        QTest::newRow("400 bad phone")
            << 400 << QByteArray(R"({"message":["customerPhoneNumber must be digits"]})")
            << kSaveFailed;
        QTest::newRow("409 already registered")
            << 409 << QByteArray(R"({"message":"Customer already exists"})") << kSaveFailed;
        QTest::newRow("404") << 404 << QByteArray() << kSaveFailed;
        QTest::newRow("500") << 500 << QByteArray("Internal Server Error") << kSaveFailed;
    }
    void answersOfTheBackend() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        Fixture f;
        // The answer has to be in place before the event is added, since the request may go out as
        // soon as the event loop runs.
        f.backend.onPost(kRegisterPath, status, body);
        f.bloc->add(ana());
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.states(), (QStringList{"submitting", result}));
        QCOMPARE(f.backend.requestCount(), 1);
    }

    // The rows fix the order of the checks: the profile comes first, then the program. With both
    // missing the message is therefore "user not found", and a stored event does not make up for a
    // missing program.
    void missingSessionDataSendsNothing_data() {
        QTest::addColumn<bool>("profile");
        QTest::addColumn<bool>("program");
        QTest::addColumn<bool>("event");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing stored") << false << false << false << "user not found";
        QTest::newRow("program but no profile") << false << true << false << "user not found";
        QTest::newRow("profile, no program") << true << false << false << "program not found";
        QTest::newRow("profile and event, no program")
            << true << false << true << "program not found";
    }
    void missingSessionDataSendsNothing() {
        QFETCH(bool, profile);
        QFETCH(bool, program);
        QFETCH(bool, event);
        QFETCH(QString, message);
        Fixture f(test::staffSession({.signedIn = profile,
                                      .program = test::when(program, test::lunchClub()),
                                      .event = test::when(event, test::jazz())}));
        // A good answer is prepared on purpose: a request sent by mistake would be accepted and
        // counted instead of failing for some other reason.
        f.backend.onPost(kRegisterPath, 201);
        f.bloc->add(ana());
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.states(), (QStringList{"submitting", "failure: " + message}));
        // The failure state alone does not prove that nothing was sent, so the test waits for bloc
        // and backend to come to rest before it counts the requests.
        QVERIFY(test::waitUntilSettled({f.bloc}, &f.backend));
        QCOMPARE(f.backend.requestCount(), 0);
    }

    void aProgramIsEnoughWithoutAnEvent() {
        Fixture f(test::staffSession({.program = test::lunchClub()}));
        f.backend.onPost(kRegisterPath, 201);
        f.bloc->add(ana());
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.states().last(), QStringLiteral("success"));
    }

    // With no HTTP status to judge, the client's own error text reaches the state. This differs
    // from a refused answer, which gives the fixed save failure.
    void aClosedPortGivesTheHttpClientsText() {
        Fixture f(test::staffSession({.program = test::lunchClub()}),
                  QStringLiteral("http://127.0.0.1:%1").arg(test::closedPort()));
        f.bloc->add(ana());
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.states(), (QStringList{"submitting", "failure: Exception: Connection refused"}));
    }

    void anUnreadableStoreGivesTheStoresText() {
        Fixture f;
        f.backend.onPost(kRegisterPath, 201);
        // Must come after the Fixture, whose constructor still needs the store to write the
        // session. The submission then finds no store and has to end in a failure state, with no
        // request sent.
        Preferences::registerInstance(nullptr);
        f.bloc->add(ana());
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.states(),
                 (QStringList{"submitting", "failure: the preference store is not available"}));
        QCOMPARE(f.backend.requestCount(), 0);
    }

    // Calls the repository without a bloc, so the text is checked before it becomes a state
    // message. It needs no session and sends a default-built model, because only the status
    // decides the result.
    void theRepositoryFailsWithItsOwnText() {
        test::TestStores stores;
        FakeBackend backend;
        CustomerRepository repository(backend.baseUrl());
        backend.onPost(kRegisterPath, 201);
        QVERIFY(test::awaitTask(repository.saveCustomer(CustomerModel{})));
        for (const int status : {200, 400}) {
            backend.onPost(kRegisterPath, status);
            // awaitTask passes the task's exception on to the caller. Reaching QFAIL means that
            // the call returned normally, which for 200 or 400 is an error.
            try {
                test::awaitTask(repository.saveCustomer(CustomerModel{}));
                QFAIL("a status other than 201 was taken as success");
            } catch (const ApiException& e) {
                QCOMPARE(e.toString(), QStringLiteral("Exception: Failed to save customer"));
            }
        }
    }

    void twoSubmitsRunSideBySide() {
        Fixture f;
        // The first answer is slow and refused, the second quick and accepted: each run
        // emits its own two states, in answer order.
        f.backend.on("POST", kRegisterPath, FakeBackend::Reply{500, {}, 300});
        f.bloc->add(ana());
        // The first request must have reached the backend before the answer is replaced below, or
        // both submissions could get the 201.
        QVERIFY(f.backend.waitForRequests(1));
        f.backend.onPost(kRegisterPath, 201);
        f.bloc->add(ana());
        QTRY_COMPARE(f.recorder->states.size(), size_t(4));
        QCOMPARE(f.states(), (QStringList{"submitting", "submitting", "success", kSaveFailed}));
    }

    void eachSubmissionReadsTheStoreAfresh() {
        Fixture f;
        f.backend.onPost(kRegisterPath, 201);
        f.bloc->add(ana());
        // The first run has to finish before the store changes, otherwise it might already read
        // p-8.
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        // Only the program is replaced, under the same bloc. A value cached from the first run
        // would show up as p-7 in the second request.
        f.stores.prefs().setAll(
            {{"programId", QStringLiteral("p-8")}, {"programName", QStringLiteral("Bakery")}});
        f.bloc->add(ana());
        QTRY_COMPARE(f.recorder->states.size(), size_t(4));
        QVERIFY(f.backend.requests()[0].body.contains(R"("programId":"p-7")"));
        QVERIFY(f.backend.requests()[1].body.contains(R"("programId":"p-8")"));
    }

    void aClosedHolderDropsTheResultOfASaveInFlight() {
        test::TestStores stores;
        test::storeSession(test::staffSession({.program = test::lunchClub()}));
        FakeBackend backend;
        backend.on("POST", kRegisterPath, FakeBackend::Reply{201, {}, 200});
        auto bloc = CustomerBloc::create(std::make_shared<CustomerRepository>(backend.baseUrl()));
        // Observes the bloc without keeping it alive, so the test can tell when the last owner has
        // let go.
        std::weak_ptr<CustomerBloc> weak = bloc;
        QObject context;
        int seen = 0;
        bloc->listen(&context, [&seen](const CustomerState&) { ++seen; });
        bloc->add(ana());
        // The one state seen so far is "submitting"; the delayed answer leaves time to close the
        // bloc before the result arrives.
        QTRY_COMPARE(seen, 1);
        QVERIFY(backend.waitForRequests(1));
        bloc->close();
        bloc.reset();
        // The answer must really have been sent, or the unchanged count below would prove nothing.
        // The weak pointer then has to expire, which shows that the finished run no longer holds
        // the bloc.
        QVERIFY(backend.waitForReplies(1));
        QTRY_VERIFY(weak.expired());
        QCOMPARE(seen, 1);
    }
};

// The Q_OBJECT class is defined in this source file, so its generated moc code has to be included
// after the class.
QTEST_MAIN(CustomerBlocTest)
#include "test_customer_bloc.moc"
