/*
 * Drives StampCaptureBloc from a submitted event to its recorded states, with a real repository
 * talking over HTTP to a fake backend on this machine. Each test fills the stores, sets the
 * backend's reply, adds a card or phone event and waits for a loading state followed by success or
 * error. The request body and headers are checked on the backend's side. Some tests call the
 * repository directly to see its own errors, which the bloc replaces with one general text. Stores
 * and backend must be in place before an event is added, because the handler reads the session
 * when it runs.
 */
#include "features/stamp_capture/bloc/stamp_capture_bloc.h"
#include "features/stamp_capture/repositories/stamp_capture_repository.h"
#include "platform/http/api_exception.h"
#include "platform/http/http_client.h"
#include "support/await_task.h"
#include "support/fake_backend.h"
#include "support/settle.h"
#include "support/stored_session.h"
#include "support/test_env.h"

#include <QtTest>

using namespace tavrin;
using test::FakeBackend;

namespace {

const QByteArray kLoadPath = "/loyalty-client/load";
const QByteArray kGoodAnswer = R"({"goalAchieved":false,"balanceScore":7,"programGoal":10})";

// The unnamed TestStores parameter is not read. It makes the caller show that it has test stores,
// since the session is written through test::storeSession and not through this argument.
void storeSession(test::TestStores&, qint64 organizationId = 42, bool program = true) {
    test::StoredSession session;
    // Writes through profile without creating it, so this relies on a new StoredSession already
    // holding one.
    session.profile->userId = QStringLiteral("u1");
    session.profile->email = QStringLiteral("ana@example.org");
    session.profile->organizationId = organizationId;
    // With program false the choice stays unset, which gives a signed-in user who has not picked a
    // program.
    if (program)
        session.program = test::StoredChoice{QStringLiteral("p-7"), QStringLiteral("Coffee")};
    test::storeSession(session);
}

// Turns a state into short text so that whole sequences can be compared as string lists. Error
// states include their message, so one comparison checks both kind and wording. A new state type
// needs its own branch here, because there is no fallback text.
QString kindOf(const StampCaptureState& state) {
    return std::visit(
        [](const auto& s) -> QString {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, StampCaptureInitial>) return QStringLiteral("initial");
            if constexpr (std::is_same_v<T, LoadingCardCaptureState>)
                return QStringLiteral("card loading");
            if constexpr (std::is_same_v<T, SuccessCardCaptureState>)
                return QStringLiteral("card success");
            if constexpr (std::is_same_v<T, ErrorCardCaptureState>)
                return QStringLiteral("card error: ") + s.message;
            if constexpr (std::is_same_v<T, LoadingPhoneCaptureState>)
                return QStringLiteral("phone loading");
            if constexpr (std::is_same_v<T, SuccessPhoneCaptureState>)
                return QStringLiteral("phone success");
            if constexpr (std::is_same_v<T, ErrorPhoneCaptureState>)
                return QStringLiteral("phone error: ") + s.message;
        },
        state);
}

QStringList kinds(const std::vector<StampCaptureState>& states) {
    QStringList out;
    for (const auto& s : states)
        out << kindOf(s);
    return out;
}

// The general text for a card load that went wrong, already with the prefix that kindOf adds, so
// it can stand directly in an expected state list.
const QString kFailed = QStringLiteral("card error: Failed to capture customer points.");

// Members are destroyed in reverse order: the recorder goes before the bloc it observes, and the
// bloc's reference is released before the backend and the stores. Keep this order when adding
// members.
struct Fixture {
    test::TestStores stores;
    FakeBackend backend;
    std::shared_ptr<StampCaptureBloc> bloc;
    std::unique_ptr<test::StateRecorder<StampCaptureBloc>> recorder;
    // Without an argument the repository talks to the fixture's own backend. Passing a URL sends
    // it elsewhere, as the refused connection test does.
    explicit Fixture(QString baseUrl = {}) {
        bloc = StampCaptureBloc::create(std::make_shared<StampCaptureRepository>(
            baseUrl.isEmpty() ? backend.baseUrl() : baseUrl));
        // Attached before a test can add an event, so the loading state is not missed. The initial
        // state is not recorded, so index 0 is the first state after an event.
        recorder = std::make_unique<test::StateRecorder<StampCaptureBloc>>(*bloc);
    }
    QStringList states() const { return kinds(recorder->states); }
};

} // namespace

class StampCaptureBlocTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void startsInitial() {
        Fixture f;
        QCOMPARE(kindOf(f.bloc->state()), QStringLiteral("initial"));
    }

    void cardLoadSendsTheExactRequestAndSucceeds() {
        Fixture f;
        storeSession(f.stores);
        f.stores.prefs().setString(PrefKeys::backendOrigin, f.backend.baseUrl());
        // Writing the credential is a task, so it is awaited here; otherwise the event could be
        // handled before the token is stored.
        test::awaitTask(
            f.stores.credentials().write(QStringLiteral("userToken"), QStringLiteral("tok.en")));
        f.backend.onPost(kLoadPath, 201,
                         R"({"goalAchieved":true,"balanceScore":10,"programGoal":10,"extra":1})");
        f.bloc->add(SubmitCardCaptureEvent{QStringLiteral("1234567890123456"), 1});
        // Runs the event loop until the second state arrives or the wait times out. The size_t
        // cast is needed because QCOMPARE wants both sides to have the same type.
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.states(), (QStringList{"card loading", "card success"}));
        // Index 1 exists only because the size was checked above, and std::get throws if the state
        // is not a card success.
        const auto& response = std::get<SuccessCardCaptureState>(f.recorder->states[1]).response;
        QCOMPARE(response.toString(),
                 QStringLiteral(
                     "LoadLoyaltyResponse(goalAchieved: true, balanceScore: 10, programGoal: 10)"));

        QCOMPARE(f.backend.requestCount(), 1);
        const auto& request = f.backend.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, kLoadPath);
        QCOMPARE(
            request.body,
            QByteArray(
                R"({"organizationId":"42","points":1,"programId":"p-7","phoneNumber":null,"proofUrl":null,"cardNumber":"1234567890123456","employeeId":null})"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok.en"));
    }

    void phoneLoadGivesPhoneStatesAndBody_data() {
        QTest::addColumn<qint64>("organizationId");
        QTest::addColumn<QByteArray>("organizationText");
        QTest::newRow("organization 0") << qint64(0) << QByteArray("\"0\"");
        QTest::newRow("negative organization") << qint64(-12) << QByteArray("\"-12\"");
        // 9007199254740993 is 2^53 + 1, which a double cannot hold. A detour through floating
        // point would send 9007199254740992, so this row proves that the id stays an integer up to
        // its text form.
        QTest::newRow("large organization")
            << qint64(9007199254740993) << QByteArray("\"9007199254740993\"");
    }
    void phoneLoadGivesPhoneStatesAndBody() {
        QFETCH(qint64, organizationId);
        QFETCH(QByteArray, organizationText);
        Fixture f;
        storeSession(f.stores, organizationId);
        f.backend.onPost(kLoadPath, 201, kGoodAnswer);
        f.bloc->add(SubmitPhoneCaptureEvent{QStringLiteral("35799123456"), 1});
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.states(), (QStringList{"phone loading", "phone success"}));
        QCOMPARE(std::get<SuccessPhoneCaptureState>(f.recorder->states[1]).response.balanceScore,
                 7);
        // Compared with the card request, phoneNumber and cardNumber swap places as the null
        // field. The organization id is inserted with its quotes, because it must be sent as text.
        QCOMPARE(
            f.backend.lastRequest().body,
            R"({"organizationId":)" + organizationText +
                R"(,"points":1,"programId":"p-7","phoneNumber":"35799123456","proofUrl":null,"cardNumber":null,"employeeId":null})");
        // No token stored: no Authorization header at all.
        QVERIFY(!f.backend.lastRequest().hasHeader("Authorization"));
    }

    // A five-digit number is passed on unchanged, so checking the length is left to whoever adds
    // the event.
    void theHolderDoesNotCheckTheCardNumber() {
        Fixture f;
        storeSession(f.stores);
        f.backend.onPost(kLoadPath, 201, kGoodAnswer);
        f.bloc->add(SubmitCardCaptureEvent{QStringLiteral("12345"), 1});
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QVERIFY(f.backend.lastRequest().body.contains(R"("cardNumber":"12345")"));
    }

    void missingSessionDataSendsNothing_data() {
        QTest::addColumn<bool>("profile");
        QTest::addColumn<bool>("program");
        QTest::addColumn<bool>("event");
        QTest::addColumn<QString>("message");
        const QString restart = QStringLiteral("Error, please restart app.");
        const QString select = QStringLiteral("Please select program on the menu.");
        QTest::newRow("nothing stored") << false << false << false << restart;
        // Both profile and program are missing here, and the restart text must win, which fixes
        // the order of the two checks. A stored event does not stand in for a program.
        QTest::newRow("neither profile nor program, profile first")
            << false << false << true << restart;
        QTest::newRow("program but no profile") << false << true << false << restart;
        QTest::newRow("profile, no program") << true << false << false << select;
        QTest::newRow("profile and event, no program") << true << false << true << select;
    }
    void missingSessionDataSendsNothing() {
        QFETCH(bool, profile);
        QFETCH(bool, program);
        QFETCH(bool, event);
        QFETCH(QString, message);
        // Runs each row for card and phone. A new Fixture per pass keeps stored values, states and
        // request counts from carrying over.
        for (const bool card : {true, false}) {
            Fixture f;
            if (profile) storeSession(f.stores, 42, false);
            if (program)
                f.stores.prefs().setAll(
                    {{"programId", QStringLiteral("p")}, {"programName", QStringLiteral("P")}});
            if (event)
                f.stores.prefs().setAll(
                    {{"eventId", QStringLiteral("e")}, {"eventName", QStringLiteral("E")}});
            // A good answer is prepared although no request is expected, so a request sent by
            // mistake would end in success and break the state comparison too.
            f.backend.onPost(kLoadPath, 201, kGoodAnswer);
            if (card)
                f.bloc->add(SubmitCardCaptureEvent{QStringLiteral("1234567890123456"), 1});
            else
                f.bloc->add(SubmitPhoneCaptureEvent{QStringLiteral("35799123456"), 1});
            QTRY_COMPARE(f.recorder->states.size(), size_t(2));
            const QString kind = card ? QStringLiteral("card") : QStringLiteral("phone");
            // The loading state comes first even when the session is incomplete, so the stores are
            // checked after it has been emitted.
            QCOMPARE(f.states(), (QStringList{kind + " loading", kind + " error: " + message}));
            // The error state alone does not prove that nothing was sent. Waiting for the bloc and
            // backend to settle gives a late request time to arrive before the count is checked.
            QVERIFY(test::waitUntilSettled({f.bloc}, &f.backend));
            QCOMPARE(f.backend.requestCount(), 0);
        }
    }

    void aBrokenStoreIsACaptureFailure() {
        Fixture f;
        // Takes away the registered preferences, so reading the session itself fails. That must
        // give the general failure text and not the restart message used when the store works but
        // holds no profile.
        Preferences::registerInstance(nullptr);
        f.bloc->add(SubmitCardCaptureEvent{QStringLiteral("1234567890123456"), 1});
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.states().last(), kFailed);
        QCOMPARE(f.backend.requestCount(), 0);
    }

    // Wrong statuses, unreadable bodies and wrongly typed fields must all end in the same message,
    // so no server text reaches the user.
    void badAnswersAreOneCaptureFailure_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The body is valid here, so the status alone causes the failure: only 201 counts as
        // success, not the whole 2xx range.
        QTest::newRow("200 with a good body") << 200 << kGoodAnswer;
        QTest::newRow("202") << 202 << kGoodAnswer;
        QTest::newRow("401") << 401 << QByteArray(R"({"message":"Unauthorized"})");
        QTest::newRow("500") << 500 << QByteArray("Internal Server Error");
        QTest::newRow("not JSON") << 201 << QByteArray("<html>ok</html>");
        QTest::newRow("empty body") << 201 << QByteArray();
        QTest::newRow("JSON array") << 201 << QByteArray("[1,2,3]");
        QTest::newRow("balanceScore 7.0")
            << 201 << QByteArray(R"({"goalAchieved":false,"balanceScore":7.0,"programGoal":10})");
        QTest::newRow("goalAchieved missing")
            << 201 << QByteArray(R"({"balanceScore":7,"programGoal":10})");
        QTest::newRow("goalAchieved text true")
            << 201 << QByteArray(R"({"goalAchieved":"true","balanceScore":7,"programGoal":10})");
        QTest::newRow("programGoal null")
            << 201 << QByteArray(R"({"goalAchieved":false,"balanceScore":7,"programGoal":null})");
        QTest::newRow("400") << 400 << QByteArray(R"({"message":["cardNumber is invalid"]})");
        // The three needed fields are right and x would be ignored, but the outer object plus 64
        // arrays makes a depth of 65. The answer has to be refused for its nesting alone.
        QTest::newRow("ignored key nested 65 deep")
            << 201
            << (R"({"goalAchieved":false,"balanceScore":7,"programGoal":10,"x":)" +
                QByteArray(64, '[') + QByteArray(64, ']') + "}");
    }
    void badAnswersAreOneCaptureFailure() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Fixture f;
        storeSession(f.stores);
        f.backend.onPost(kLoadPath, status, body);
        f.bloc->add(SubmitCardCaptureEvent{QStringLiteral("1234567890123456"), 1});
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        QCOMPARE(f.states(), (QStringList{"card loading", kFailed}));
        // Exactly one request shows that a failed load is not repeated automatically.
        QCOMPARE(f.backend.requestCount(), 1);
        // The holder stays usable: the next load goes through.
        f.backend.onPost(kLoadPath, 201, kGoodAnswer);
        f.bloc->add(SubmitCardCaptureEvent{QStringLiteral("1234567890123456"), 1});
        QTRY_COMPARE(f.recorder->states.size(), size_t(4));
        // States from both loads are in the recorder, so mid(2) skips the failed pair and leaves
        // the second run.
        QCOMPARE(f.states().mid(2), (QStringList{"card loading", "card success"}));
    }

    // Calls the repository without a bloc, because the bloc would hide the repository's message
    // behind its own general text.
    void theRepositoryFailsWithItsOwnMessageOnAWrongStatus() {
        test::TestStores stores;
        FakeBackend backend;
        backend.onPost(kLoadPath, 200, kGoodAnswer);
        StampCaptureRepository repository(backend.baseUrl());
        LoadLoyalty body;
        body.organizationId = QStringLiteral("1");
        body.programId = QStringLiteral("p");
        body.cardNumber = QStringLiteral("1");
        try {
            test::awaitTask(repository.loadLoyaltyPoints(body));
            // Reached only if the call did not throw. QFAIL records the failure and returns, so it
            // does not end up in the catch block below.
            QFAIL("a 200 answer was taken as success");
        } catch (const ApiException& e) {
            QCOMPARE(e.toString(), QStringLiteral("Exception: Failed to load points"));
        }
        // Now the status is right but 7.0 is not an integer. Only some std::exception is required
        // here, since the error comes from reading the body and its text is not fixed.
        backend.onPost(kLoadPath, 201,
                       R"({"goalAchieved":false,"balanceScore":7.0,"programGoal":10})");
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 test::awaitTask(repository.loadLoyaltyPoints(body)));
    }

    void aBadRequestFailsWithTheRepositorysOwnText() {
        test::TestStores stores;
        FakeBackend backend;
        // The backend sends a message of its own, yet the exception must carry the same text as
        // for a wrong 200 status.
        backend.onPost(kLoadPath, 400, R"({"message":["cardNumber must be a string"]})");
        StampCaptureRepository repository(backend.baseUrl());
        LoadLoyalty body;
        body.organizationId = QStringLiteral("1");
        body.programId = QStringLiteral("p");
        body.cardNumber = QStringLiteral("1");
        try {
            test::awaitTask(repository.loadLoyaltyPoints(body));
            QFAIL("a 400 answer was taken as success");
        } catch (const ApiException& e) {
            QCOMPARE(e.toString(), QStringLiteral("Exception: Failed to load points"));
        }
    }

    void transportFailuresAreCaptureFailures() {
        {
            // Nothing listens on a closed port, so connecting fails at once. The fixture's own
            // backend still exists but is not contacted.
            Fixture refused(QStringLiteral("http://127.0.0.1:%1").arg(test::closedPort()));
            storeSession(refused.stores);
            refused.bloc->add(SubmitCardCaptureEvent{QStringLiteral("1234567890123456"), 1});
            QTRY_COMPARE(refused.recorder->states.size(), size_t(2));
            QCOMPARE(refused.states(), (QStringList{"card loading", kFailed}));
        }
        // The timeout is a setting shared by the whole http layer, so the old value is kept and
        // put back for the tests that follow.
        const auto previous = http::transferTimeout();
        // 300 ms lets the transfer give up well within the 5 seconds that QTRY_COMPARE waits by
        // default.
        http::setTransferTimeout(std::chrono::milliseconds(300));
        {
            Fixture silent;
            storeSession(silent.stores);
            FakeBackend::Reply never;
            // The backend takes the request but does not reply, so only the transfer timeout can
            // end this load.
            never.neverAnswer = true;
            silent.backend.on("POST", kLoadPath, never);
            silent.bloc->add(SubmitCardCaptureEvent{QStringLiteral("1234567890123456"), 1});
            QTRY_COMPARE(silent.recorder->states.size(), size_t(2));
            QCOMPARE(silent.states(), (QStringList{"card loading", kFailed}));
        }
        http::setTransferTimeout(previous);
    }

    void twoQuickSubmissionsGiveTwoRequestsAndTwoResults() {
        Fixture f;
        storeSession(f.stores);
        // The reply is held back so that the second submission starts while the first is still
        // waiting. With an immediate answer the two loads could run one after the other and the
        // overlap would go untested.
        FakeBackend::Reply slow{201, kGoodAnswer, 200};
        f.backend.on("POST", kLoadPath, slow);
        f.bloc->add(SubmitCardCaptureEvent{QStringLiteral("1111222233334444"), 1});
        f.bloc->add(SubmitCardCaptureEvent{QStringLiteral("5555666677778888"), 1});
        QTRY_COMPARE(f.recorder->states.size(), size_t(4));
        // Both started before either finished.
        QCOMPARE(f.states(),
                 (QStringList{"card loading", "card loading", "card success", "card success"}));
        QCOMPARE(f.backend.requestCount(), 2);
        QStringList cards;
        // Two overlapping requests may arrive in either order, so the list is sorted before
        // checking. Cutting each body at cardNumber makes the sort depend on the card digits,
        // which puts 1111 before 5555.
        for (const auto& r : f.backend.requests())
            cards << QString::fromUtf8(r.body.mid(r.body.indexOf("cardNumber")));
        cards.sort();
        QVERIFY(cards[0].startsWith(QStringLiteral("cardNumber\":\"1111")));
        QVERIFY(cards[1].startsWith(QStringLiteral("cardNumber\":\"5555")));
    }

    void eachSubmissionReadsTheStoreAfresh() {
        Fixture f;
        storeSession(f.stores);
        f.backend.onPost(kLoadPath, 201, kGoodAnswer);
        f.bloc->add(SubmitCardCaptureEvent{QStringLiteral("1"), 1});
        QTRY_COMPARE(f.recorder->states.size(), size_t(2));
        // Changes the program between two loads of the same bloc. The first request must carry p-7
        // and the second p-8, so a session cached in the bloc would fail here.
        f.stores.prefs().setAll(
            {{"programId", QStringLiteral("p-8")}, {"programName", QStringLiteral("Tea")}});
        f.bloc->add(SubmitCardCaptureEvent{QStringLiteral("1"), 1});
        QTRY_COMPARE(f.recorder->states.size(), size_t(4));
        QVERIFY(f.backend.requests()[0].body.contains(R"("programId":"p-7")"));
        QVERIFY(f.backend.requests()[1].body.contains(R"("programId":"p-8")"));
    }

    void aClosedHolderDropsTheResultOfALoadInFlight() {
        // Built by hand instead of with Fixture, because this test has to give up its own
        // reference to the bloc while the backend keeps running.
        test::TestStores stores;
        storeSession(stores);
        FakeBackend backend;
        backend.on("POST", kLoadPath, FakeBackend::Reply{201, kGoodAnswer, 200});
        auto bloc =
            StampCaptureBloc::create(std::make_shared<StampCaptureRepository>(backend.baseUrl()));
        QObject context;
        int seen = 0;
        // Counts states as they arrive. The counter is captured by reference, so it has to outlive
        // the listener.
        bloc->listen(&context, [&seen](const StampCaptureState&) { ++seen; });
        bloc->add(SubmitCardCaptureEvent{QStringLiteral("1234567890123456"), 1});
        QTRY_COMPARE(seen, 1); // loading
        // Makes sure that the request has reached the backend before closing, so the load really
        // is in flight and not merely queued.
        QVERIFY(backend.waitForRequests(1));
        // The screen goes away: it closes and drops its holder while the answer is pending.
        bloc->close();
        // Taken before the reset, because afterwards this is the only way to see when the bloc is
        // freed without keeping it alive.
        const std::weak_ptr<StampCaptureBloc> running = bloc;
        bloc.reset();
        // The running handler owns the holder: once it is freed, the answer has been handled.
        QVERIFY(backend.waitForReplies(1));
        QTRY_VERIFY(running.expired());
        // Still only the loading state: the successful answer came in after close and must not be
        // emitted. Checking earlier would prove nothing, as the handler might not have finished.
        QCOMPARE(seen, 1);
    }
};

// Provides main with an application object, whose event loop the network replies and the QTRY
// waits depend on.
QTEST_MAIN(StampCaptureBlocTest)
#include "test_stamp_capture_bloc.moc"
