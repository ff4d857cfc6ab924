// Text from terminals reaches the database only as bound values: names, numbers, codes and
// ids holding quotes and SQL are stored and compared as the characters they are. Each row
// sends one hostile text through every field it can go in; afterwards the demo data must be
// exactly as it was (no row changed, no table gone).
#include "devbackend_fixture.h"
#include "store.h"

using namespace devbackend_test;

class DevBackendHostileTextTest : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<Backend> backend_;
    QByteArray token_;

    Reply post(const char* path, const json& body) {
        return backend_->post(QString::fromLatin1(path), body, token_);
    }

  private Q_SLOTS:
    void init() {
        backend_ = std::make_unique<Backend>();
        QVERIFY2(backend_->started(), qPrintable(backend_->error()));
        token_ = backend_->token(QStringLiteral("owner@example.com"));
        QVERIFY(!token_.isEmpty());
    }
    void cleanup() { backend_.reset(); }

    void textIsNeverSql_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << R"(O'Brien)";
        QTest::newRow("always true") << R"(' OR '1'='1)";
        QTest::newRow("always true, double quotes") << R"(" OR "1"="1)";
        QTest::newRow("comment out the rest") << R"(4000123412340001'--)";
        QTest::newRow("drop a table") << R"(x'); DROP TABLE customers;--)";
        QTest::newRow("raise every balance") << R"('; UPDATE customers SET balance = 999;--)";
        QTest::newRow("union") << R"(' UNION SELECT id, balance, 1 FROM customers--)";
        QTest::newRow("like wildcards") << R"(%_%)";
        QTest::newRow("backslash and NUL-like") << R"(\'\0\x00)";
    }
    void textIsNeverSql() {
        QFETCH(QString, text);
        const std::string t = text.toStdString();

        // Sign-in: an unknown account, not a server error.
        QCOMPARE(backend_->signIn(text, QStringLiteral("x")).status, 401);

        // Loads: the customer, the program and the card are looked up, never found.
        QCOMPARE(post("/loyalty-client/load", loadBody(t)).status, 404);
        QCOMPARE(post("/loyalty-client/load", phoneLoadBody(t)).status, 404);
        QCOMPARE(post("/loyalty-client/load", loadBody("4000123412340001", t.c_str())).status, 404);

        // Tickets: an unknown code is simply not valid; an unknown event is not found.
        Reply r = post("/events-customer/verify", verifyBody(t));
        QCOMPARE(r.status, 201);
        QCOMPARE(r.body, QByteArray(R"({"valid":false,"expired":false,"entries":0})"));
        QCOMPARE(post("/events-customer/verify", verifyBody("JAZZVALID0000001", t.c_str())).status,
                 404);

        // Registration takes the text as a name and e-mail; the customer is served by card.
        json customer = customerBody("27825550100");
        customer["customerName"] = t;
        customer["customerEmail"] = t;
        r = post("/loyalty-client", customer);
        QCOMPARE(r.status, 201);
        const std::string card = r.parsed()["cardNumber"].get<std::string>();
        r = post("/loyalty-client/load", loadBody(card));
        QCOMPARE(r.status, 201);
        QCOMPARE(r.parsed()["balanceScore"], 2);

        // A path holding the text names no organization.
        const QString org = QString::fromLatin1(QUrl::toPercentEncoding(text));
        QCOMPARE(
            backend_->send("GET", "/loyalty-program/organization/1001" + org, {}, token_).status,
            404);

        // Nothing else moved: the demo customer's next stamp is her fourth, the lists and
        // the accounts are whole.
        r = post("/loyalty-client/load", loadBody("4000123412340001"));
        QCOMPARE(r.status, 201);
        QCOMPARE(r.parsed()["balanceScore"], 4);
        devbackend::Store& store = backend_->backend().store();
        QCOMPARE(store.balanceByCard("prog-coffee", "4000123412340002")->balance, 9);
        QCOMPARE(store.balanceByCard("prog-coffee", "4000123412340003")->balance, 0);
        r = backend_->send("GET", "/loyalty-program/organization/1001", {}, token_);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.parsed().size(), size_t(2));
        QCOMPARE(
            backend_->signIn(QStringLiteral("staff@example.com"), QLatin1String(kPassword)).status,
            200);
    }
};

QTEST_MAIN(DevBackendHostileTextTest)
#include "test_devbackend_hostile_text.moc"
