/*
 * Runs the event code verification bloc against a scripted local HTTP backend and a stored staff
 * session, and checks emitted states, sent requests and error texts. A submitted code passes from
 * the bloc through the repository to the backend, and the answer comes back as a success or an
 * error state. A code the backend refuses is still a success state with valid=0; errors are kept
 * for missing session data, wrong statuses, unreadable bodies and failed connections. Since the
 * work is asynchronous, the tests wait for the state count before they look at anything else.
 */
#include "features/event_capture/bloc/event_capture_bloc.h"
#include "features/event_capture/repositories/event_capture_repository.h"
#include "platform/http/api_exception.h"
#include "support/await_task.h"
#include "support/fake_backend.h"
#include "support/settle.h"
#include "support/stored_session.h"
#include "support/test_env.h"

#include <QtTest>

using namespace tavrin;
using test::FakeBackend;

namespace {

const QByteArray kVerifyPath = "/events-customer/verify";
const QByteArray kValid = R"({"valid":true,"expired":false,"entries":1})";
// Leaves out entries on purpose; the response then reports 0 for it.
const QByteArray kInvalid = R"({"valid":false,"expired":true})";
// This is the bloc's own wording. The repository's exception says "Failed to verify code" instead,
// and that text does not reach the state.
const QString kFailed = QStringLiteral("error: Failed to verify event code.");

// One readable line per state, with what a test needs to tell them apart.
QString describe(const EventCaptureState& state) {
    return std::visit(
        [](const auto& s) -> QString {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, EventCodeCaptureInitial>)
                return QStringLiteral("initial");
            if constexpr (std::is_same_v<T, LoadingEventCodeCaptureState>)
                return QStringLiteral("loading");
            // The flags print as 1 or 0, so kInvalid reads "success valid=0 expired=1 entries=0".
            // The type says only that an answer was understood; whether the code was accepted is
            // in valid.
            if constexpr (std::is_same_v<T, SuccessEventCodeCaptureState>)
                return QStringLiteral("success valid=%1 expired=%2 entries=%3")
                    .arg(s.response.valid)
                    .arg(s.response.expired)
                    .arg(s.response.entries);
            if constexpr (std::is_same_v<T, ErrorEventCodeCaptureState>)
                return QStringLiteral("error: ") + s.message;
        },
        state);
}

// Declared in the order of need: the backend gives the URL for the bloc, and the recorder is built
// on the bloc. Teardown goes in reverse, so the recorder is gone before the fixture releases the
// bloc.
struct Fixture {
    test::TestStores stores;
    FakeBackend backend;
    std::shared_ptr<EventCaptureBloc> bloc;
    std::unique_ptr<test::StateRecorder<EventCaptureBloc>> recorder;
    // The default session has both things a verification needs: a profile, whose e-mail is sent as
    // employeeId, and an event. Passing std::nullopt stores nothing.
    explicit Fixture(std::optional<test::StoredSession> session = test::staffSession(
                         {.profile = test::staffMember(QStringLiteral("Ana"),
                                                       QStringLiteral("ana@example.org")),
                          .event = test::jazz()}),
                     QString baseUrl = {}) {
        if (session) {
            // Fills a missing origin with the URL the repository is about to get, so session and
            // requests point to the same place.
            if (session->origin.isEmpty())
                session->origin = baseUrl.isEmpty() ? backend.baseUrl() : baseUrl;
            test::storeSession(*session);
        }
        bloc = EventCaptureBloc::create(std::make_shared<EventCaptureRepository>(
            baseUrl.isEmpty() ? backend.baseUrl() : baseUrl));
        // Listening starts before any code is submitted. The initial state is not among the
        // entries, so a single run yields two.
        recorder = std::make_unique<test::StateRecorder<EventCaptureBloc>>(*bloc);
    }
    QStringList states() const {
        QStringList out;
        for (const auto& s : recorder->states)
            out << describe(s);
        return out;
    }
    // Only queues the event and returns; the caller has to wait on the recorder for the outcome.
    void submit(const QString& code) { bloc->add(SubmitEventCodeCaptureEvent{code}); }
};

} // namespace

class EventCaptureBlocTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void startsInitial() {
        Fixture f;
        QCOMPARE(describe(f.bloc->state()), QStringLiteral("initial"));
    }

    void sendsTheExactRequest() {
        Fixture f;
        // The write is awaited so that the token is in the store when the request's Authorization
        // header is made.
        test::awaitTask(
            f.stores.credentials().write(QStringLiteral("userToken"), QStringLiteral("tok.en")));
        f.backend.onPost(kVerifyPath, 201, kValid);
        // Blanks are the screen's business: the holder sends the code as given.
        f.submit(QStringLiteral(" JAZZVALID0000001 "));
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.states(), (QStringList{"loading", "success valid=1 expired=0 entries=1"}));
        QCOMPARE(f.backend.requestCount(), 1);
        const auto& request = f.backend.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, kVerifyPath);
        // Compared as raw bytes, which fixes the key order as well. Organization, event and
        // employee come from the stored session; just the code comes from the submitted event.
        QCOMPARE(
            request.body,
            QByteArray(
                R"({"organizationId":"42","eventId":"e-9","code":" JAZZVALID0000001 ","employeeId":"ana@example.org"})"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok.en"));
    }

    void aLongCodeIsSentAsTyped() {
        Fixture f;
        f.backend.onPost(kVerifyPath, 201, kInvalid);
        // 4000 digits, checked below with the quotes around them, so a shortened code would not
        // match. The refused answer is enough here, because only the request matters.
        const QString code(4000, QLatin1Char('7'));
        f.submit(code);
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.states().last(), QStringLiteral("success valid=0 expired=1 entries=0"));
        QVERIFY(f.backend.lastRequest().body.contains("\"code\":\"" + code.toLatin1() + '"'));
    }

    // Two conditions have to hold for a success: the status is 201, and the body is an object with
    // boolean valid and expired. Whatever breaks either one ends in the same fixed error text.
    void answersOfTheBackend_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");
        QTest::newRow("201 valid") << 201 << kValid << "success valid=1 expired=0 entries=1";
        QTest::newRow("201 refused and expired")
            << 201 << kInvalid << "success valid=0 expired=1 entries=0";
        // An explicit null for entries counts as 0, just like leaving the key out.
        QTest::newRow("201 entries null")
            << 201 << QByteArray(R"({"valid":true,"expired":false,"entries":null})")
            << "success valid=1 expired=0 entries=0";
        // The body is the one that succeeds under 201, so here the status alone causes the
        // failure.
        QTest::newRow("200 with a good body") << 200 << kValid << kFailed;
        QTest::newRow("400") << 400 << QByteArray(R"({"message":["code must be a string"]})")
                             << kFailed;
        QTest::newRow("404") << 404 << QByteArray() << kFailed;
        QTest::newRow("500") << 500 << QByteArray("Internal Server Error") << kFailed;
        // From here on the status is right and the body is at fault: first text that is no JSON,
        // then JSON that is no object, then objects with a missing or wrongly typed field.
        QTest::newRow("201 not JSON") << 201 << QByteArray("<html>ok</html>") << kFailed;
        QTest::newRow("201 empty body") << 201 << QByteArray() << kFailed;
        QTest::newRow("201 array") << 201 << QByteArray("[true,false]") << kFailed;
        QTest::newRow("201 string") << 201 << QByteArray(R"("valid")") << kFailed;
        QTest::newRow("201 without valid")
            << 201 << QByteArray(R"({"expired":false,"entries":1})") << kFailed;
        QTest::newRow("201 without expired") << 201 << QByteArray(R"({"valid":true})") << kFailed;
        // The text "true" is not converted to a boolean.
        QTest::newRow("201 valid as text")
            << 201 << QByteArray(R"({"valid":"true","expired":false})") << kFailed;
        // A fraction is refused, not rounded or cut to 1, although entries may be absent or null.
        QTest::newRow("201 entries 1.5")
            << 201 << QByteArray(R"({"valid":true,"expired":false,"entries":1.5})") << kFailed;
    }
    void answersOfTheBackend() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        Fixture f;
        f.backend.onPost(kVerifyPath, status, body);
        f.submit(QStringLiteral("JAZZVALID0000001"));
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.states(), (QStringList{"loading", result}));
        QCOMPARE(f.backend.requestCount(), 1);
    }

    void theRepositoryFailsWithItsOwnText() {
        test::TestStores stores;
        FakeBackend backend;
        EventCaptureRepository repository(backend.baseUrl());
        // The last field, the employee, is left empty; the values do not matter because the
        // scripted answer does not depend on them.
        const LoadEvent body{QStringLiteral("1"), QStringLiteral("e"), QStringLiteral("c"), {}};
        for (const int status : {200, 400}) {
            // Sends a readable body with the wrong status, so the exception can only come from the
            // status check.
            backend.onPost(kVerifyPath, status, kValid);
            try {
                test::awaitTask(repository.validateEventCode(body));
                QFAIL("a status other than 201 was taken as success");
            } catch (const ApiException& e) {
                QCOMPARE(e.toString(), QStringLiteral("Exception: Failed to verify code"));
            }
        }
    }

    // The profile is checked before the event: with both missing the user is told to restart, and
    // the hint to select an event appears only once a profile is there.
    void missingSessionDataSendsNothing_data() {
        QTest::addColumn<bool>("profile");
        QTest::addColumn<bool>("event");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing stored") << false << false << "Error, please restart app.";
        QTest::newRow("event but no profile") << false << true << "Error, please restart app.";
        QTest::newRow("profile, no event")
            << true << false << "Please select an event on the menu.";
    }
    void missingSessionDataSendsNothing() {
        QFETCH(bool, profile);
        QFETCH(bool, event);
        QFETCH(QString, message);
        Fixture f(test::staffSession(
            {.profile = test::staffMember(QStringLiteral("Ana"), QStringLiteral("ana@example.org")),
             .signedIn = profile,
             .event = test::when(event, test::jazz())}));
        // Prepared so that an unwanted request would succeed and be counted, not hide behind
        // another error.
        f.backend.onPost(kVerifyPath, 201, kValid);
        f.submit(QStringLiteral("JAZZVALID0000001"));
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.states(), (QStringList{"loading", "error: " + message}));
        // A request could still follow the error state, so the count is read only after everything
        // has come to rest.
        QVERIFY(test::waitUntilSettled({f.bloc}, &f.backend));
        QCOMPARE(f.backend.requestCount(), 0);
    }

    void aProfileWithAnEmptyEmailSendsAnEmptyEmployee() {
        Fixture f;
        // Overwrites the e-mail after the fixture has stored the session. The rest of the profile
        // stays, so the bloc must not treat the user as missing and still sends the request.
        f.stores.prefs().setString(QStringLiteral("userEmail"), QString());
        f.backend.onPost(kVerifyPath, 201, kValid);
        f.submit(QStringLiteral("C"));
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.backend.requestCount(), 1);
        QVERIFY(f.backend.lastRequest().body.endsWith(R"("employeeId":""})"));
    }

    // A refused connection gives the same text as a bad answer; the HTTP client's own message is
    // not shown, unlike in the customer bloc.
    void aClosedPortIsAVerifyFailure() {
        Fixture f(test::staffSession({.profile = test::staffMember(
                                          QStringLiteral("Ana"), QStringLiteral("ana@example.org")),
                                      .event = test::jazz()}),
                  QStringLiteral("http://127.0.0.1:%1").arg(test::closedPort()));
        f.submit(QStringLiteral("JAZZVALID0000001"));
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.states(), (QStringList{"loading", kFailed}));
    }

    void twoSubmitsRunSideBySideAndResultsFollowTheAnswers() {
        Fixture f;
        // The first answer is slow, the second quick: the results come in answer order.
        f.backend.on("POST", kVerifyPath, FakeBackend::Reply{201, kValid, 300});
        f.submit(QStringLiteral("FIRST"));
        // Waits until FIRST has reached the backend, so that the quick answer set next applies to
        // SECOND only.
        QVERIFY(f.backend.waitForRequests(1));
        f.backend.onPost(kVerifyPath, 201, kInvalid);
        f.submit(QStringLiteral("SECOND"));
        QTRY_COMPARE(f.recorder->states.size(), size_t(4));
        // Both runs start before either ends, hence two loading states in a row. SECOND then
        // finishes with the refused result, and FIRST follows with the accepted one once its delay
        // is over.
        QCOMPARE(f.states(),
                 (QStringList{"loading", "loading", "success valid=0 expired=1 entries=0",
                              "success valid=1 expired=0 entries=1"}));
        QCOMPARE(f.backend.requestCount(), 2);
        QVERIFY(f.backend.requests()[0].body.contains(R"("code":"FIRST")"));
        QVERIFY(f.backend.requests()[1].body.contains(R"("code":"SECOND")"));
    }

    void eachSubmissionReadsTheStoreAfresh() {
        Fixture f;
        f.backend.onPost(kVerifyPath, 201, kValid);
        f.submit(QStringLiteral("A"));
        // Lets the first run finish with e-9 before the stored event is changed.
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        f.stores.prefs().setAll(
            {{"eventId", QStringLiteral("e-10")}, {"eventName", QStringLiteral("Opera")}});
        f.submit(QStringLiteral("A"));
        QTRY_COMPARE(f.recorder->states.size(), size_t(4));
        // The same code is sent twice through the same bloc, so the differing eventId can only
        // come from a new read of the store.
        QVERIFY(f.backend.requests()[0].body.contains(R"("eventId":"e-9")"));
        QVERIFY(f.backend.requests()[1].body.contains(R"("eventId":"e-10")"));
    }

    void aClosedHolderDropsTheResultOfAVerificationInFlight() {
        test::TestStores stores;
        test::storeSession(test::staffSession(
            {.profile = test::staffMember(QStringLiteral("Ana"), QStringLiteral("ana@example.org")),
             .event = test::jazz()}));
        FakeBackend backend;
        backend.on("POST", kVerifyPath, FakeBackend::Reply{201, kValid, 200});
        auto bloc =
            EventCaptureBloc::create(std::make_shared<EventCaptureRepository>(backend.baseUrl()));
        QObject context;
        int seen = 0;
        // Counts calls instead of recording states, because the test needs only to know whether
        // anything arrives after close().
        bloc->listen(&context, [&seen](const EventCaptureState&) { ++seen; });
        bloc->add(SubmitEventCodeCaptureEvent{QStringLiteral("C")});
        QTRY_COMPARE(seen, 1);
        // Closing must hit a verification that is already under way, so the request has to have
        // arrived while its answer is still held back.
        QVERIFY(backend.waitForRequests(1));
        bloc->close();
        // Taken before the reset so the test can still follow the bloc without owning it; a shared
        // pointer here would keep it alive itself.
        const std::weak_ptr<const BlocBase> running = bloc;
        bloc.reset();
        QVERIFY(backend.waitForReplies(1));
        // The answer has gone out and the run has ended, so a result that was going to be emitted
        // would have been counted by now. The count stays at the single loading state.
        QVERIFY(test::waitUntilSettled({running}, &backend));
        QCOMPARE(seen, 1);
    }
};

QTEST_MAIN(EventCaptureBlocTest)
#include "test_event_capture_bloc.moc"
