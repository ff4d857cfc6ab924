/*
 * Signs in through a real LoginBloc and AuthRepository against a local fake server, then checks
 * the emitted states, the request bytes and what reached the preferences and the credential store.
 * Harness owns the bloc, records the kind of its states in order and lets a test wait for a number
 * of them. The _data functions feed answers that must be accepted or refused, and tokenWith makes
 * many of their tokens by changing claims of a valid set. Stores and backend have to exist before
 * the event is added, since the login handler runs against both. A test that checks for absence
 * first waits for the final state or for the end of the handler, as an earlier look would pass for
 * the wrong reason.
 */
#include "constants/constants.h"
#include "features/auth/bloc/login_bloc/login_bloc.h"
#include "features/auth/repositories/auth_repository.h"
#include "platform/http/api_exception.h"
#include "platform/http/http_client.h"
#include "support/await_task.h"
#include "support/fake_backend.h"
#include "support/jwt_builder.h"
#include "support/refusing_credential_store.h"
#include "support/stderr_capture.h"
#include "support/test_env.h"

#include <QtTest>

#include <cstdio>
#include <unistd.h>

using namespace tavrin;
using namespace tavrin::test;
using Json = nlohmann::ordered_json;

namespace {

// The order matters: kindOf casts the index of the formStatus variant to this enum, so the
// enumerators must follow the order of the variant's alternatives. Inserting or moving an
// alternative there without doing the same here makes the tests compare the wrong kinds.
enum Kind { Initial, Submitting, Success, Failed };

// Reduces a state to the position of its active form status, so whole runs can be compared as
// plain lists such as {Submitting, Success}.
Kind kindOf(const LoginState& state) {
    return Kind(state.formStatus.index());
}

// A LoginBloc against `baseUrl` that records the kinds of the states it emits.
struct Harness {
    // Listening starts in the body, when kinds already exists. The listener captures this, so a
    // Harness must stay at the address where it was built; a test that has to end one early holds
    // it through a unique_ptr.
    explicit Harness(const QString& baseUrl)
        : bloc(LoginBloc::create(std::make_shared<AuthRepository>(baseUrl))) {
        bloc->listen(&context, [this](const LoginState& s) { kinds.append(kindOf(s)); });
    }
    // Closes the bloc while kinds still exists. A handler that is still running may keep the bloc
    // alive beyond this point, as closedWhileInFlightStoresNothing shows.
    ~Harness() { bloc->close(); }
    // Returns true as soon as at least `states` new states have come, false after 15 s. More
    // states than expected also give true, so callers compare the exact list afterwards.
    bool submit(const QString& email = QStringLiteral("ana@shop.test"),
                const QString& password = QStringLiteral("s3cret pass"), int states = 2) {
        // Taken before the event is added, so the wait counts new states alone. On a second submit
        // after {Submitting, Failed} it is 2, and the wait ends at 4.
        const auto before = kinds.size();
        bloc->add(SubmitLoginEvent{email, password});
        return QTest::qWaitFor([&] { return kinds.size() >= before + states; }, 15000);
    }
    QObject context;
    std::shared_ptr<LoginBloc> bloc;
    QList<Kind> kinds;
};

// Applies `change` to a complete, acceptable set of claims, so a row's outcome comes down to the
// claims it touches.
QByteArray tokenWith(const std::function<void(Json&)>& change) {
    Json claims = staffClaims();
    change(claims);
    return makeJwt(claims);
}

// The preference keys a successful login writes together and a failed one must leave absent. The
// token is not among them: it belongs to the credential store and is checked there separately.
const QStringList kProfileKeys = {"isLoggedIn",     "isAdmin",  "isSuperAdmin",
                                  "userName",       "userId",   "userEmail",
                                  "organizationId", "features", "permissions"};

} // namespace

class LoginBlocTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Restores the process-wide timeout after the row that shortens it to 300 ms. It also runs
    // when that row fails, so later tests do not inherit the short limit.
    void cleanup() { http::setTransferTimeout(http::defaultTransferTimeout); }

    void successStoresTheSession() {
        TestStores stores;
        FakeBackend backend;
        const QByteArray token = makeJwt(staffClaims());
        backend.onPost("/auth/login", 200, loginAnswer(token));
        Harness h(backend.baseUrl());
        // The initial state is read from the bloc itself: it is not emitted to the listener, so
        // the recorded list starts with Submitting.
        QCOMPARE(kindOf(h.bloc->state()), Initial);

        // The password holds a non-ASCII letter and quotes to exercise both encodings: the letter
        // must arrive as the UTF-8 bytes c3 a4, and the quotes escaped with a backslash.
        QVERIFY(h.submit(QStringLiteral("ana@shop.test"), QStringLiteral("p\u00e4ss \"7\"")));
        QCOMPARE(h.kinds, (QList<Kind>{Submitting, Success}));

        // The request: exact bytes, key order, the single header of the sign-in.
        QCOMPARE(backend.requestCount(), 1);
        const auto& request = backend.lastRequest();
        QCOMPARE(request.path, QByteArray("/auth/login"));
        QCOMPARE(
            request.body,
            QByteArray("{\"email\":\"ana@shop.test\",\"password\":\"p\xc3\xa4ss \\\"7\\\"\"}"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(!request.hasHeader("Accept") || request.header("Accept") == "*/*");
        QVERIFY(!request.hasHeader("Authorization"));

        // The keys are spelled out as text here, so a change to the stored names, which would lose
        // sessions already on disk, fails this test.
        Preferences& p = stores.prefs();
        QCOMPARE(p.getBool("isLoggedIn"), std::optional<bool>(true));
        QCOMPARE(p.getBool("isAdmin"), std::optional<bool>(false));
        // Differs from isAdmin on purpose: with equal values, two swapped claims would go
        // unnoticed.
        QCOMPARE(p.getBool("isSuperAdmin"), std::optional<bool>(true));
        QCOMPARE(p.getString("userName"), std::optional<QString>("Ana"));
        QCOMPARE(p.getString("userId"), std::optional<QString>("u-17"));
        QCOMPARE(p.getString("userEmail"), std::optional<QString>("ana@shop.test"));
        QCOMPARE(p.getInt("organizationId"), std::optional<qint64>(42));
        // The claim's own JSON text: key order kept, 2.0 stays a real number.
        QCOMPARE(p.getString("features"),
                 std::optional<QString>(R"({"loyalty":1,"events":2.0,"onboarding":"3"})"));
        QCOMPARE(p.getString("permissions"), std::optional<QString>(R"({"loyalty":7})"));
        QVERIFY(!p.contains("userToken")); // the token lives in the credential store only
        QCOMPARE(awaitTask(stores.credentials().read("userToken")),
                 std::optional<QString>(QString::fromLatin1(token)));

        // The password went nowhere but the request.
        p.flush();
        // The flush above comes first because saving is deferred; without it the file might be
        // missing or older than this login.
        QFile file(stores.preferencesPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Searches for the part before the first quote. The full password would be escaped inside
        // JSON, so a search for it could miss a stored copy.
        QVERIFY(!file.readAll().contains("p\xc3\xa4ss"));

        // The session remembers where it was issued and when its token ends.
        QCOMPARE(p.getString(PrefKeys::backendOrigin), std::optional(backend.baseUrl()));
        QCOMPARE(p.getInt(PrefKeys::tokenExpiresAt), std::optional<qint64>(1999999999));

        // The next authenticated request to that backend carries the token; one to another
        // backend does not.
        const HttpHeaders headers = awaitTask(ApiConstants::buildAuthHeaders(backend.baseUrl()));
        // Authorization is the last entry of the list. For the other backend two entries remain,
        // the same number as after the token is removed in refusedKeyringKeepsTokenForThisRunOnly.
        QCOMPARE(headers.constLast().second, "Bearer " + token);
        QCOMPARE(
            awaitTask(ApiConstants::buildAuthHeaders(QStringLiteral("https://other.test"))).size(),
            2);
    }

    // All keys of one login reach the file in the same save.
    void keysLandOnDiskTogether() {
        TestStores stores;
        FakeBackend backend;
        backend.onPost("/auth/login", 200, loginAnswer(makeJwt(staffClaims())));
        Harness h(backend.baseUrl());
        QVERIFY(h.submit());
        // Waits for the login's own save instead of calling flush(). The file is read as soon as
        // it appears, so a login that saved key by key could be caught here with some of them
        // missing.
        QTRY_VERIFY(QFile::exists(stores.preferencesPath()));
        QFile file(stores.preferencesPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Json onDisk = Json::parse(file.readAll().toStdString());
        for (const QString& key : kProfileKeys)
            QVERIFY2(onDisk.contains(key.toStdString()), qPrintable(key));
    }

    void optionalClaims_data() {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<QString>("features");
        QTest::addColumn<QString>("permissions");
        QTest::newRow("no emailVerified") << tokenWith([](Json& c) { c.erase("emailVerified"); })
                                          << R"({"loyalty":1,"events":2.0,"onboarding":"3"})"
                                          << R"({"loyalty":7})";
        // The text "false" passes, while the JSON boolean false is refused in
        // failuresStoreNothing: the claim blocks a sign-in by that exact value, not by being
        // absent, null or of another type.
        QTest::newRow("emailVerified as text false")
            << tokenWith([](Json& c) { c["emailVerified"] = "false"; })
            << R"({"loyalty":1,"events":2.0,"onboarding":"3"})"
            << R"({"loyalty":7})";
        QTest::newRow("emailVerified null")
            << tokenWith([](Json& c) { c["emailVerified"] = nullptr; })
            << R"({"loyalty":1,"events":2.0,"onboarding":"3"})"
            << R"({"loyalty":7})";
        // Absent claims are stored as an empty object rather than left out, so both keys exist
        // after any login in this table.
        QTest::newRow("no features, no permissions") << tokenWith([](Json& c) {
            c.erase("features");
            c.erase("permissions");
        }) << "{}"
                                                     << "{}";
        QTest::newRow("null features and permissions") << tokenWith([](Json& c) {
            c["features"] = nullptr;
            c["permissions"] = nullptr;
        }) << "{}"
                                                       << "{}";
        // Stored as no feature, so the session reads at every start instead of failing.
        QTest::newRow("features of another shape grant nothing") << tokenWith([](Json& c) {
            c["features"] = Json::array({1, 2});
            c["permissions"] = "x";
        }) << "{}"
                                                                 << "{}";
        QTest::newRow("padded payload") <<
            [] {
                QByteArray t = makeJwt(staffClaims());
                QList<QByteArray> parts = t.split('.');
                // Pads the payload to a multiple of four: a length of 4n+2 gains two '=', 4n+3
                // gains one and 4n gains none. JWTs normally leave the padding out, and the
                // decoder has to take both forms.
                while (parts[1].size() % 4)
                    parts[1] += '=';
                return parts.join('.');
            }() << R"({"loyalty":1,"events":2.0,"onboarding":"3"})"
                                        << R"({"loyalty":7})";
    }
    void optionalClaims() {
        QFETCH(QByteArray, token);
        QFETCH(QString, features);
        QFETCH(QString, permissions);
        TestStores stores;
        FakeBackend backend;
        backend.onPost("/auth/login", 200, loginAnswer(token));
        Harness h(backend.baseUrl());
        QVERIFY(h.submit());
        QCOMPARE(h.kinds, (QList<Kind>{Submitting, Success}));
        QCOMPARE(stores.prefs().getString("features"), std::optional<QString>(features));
        QCOMPARE(stores.prefs().getString("permissions"), std::optional<QString>(permissions));
        QCOMPARE(stores.prefs().getBool("isLoggedIn"), std::optional<bool>(true));
    }

    // Every bad answer ends in SubmissionFailed and leaves the stored session as it was.
    void failuresStoreNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const auto answer = [](const QByteArray& token) { return loginAnswer(token); };
        // Pairs status 200 with a well-formed token whose claims were changed, so the refusal has
        // to come from checking the claims. The token is built within the call, before the row is
        // stored.
        const auto claimRow = [&](const char* name, std::function<void(Json&)> change) {
            QTest::newRow(name) << 200 << answer(tokenWith(change));
        };
        QTest::newRow("no access_token") << 200 << QByteArray(R"({"token":"x"})");
        QTest::newRow("null access_token") << 200 << QByteArray(R"({"access_token":null})");
        QTest::newRow("numeric access_token") << 200 << QByteArray(R"({"access_token":12345})");
        QTest::newRow("object access_token") << 200 << QByteArray(R"({"access_token":{"a":1}})");
        // The next rows put one, two and four parts around the three that a token must have.
        QTest::newRow("one part") << 200 << answer("abc");
        QTest::newRow("two parts")
            << 200 << answer(makeJwt(staffClaims()).split('.').mid(0, 2).join('.'));
        QTest::newRow("four parts") << 200 << answer(makeJwt(staffClaims()) + ".x");
        QTest::newRow("empty token") << 200 << answer("");
        QTest::newRow("bad base64") << 200 << answer("eyJhbGciOiJIUzI1NiJ9.e$yJ9.c2ln");
        // The '+' belongs to standard base64, where base64url uses '-'. The payload has 12
        // characters, a valid length, so the alphabet is what fails.
        QTest::newRow("standard base64 alphabet") << 200 << answer("a.eyJ+Pz8iOjF9.c");
        // Five characters are one group of four and one left over. A single character carries 6
        // bits, less than a byte, so no data encodes to this length.
        QTest::newRow("impossible length") << 200 << answer("a.eyJhI.c");
        QTest::newRow("payload is an array") << 200 << answer(makeJwtFromPayload("[1,2]"));
        QTest::newRow("payload is a text") << 200 << answer(makeJwtFromPayload("\"claims\""));
        QTest::newRow("payload is not JSON") << 200 << answer(makeJwtFromPayload("{isAdmin:true"));
        QTest::newRow("payload is empty") << 200 << answer(makeJwtFromPayload(""));
        // The brackets are balanced, so this is valid JSON, and an array as features is accepted
        // in optionalClaims. What makes it fail is the depth of 5000.
        QTest::newRow("payload nested too deep")
            << 200
            << answer(makeJwtFromPayload("{\"features\":" + QByteArray(5000, '[') +
                                         QByteArray(5000, ']') + "}"));
        // Makes two rows for each of the six required claims, one without it and one with null,
        // twelve in all. The temporary row name lives until claimRow returns, which is as long as
        // it is needed.
        for (const char* name :
             {"isAdmin", "isSuperAdmin", "firstName", "userId", "email", "organizationId"}) {
            claimRow(qPrintable(QStringLiteral("%1 missing").arg(name)),
                     [name](Json& c) { c.erase(name); });
            claimRow(qPrintable(QStringLiteral("%1 null").arg(name)),
                     [name](Json& c) { c[name] = nullptr; });
        }
        // From here on the types must match exactly: the text "true" and the number 1 are not
        // booleans, and 42.0 is not an integer although its value is whole.
        claimRow("isAdmin as text", [](Json& c) { c["isAdmin"] = "true"; });
        claimRow("isSuperAdmin as number", [](Json& c) { c["isSuperAdmin"] = 1; });
        claimRow("firstName as number", [](Json& c) { c["firstName"] = 7; });
        claimRow("userId as number", [](Json& c) { c["userId"] = 17; });
        claimRow("email as array", [](Json& c) { c["email"] = Json::array(); });
        claimRow("organizationId as text", [](Json& c) { c["organizationId"] = "42"; });
        claimRow("organizationId as real", [](Json& c) { c["organizationId"] = 42.0; });
        // This is 2^64 - 1, above the qint64 maximum of 9223372036854775807. An unchecked
        // conversion would wrap it to -1 and store that as the organization.
        claimRow("organizationId out of range",
                 [](Json& c) { c["organizationId"] = 18446744073709551615ull; });
        claimRow("emailVerified false", [](Json& c) { c["emailVerified"] = false; });
        // The body is a valid login answer, so the status alone causes the failure: 201 does not
        // count as success here.
        QTest::newRow("status 201") << 201 << answer(makeJwt(staffClaims()));
        QTest::newRow("status 401") << 401 << QByteArray(R"({"message":"Unauthorized"})");
        QTest::newRow("status 500") << 500 << QByteArray();
        QTest::newRow("body not JSON") << 200 << QByteArray("<html>ok</html>");
        QTest::newRow("body is an array") << 200 << QByteArray("[]");
        QTest::newRow("body is empty") << 200 << QByteArray();
        // Two million brackets that are not closed. The parser must report an error without using
        // up the stack on the nesting.
        QTest::newRow("body nested deep") << 200 << QByteArray(2'000'000, '[');
        QTest::newRow("body of 9 MiB")
            << 200 << QByteArray(R"({"access_token":")") + QByteArray(9 << 20, 'a') + "\"}";
    }
    void failuresStoreNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TestStores stores;
        // A session stored before stays exactly as it was.
        stores.prefs().setAll({{"programId", QStringLiteral("p1")}, {"stampCounter", qint64(3)}});
        FakeBackend backend;
        backend.onPost("/auth/login", status, body);
        Harness h(backend.baseUrl());
        QVERIFY(h.submit());
        QCOMPARE(h.kinds, (QList<Kind>{Submitting, Failed}));
        // None of these keys was set beforehand, so finding one means that the failed login wrote
        // it.
        for (const QString& key : kProfileKeys)
            QVERIFY2(!stores.prefs().contains(key), qPrintable(key));
        QCOMPARE(stores.prefs().getString("programId"), std::optional<QString>("p1"));
        QCOMPARE(stores.prefs().getInt("stampCounter"), std::optional<qint64>(3));
        QCOMPARE(awaitTask(stores.credentials().read("userToken")), std::nullopt);
    }

    void transportFailuresStoreNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("refused connection") << "refused";
        QTest::newRow("never answers") << "timeout";
        QTest::newRow("untrusted certificate") << "untrusted";
    }
    void transportFailuresStoreNothing() {
        QFETCH(QString, kind);
        TestStores stores;
        // Declared outside the branches because the server must outlive the request. It stays null
        // in the refused row, which has no server left.
        std::unique_ptr<FakeBackend> backend;
        QString baseUrl;
        if (kind == "refused") {
            // Lives just until the end of this block: the address remains in baseUrl, but nothing
            // listens on its port any more, so the connection is refused.
            FakeBackend gone;
            baseUrl = gone.baseUrl();
        } else if (kind == "timeout") {
            // Set before the request starts and far below the 15 s that submit() waits, so the
            // failure comes from the client's timeout and not from the test's own.
            http::setTransferTimeout(std::chrono::milliseconds(300));
            backend = std::make_unique<FakeBackend>();
            FakeBackend::Reply never;
            never.neverAnswer = true;
            backend->on("POST", "/auth/login", never);
            baseUrl = backend->baseUrl();
        } else {
            backend = std::make_unique<FakeBackend>(FakeBackend::Transport::UntrustedTls);
            // The answer would be a successful login, so accepting the certificate would show up
            // as Success and stored keys.
            backend->onPost("/auth/login", 200, loginAnswer(makeJwt(staffClaims())));
            baseUrl = backend->baseUrl();
        }
        Harness h(baseUrl);
        QVERIFY(h.submit());
        QCOMPARE(h.kinds, (QList<Kind>{Submitting, Failed}));
        for (const QString& key : kProfileKeys)
            QVERIFY(!stores.prefs().contains(key));
        QCOMPARE(awaitTask(stores.credentials().read("userToken")), std::nullopt);
        // Zero requests shows that the connection ended before the email and password were sent,
        // not merely that the answer was thrown away.
        if (kind == "untrusted") QCOMPARE(backend->requestCount(), 0);
    }

    // The client's own text, not Qt's "server replied: Bad Request" with the URL.
    void aBadRequestFailsWithTheClientsOwnText() {
        TestStores stores;
        FakeBackend backend;
        backend.onPost("/auth/login", 400, R"({"message":["email must be an email"]})");
        // Calls the repository without a bloc, because the text is checked on the exception
        // itself, which awaitTask passes on to the catch below.
        AuthRepository repository(backend.baseUrl());
        try {
            awaitTask(repository.login(QStringLiteral("a@b.c"), QStringLiteral("pw")));
            QFAIL("a 400 answer was taken as success");
        } catch (const ApiException& e) {
            QCOMPARE(e.toString(), QStringLiteral("Exception: Failed to log in"));
        }
    }

    void retryAfterFailureSubmitsAgain() {
        TestStores stores;
        FakeBackend backend;
        backend.onPost("/auth/login", 401, "{}");
        Harness h(backend.baseUrl());
        QVERIFY(h.submit());
        // Replaces the earlier 401 answer for the same path; the bloc stays the same, so this also
        // shows that a failure does not block it.
        backend.onPost("/auth/login", 200, loginAnswer(makeJwt(staffClaims())));
        QVERIFY(h.submit());
        QCOMPARE(h.kinds, (QList<Kind>{Submitting, Failed, Submitting, Success}));
        QCOMPARE(backend.requestCount(), 2);
        // Equal bodies show that the failed attempt left no trace in the second request.
        QCOMPARE(backend.requests()[0].body, backend.requests()[1].body);
    }

    // Two submissions sent at once each run their own handler and emit their own two states.
    void concurrentSubmissionsRunSideBySide() {
        TestStores stores;
        FakeBackend backend;
        FakeBackend::Reply slow{200, loginAnswer(makeJwt(staffClaims()))};
        // The delay keeps the first answer back until both events are being handled. Handlers run
        // one after the other would give Submitting, Success, Submitting, Success instead of the
        // order expected below.
        slow.delayMs = 200;
        backend.on("POST", "/auth/login", slow);
        Harness h(backend.baseUrl());
        h.bloc->add(SubmitLoginEvent{"a@shop.test", "one"});
        h.bloc->add(SubmitLoginEvent{"b@shop.test", "two"});
        QTRY_COMPARE_WITH_TIMEOUT(h.kinds.size(), 4, 10000);
        QCOMPARE(h.kinds, (QList<Kind>{Submitting, Submitting, Success, Success}));
        QCOMPARE(backend.requestCount(), 2);
    }

    // The keyring refuses the token: the login works for this run, the next start asks again.
    void refusedKeyringKeepsTokenForThisRunOnly() {
        TestStores stores;
        CredentialStore::registerInstance(std::make_unique<RunFallbackCredentialStore>(
            std::make_unique<RefusingCredentialStore>()));
        FakeBackend backend;
        const QByteArray token = makeJwt(staffClaims());
        backend.onPost("/auth/login", 200, loginAnswer(token));
        backend.onGet("/events/organization/42", 200, "[]");
        Harness h(backend.baseUrl());
        StderrCapture console;
        QVERIFY(h.submit());
        const QByteArray printed = console.text();
        QCOMPARE(h.kinds, (QList<Kind>{Submitting, Success}));
        // isLoggedIn is left out so that the next start shows the form, while the rest of the
        // profile, such as userName, is stored because this run still needs it.
        QVERIFY(!stores.prefs().contains("isLoggedIn"));
        QCOMPARE(stores.prefs().getString("userName"), std::optional<QString>("Ana"));
        QCOMPARE(printed.count('\n'), 1);
        QVERIFY2(printed.contains("kept in memory for this run only"), printed.constData());
        QVERIFY2(printed.contains("No keyring here"), printed.constData());
        QVERIFY(!printed.contains(token));

        const HttpHeaders headers = awaitTask(ApiConstants::buildAuthHeaders(backend.baseUrl()));
        // The inner store refused the token, so this header can be filled only from the copy in
        // memory.
        QCOMPARE(headers.constLast(),
                 (std::pair<QByteArray, QByteArray>("Authorization", "Bearer " + token)));
        // A logout removes the in-memory token as well.
        QVERIFY(awaitTask(CredentialStore::open().remove("userToken")));
        QCOMPARE(awaitTask(ApiConstants::buildAuthHeaders(backend.baseUrl())).size(), 2);
    }

    // The screen went away while the request ran: no state, nothing stored.
    void closedWhileInFlightStoresNothing() {
        TestStores stores;
        FakeBackend backend;
        FakeBackend::Reply slow{200, loginAnswer(makeJwt(staffClaims()))};
        // Leaves time to destroy the Harness while the answer is still on its way.
        slow.delayMs = 200;
        backend.on("POST", "/auth/login", slow);
        auto h = std::make_unique<Harness>(backend.baseUrl());
        h->bloc->add(SubmitLoginEvent{"a@shop.test", "one"});
        // Makes sure the request has reached the server. Closing earlier could end the login
        // before it was sent, which is a different case.
        QVERIFY(backend.waitForRequests(1));
        // The running handler holds the holder: once it is gone, the handler has ended.
        std::weak_ptr<LoginBloc> running = h->bloc;
        // Runs the Harness destructor, which closes the bloc and then drops the test's own
        // reference to it.
        h.reset();
        // Still alive here, so the handler was indeed running when the bloc was closed.
        QVERIFY(!running.expired());
        // The checks below mean something only after the handler has ended; made right after the
        // reset, they would pass before the answer had even arrived.
        QTRY_VERIFY_WITH_TIMEOUT(running.expired(), 10000);
        for (const QString& key : kProfileKeys)
            QVERIFY(!stores.prefs().contains(key));
        QCOMPARE(awaitTask(stores.credentials().read("userToken")), std::nullopt);
    }
};

QTEST_MAIN(LoginBlocTest)
#include "test_login_bloc.moc"
