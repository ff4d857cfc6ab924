// The reference backend's calls, their semantics and their refusals, over real HTTP.
#include "devbackend_fixture.h"

#include "store.h"

using namespace devbackend_test;

// Drives the backend through its HTTP interface and compares statuses, and often exact answer
// bytes, with what the seeded data must give. Qt Test runs init() before each test function and
// each data row, so every case starts from a fresh database and a new staff token and may use up
// tickets or stamps freely. The load, verify and registerCustomer helpers post a body with that
// token unless given another. Where an answer does not show what was kept, the test reads the
// store of the in-process backend directly.
class DevBackendApiTest : public QObject {
    Q_OBJECT
  private:
    // Replaced in init() and dropped in cleanup(). Its database sits in a temporary folder that
    // goes with it, so nothing carries over from one row to the next.
    std::unique_ptr<Backend> backend_;
    QByteArray staff_;

    // A null token means the staff member's. Backend::token() also returns a null array when a
    // sign-in fails, so a test that passes another person's token checks first that it is not
    // empty; otherwise the call would quietly run as staff.
    Reply load(const json& body, const QByteArray& token = {}) {
        return backend_->post(QStringLiteral("/loyalty-client/load"), body,
                              token.isNull() ? staff_ : token);
    }
    Reply verify(const json& body, const QByteArray& token = {}) {
        return backend_->post(QStringLiteral("/events-customer/verify"), body,
                              token.isNull() ? staff_ : token);
    }
    Reply registerCustomer(const json& body, const QByteArray& token = {}) {
        return backend_->post(QStringLiteral("/loyalty-client"), body,
                              token.isNull() ? staff_ : token);
    }

  private Q_SLOTS:
    void init() {
        backend_ = std::make_unique<Backend>();
        // A failed check in init() makes Qt Test skip the test function, so the tests can use
        // backend_ and staff_ without checking them again.
        QVERIFY2(backend_->started(), qPrintable(backend_->error()));
        staff_ = backend_->token(QStringLiteral("staff@example.com"));
        QVERIFY(!staff_.isEmpty());
    }
    void cleanup() { backend_.reset(); }

    void listsAnswerIdsAndNamesInOrder() {
        const Reply programs =
            backend_->send("GET", "/loyalty-program/organization/1001", {}, staff_);
        QCOMPARE(programs.status, 200);
        // Comparing raw bytes rather than parsed JSON also pins the key order, the compact form
        // and the order of the entries.
        QCOMPARE(programs.body, QByteArray(R"([{"id":"prog-coffee","name":"Coffee Card"},)"
                                           R"({"id":"prog-lunch","name":"Lunch Club"}])"));
        const Reply events = backend_->send("GET", "/events/organization/1001", {}, staff_);
        QCOMPARE(events.status, 200);
        QCOMPARE(events.body, QByteArray(R"([{"id":"evt-jazz","name":"Jazz on the Lawn"},)"
                                         R"({"id":"evt-market","name":"Night Market"}])"));
        // Even the door staff may see the lists: the settings screen is for everyone.
        const QByteArray door = backend_->token(QStringLiteral("door@example.com"));
        QCOMPARE(backend_->send("GET", "/loyalty-program/organization/1001", {}, door).status, 200);
    }

    void loadByCardAndByPhone() {
        // One point brings this card to 4, so it is seeded with 3 of 10 stamps.
        Reply r = load(loadBody("4000123412340001"));
        QCOMPARE(r.status, 201);
        QCOMPARE(r.body, QByteArray(R"({"goalAchieved":false,"balanceScore":4,"programGoal":10})"));
        // The same person in the lunch program is another card with its own balance.
        r = load(phoneLoadBody("27821234567", "prog-lunch"));
        QCOMPARE(r.status, 201);
        QCOMPARE(r.body, QByteArray(R"({"goalAchieved":true,"balanceScore":5,"programGoal":5})"));
        // The phone leads to the same coffee card that was loaded by number above: 4 becomes 5.
        // The lunch load in between did not touch it.
        r = load(phoneLoadBody("27821234567"));
        QCOMPARE(r.parsed()["balanceScore"], 5);
    }

    // A card that reaches its goal keeps the full balance until the next load, which starts it
    // again: 9 + 1 gives 10 with goalAchieved true, then the next point gives 1, not 11.
    void goalThenFreshCard() {
        // Pieter holds 9 of 10 stamps.
        Reply r = load(loadBody("4000123412340002"));
        QCOMPARE(r.status, 201);
        QCOMPARE(r.parsed()["goalAchieved"], true);
        QCOMPARE(r.parsed()["balanceScore"], 10);
        r = load(loadBody("4000123412340002"));
        QCOMPARE(r.parsed()["goalAchieved"], false);
        QCOMPARE(r.parsed()["balanceScore"], 1);
        // The answers carry no lifetime points or goal count, so these are read from the store.
        const auto stored = backend_->backend().store().balanceByCard(
            QStringLiteral("prog-coffee"), QStringLiteral("4000123412340002"));
        QVERIFY(stored);
        QCOMPARE(stored->balance, 1);
        // Only the two loads count here; the 9 seeded stamps are part of the balance but not of
        // the lifetime points.
        QCOMPARE(stored->lifetimePoints, 2);
        QCOMPARE(stored->goalsReached, 1);
    }

    // These bodies are all well formed, so they pass the body checks and get 404 from the lookup,
    // not 400.
    void loadFindsNoCustomer_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("unknown card")
            << QByteArray::fromStdString(loadBody("4000999999999999").dump());
        // The card number is looked up within the program named in the body, here prog-coffee by
        // default.
        QTest::newRow("card of the other program")
            << QByteArray::fromStdString(loadBody("4000123412340012").dump());
        QTest::newRow("unknown phone")
            << QByteArray::fromStdString(phoneLoadBody("27820000000").dump());
        QTest::newRow("unknown program")
            << QByteArray::fromStdString(loadBody("4000123412340001", "prog-none").dump());
    }
    void loadFindsNoCustomer() {
        QFETCH(QByteArray, body);
        QCOMPARE(backend_->send("POST", "/loyalty-client/load", body, staff_).status, 404);
    }

    // Every malformed body is refused before anything is stored.
    void badBodies_data() {
        // The body travels as raw bytes because some rows are not JSON at all.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        // The body is serialized at once, so a caller may go on changing the same json object for
        // its next row.
        auto row = [](const char* name, const char* path, const json& body) {
            QTest::newRow(name) << QString::fromLatin1(path)
                                << QByteArray::fromStdString(body.dump());
        };
        const char* loadPath = "/loyalty-client/load";
        // QTestData stores a const char* as a QString, which matches the type of the "path"
        // column.
        QTest::newRow("load: not JSON") << loadPath << QByteArray("cardNumber=4000123412340001");
        QTest::newRow("load: empty") << loadPath << QByteArray();
        row("load: an array", loadPath, json::array({loadBody("4000123412340001")}));
        // Each group of rows starts again from a valid body and spoils one field, so a 400 can
        // only come from that field. The three points rows share one object because each
        // assignment replaces the value before it.
        json b = loadBody("4000123412340001");
        b["points"] = "1";
        row("load: points as text", loadPath, b);
        // Serialized as 1.0, which a JSON parser reads as a floating-point number; a whole value
        // is not enough, the type has to be an integer.
        b["points"] = 1.0;
        row("load: points as a real number", loadPath, b);
        b["points"] = 0;
        row("load: no points", loadPath, b);
        b = loadBody("4000123412340001");
        // The organization id is text in request bodies, so even the right number is refused when
        // it is not a string.
        b["organizationId"] = 1001;
        row("load: organization as a number", loadPath, b);
        b["organizationId"] = "10x1";
        row("load: organization not digits", loadPath, b);
        b = loadBody("4000123412340001");
        // Exactly one of cardNumber and phoneNumber may be set. loadBody() sends the phone as
        // null, so filling it in gives both; the next row nulls the card and leaves neither.
        b["phoneNumber"] = "27821234567";
        row("load: card and phone", loadPath, b);
        b = loadBody("4000123412340001");
        b["cardNumber"] = nullptr;
        row("load: neither card nor phone", loadPath, b);
        b = loadBody("4000123412340001");
        b["cardNumber"] = 4000123412340001LL;
        row("load: card as a number", loadPath, b);
        b = loadBody("4000123412340001");
        // Here the key is missing altogether, unlike the rows that send null.
        b.erase("programId");
        row("load: no program", loadPath, b);

        const char* verifyPath = "/events-customer/verify";
        json v = verifyBody("JAZZVALID0000001");
        v["organizationId"] = 1001;
        row("verify: organization as a number", verifyPath, v);
        v = verifyBody("JAZZVALID0000001");
        v["code"] = nullptr;
        row("verify: code null", verifyPath, v);
        v = verifyBody("JAZZVALID0000001");
        v.erase("employeeId");
        row("verify: no employee", verifyPath, v);

        const char* customerPath = "/loyalty-client";
        json c = customerBody("27825550001");
        c["optInMarketing"] = "true";
        row("register: opt-in as text", customerPath, c);
        c = customerBody("27825550001");
        c["currentScore"] = 1.5;
        row("register: real score", customerPath, c);
        c = customerBody("+27 82 555 0001");
        row("register: phone not digits", customerPath, c);
        c = customerBody("27825550001");
        // Spaces alone count as no name, so a check for an empty string would not be enough.
        c["customerName"] = "  ";
        row("register: blank name", customerPath, c);
        c = customerBody("27825550001");
        // The e-mail may be null, as customerBody() sends it, or text, as registerThenLoad() sends
        // it, but no other type.
        c["customerEmail"] = false;
        row("register: e-mail a boolean", customerPath, c);
    }
    void badBodies() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QCOMPARE(backend_->send("POST", path, body, staff_).status, 400);
        // This card's lifetime points start at 0 and grow with each load, so a point stored before
        // the refusal would show here. Its balance would be a poorer check, as it is seeded above
        // 0.
        const auto stored = backend_->backend().store().balanceByCard(
            QStringLiteral("prog-coffee"), QStringLiteral("4000123412340001"));
        QCOMPARE(stored->lifetimePoints, 0);
    }

    void bodiesOver64KiBAreRefused() {
        json b = loadBody("4000123412340001");
        // The proof alone is 65536 characters, so the other fields push the whole body over the
        // cap.
        b["proofUrl"] = std::string(64 * 1024, 'x');
        QCOMPARE(load(b).status, 413);
        // The connection was closed cleanly: the next call works.
        QCOMPARE(load(loadBody("4000123412340001")).status, 201);
        // Just under the cap is read (and refused for what it is).
        QCOMPARE(backend_->send("POST", "/loyalty-client/load", QByteArray(64 * 1024, ' '), staff_)
                     .status,
                 400);
    }

    // A known path with the wrong method gives 405 and an unknown path 404. All calls carry a
    // valid token, so no 401 can hide the difference.
    void unknownRoutesAndMethods() {
        QCOMPARE(backend_->send("GET", "/loyalty-client/load", {}, staff_).status, 405);
        QCOMPARE(backend_->send("POST", "/loyalty-program/organization/1001", "{}", staff_).status,
                 405);
        // An organization that is not a number does not match the route, so this is 404 and not
        // 400.
        QCOMPARE(backend_->send("GET", "/loyalty-program/organization/abc", {}, staff_).status,
                 404);
        QCOMPARE(backend_->send("GET", "/admin", {}, staff_).status, 404);
    }

    // The staff member belongs to 1001. The bodies are valid apart from naming 2002, so the 403
    // comes from the organization check.
    void callsRefuseAnotherOrganization() {
        json b = loadBody("4000123412340001");
        b["organizationId"] = "2002";
        QCOMPARE(load(b).status, 403);
        json v = verifyBody("JAZZVALID0000001");
        v["organizationId"] = "2002";
        QCOMPARE(verify(v).status, 403);
        json c = customerBody("27825550001");
        c["organizationId"] = "2002";
        QCOMPARE(registerCustomer(c).status, 403);
    }

    // A request wrong in several ways gets the refusal of the first check it fails, the
    // same for every write: token, body, organization, then the menu rule.
    void writesCheckInOneOrder_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("caller"); // whose token, if any
        QTest::addColumn<int>("status");
        // Two of the refusals share status 403, so only the error text tells which check spoke. An
        // empty value leaves the text unchecked.
        QTest::addColumn<QByteArray>("error");
        struct Write {
            const char* name;
            const char* path;
            json body;
            const char* noPermission;
        };
        const Write writes[] = {
            {"load", "/loyalty-client/load", loadBody("4000123412340001"),
             "no permission to load points"},
            {"verify", "/events-customer/verify", verifyBody("JAZZVALID0000001"),
             "no permission to check tickets"},
            {"register", "/loyalty-client", customerBody("27825550001"),
             "no permission to register customers"},
        };
        // Four rows for each of the three writes, twelve in all. Each of the first three rows
        // fails two checks at once and expects the refusal of the earlier one; the last fails the
        // menu rule alone.
        for (const Write& w : writes) {
            json otherOrg = w.body;
            otherOrg["organizationId"] = "2002";
            const QByteArray other = QByteArray::fromStdString(otherOrg.dump());
            const QByteArray own = QByteArray::fromStdString(w.body.dump());
            // Names another organization and lacks the remaining fields, so it could earn 400 or
            // 403; 400 shows that the body is checked first.
            const QByteArray malformedOther = R"({"organizationId":"2002"})";
            // The return type has to be spelled out: without it the lambda would return QTestData
            // by value, and that class cannot be copied.
            const auto row = [&](const char* c) -> QTestData& {
                return QTest::addRow("%s: %s", w.name, c) << QString::fromLatin1(w.path);
            };
            row("no token, not JSON") << QByteArray("x") << "" << 401 << QByteArray();
            row("malformed, other organization")
                << malformedOther << "staff@example.com" << 400 << QByteArray();
            // The trainee lacks the permission too, so the text "another organization" proves that
            // the organization is checked before the menu rule.
            row("other organization, no permission")
                << other << "trainee@example.com" << 403 << QByteArray("another organization");
            row("no permission") << own << "trainee@example.com" << 403
                                 << QByteArray(w.noPermission);
        }
    }
    void writesCheckInOneOrder() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, caller);
        QFETCH(int, status);
        QFETCH(QByteArray, error);
        // A row without a caller leaves the token null, and send() then adds no Authorization
        // header. The load() and verify() helpers would put in the staff token instead, so this
        // test calls send() itself.
        const QByteArray token = caller.isEmpty() ? QByteArray() : backend_->token(caller);
        // A failed sign-in would also give an empty token and turn a permission row into a 401
        // row.
        QVERIFY(caller.isEmpty() || !token.isEmpty());
        const Reply reply = backend_->send("POST", path, body, token);
        QCOMPARE(reply.status, status);
        if (!error.isEmpty()) {
            // value() falls back to an empty string when the answer has no "error" key, so the
            // comparison fails instead of throwing.
            QCOMPARE(QByteArray::fromStdString(reply.parsed().value("error", std::string())),
                     error);
        }
    }

    // The backend applies the menu's rule itself.
    void featurePermissions_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("loadStatus");
        QTest::addColumn<int>("verifyStatus");
        QTest::newRow("super-administrator") << "owner@example.com" << 201 << 201;
        QTest::newRow("administrator") << "manager@example.com" << 201 << 201;
        QTest::newRow("staff with both") << "staff@example.com" << 201 << 201;
        QTest::newRow("door staff") << "door@example.com" << 403 << 201;
        QTest::newRow("loyalty without permission") << "trainee@example.com" << 403 << 403;
    }
    void featurePermissions() {
        QFETCH(QString, email);
        QFETCH(int, loadStatus);
        QFETCH(int, verifyStatus);
        const QByteArray token = backend_->token(email);
        QVERIFY(!token.isEmpty());
        QCOMPARE(load(loadBody("4000123412340001"), token).status, loadStatus);
        // Registering customers follows the same permission as loading points. The phone can be
        // reused in every row because each row has its own database; otherwise the second
        // registration would get 409.
        QCOMPARE(registerCustomer(customerBody("27825550001"), token).status,
                 loadStatus == 201 ? 201 : 403);
        // 201 means only that the caller may check tickets; whether the ticket admits anyone is in
        // the body, which verifyTickets() covers.
        QCOMPARE(verify(verifyBody("JAZZGROUP0000004"), token).status, verifyStatus);
    }

    // Each code is checked twice, since a successful check uses up an entry. In the answer,
    // entries counts those used so far, including the one just granted: a ticket for one gives
    // valid with 1, then not valid, still with 1.
    void verifyTickets_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::newRow("valid once")
            << "JAZZVALID0000001"
            << "evt-jazz" << QByteArray(R"({"valid":true,"expired":false,"entries":1})")
            << QByteArray(R"({"valid":false,"expired":false,"entries":1})");
        QTest::newRow("expired") << "JAZZEXPIRED00001"
                                 << "evt-jazz"
                                 << QByteArray(R"({"valid":false,"expired":true,"entries":0})")
                                 << QByteArray(R"({"valid":false,"expired":true,"entries":0})");
        QTest::newRow("used up") << "JAZZUSEDUP000001"
                                 << "evt-jazz"
                                 << QByteArray(R"({"valid":false,"expired":false,"entries":1})")
                                 << QByteArray(R"({"valid":false,"expired":false,"entries":1})");
        // A ticket for two stays valid on the second check, and entries goes from 1 to 2.
        QTest::newRow("two entries")
            << "MRKTVALID0000002"
            << "evt-market" << QByteArray(R"({"valid":true,"expired":false,"entries":1})")
            << QByteArray(R"({"valid":true,"expired":false,"entries":2})");
        // For a known event, an unknown code is an ordinary answer with valid false, not a 404.
        // The code of another event gets the same answer, so the two cannot be told apart.
        QTest::newRow("unknown code")
            << "NOSUCHCODE000000"
            << "evt-jazz" << QByteArray(R"({"valid":false,"expired":false,"entries":0})")
            << QByteArray(R"({"valid":false,"expired":false,"entries":0})");
        QTest::newRow("code of the other event")
            << "MRKTVALID0000001"
            << "evt-jazz" << QByteArray(R"({"valid":false,"expired":false,"entries":0})")
            << QByteArray(R"({"valid":false,"expired":false,"entries":0})");
        // The leading space stays part of the code, and the answer is that of an unknown one.
        QTest::newRow("code with spaces")
            << " JAZZVALID0000002"
            << "evt-jazz" << QByteArray(R"({"valid":false,"expired":false,"entries":0})")
            << QByteArray(R"({"valid":false,"expired":false,"entries":0})");
    }
    void verifyTickets() {
        QFETCH(QString, code);
        QFETCH(QString, event);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        // verifyBody() takes the event as a const char*, so this string keeps the characters alive
        // for both calls.
        const std::string eventId = event.toStdString();
        Reply r = verify(verifyBody(code.toStdString(), eventId.c_str()));
        QCOMPARE(r.status, 201);
        QCOMPARE(r.body, first);
        r = verify(verifyBody(code.toStdString(), eventId.c_str()));
        QCOMPARE(r.status, 201);
        QCOMPARE(r.body, second);
    }

    // Unlike an unknown code, an unknown event is an error: the body is well formed and the ticket
    // code is used elsewhere as a valid one, so only the event can cause the 404.
    void verifyUnknownEventIsNotFound() {
        QCOMPARE(verify(verifyBody("JAZZVALID0000001", "evt-none")).status, 404);
    }

    void registerThenLoad() {
        Reply r = registerCustomer(customerBody("27825550001"));
        QCOMPARE(r.status, 201);
        const json answer = r.parsed();
        QVERIFY(answer["cardNumber"].is_string());
        QCOMPARE(answer["cardNumber"].get<std::string>().size(), size_t(16));
        // The starting score counts: the first load makes it 2.
        r = load(phoneLoadBody("27825550001"));
        QCOMPARE(r.status, 201);
        QCOMPARE(r.parsed()["balanceScore"], 2);
        // The card number given out at registration opens the same balance as the phone: 2 becomes
        // 3.
        r = load(loadBody(answer["cardNumber"].get<std::string>()));
        QCOMPARE(r.parsed()["balanceScore"], 3);

        // The same phone twice in one program is a conflict; in another program it is new.
        QCOMPARE(registerCustomer(customerBody("27825550001")).status, 409);
        // This phone belongs to a seeded customer of the coffee program, so the conflict also
        // covers people who were not registered in this test.
        QCOMPARE(registerCustomer(customerBody("27821234567")).status, 409);
        QCOMPARE(registerCustomer(customerBody("27825550001", "prog-lunch")).status, 201);
        // A phone not used before, so the unknown program is the only reason for refusal.
        QCOMPARE(registerCustomer(customerBody("27825550002", "prog-none")).status, 404);

        json withEmail = customerBody("27825550003");
        withEmail["customerEmail"] = "nomsa@example.com";
        withEmail["optInMarketing"] = false;
        QCOMPARE(registerCustomer(withEmail).status, 201);
    }

    // Two terminals loading onto the same customers at once lose nothing.
    void concurrentLoadsLoseNothing() {
        constexpr int kTerminals = 4;
        constexpr int kLoadsEach = 25;
        // One manager for each terminal gives each its own connections. They must live until the
        // last answer is in, because a manager takes its replies with it when it is destroyed.
        std::vector<std::unique_ptr<QNetworkAccessManager>> terminals;
        QList<QNetworkReply*> replies;
        const QByteArray body = QByteArray::fromStdString(loadBody("4000123412340003").dump());
        for (int t = 0; t < kTerminals; ++t) {
            terminals.push_back(std::make_unique<QNetworkAccessManager>());
            // Nothing waits inside these loops: all 100 requests are handed over first, so that
            // many are under way together.
            for (int i = 0; i < kLoadsEach; ++i) {
                QNetworkRequest request(QUrl(backend_->baseUrl() + "/loyalty-client/load"));
                request.setRawHeader("Content-Type", "application/json; charset=UTF-8");
                request.setRawHeader("Authorization", "Bearer " + staff_);
                replies.append(terminals.back()->post(request, body));
            }
        }
        int created = 0;
        int goals = 0;
        for (QNetworkReply* reply : replies) {
            // While the loop waits for one reply, the event loop also completes others. Their
            // finished signal has then already passed, and waiting for it would only run into the
            // timeout.
            if (!reply->isFinished()) {
                QSignalSpy finished(reply, &QNetworkReply::finished);
                QVERIFY(finished.wait(60000));
            }
            if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 201) {
                ++created;
                const QByteArray answer = reply->readAll();
                // The bool adds 0 or 1, so goals is the number of answers that announced a goal.
                goals +=
                    json::parse(answer.constBegin(), answer.constEnd())["goalAchieved"].get<bool>();
            }
            delete reply;
        }
        QCOMPARE(created, kTerminals * kLoadsEach);
        const auto stored = backend_->backend().store().balanceByCard(
            QStringLiteral("prog-coffee"), QStringLiteral("4000123412340003"));
        // If two loads read the same old balance and both wrote it back, a point would be lost and
        // this would fall below 100.
        QCOMPARE(stored->lifetimePoints, kTerminals * kLoadsEach);
        // From 0 with a goal of 10: ten goals in a hundred stamps, the last one just reached.
        QCOMPARE(stored->goalsReached, 10);
        // The answers must announce as many goals as the store counted, so no goal is reported
        // twice or left out when loads overlap.
        QCOMPARE(goals, 10);
        QCOMPARE(stored->balance, 10);
    }
};

// Supplies main() with an application object, which the event loop behind the server, the network
// manager and the signal waits needs.
QTEST_MAIN(DevBackendApiTest)
#include "test_devbackend_api.moc"
