/*
 * Pins down the JSON form of an event load: LoadEvent as the request body and LoadEventResponse as
 * the answer. Outgoing JSON is compared byte for byte, so key order and escaping count as
 * behaviour. Incoming JSON is parsed first and then given to fromJson, which has to throw on a
 * wrong type instead of converting it. Table rows supply the inputs, and nothing here uses the
 * network or stored data.
 */
#include "features/event_capture/models/load_event.h"
#include "features/event_capture/models/load_event_response.h"

#include <QtTest>

using namespace tavrin;

class LoadEventTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test calls this first and then runs the function of the same name without _data once per
    // row. QFETCH looks columns up by name, so names and types must agree in both.
    void serializeWritesFourStringsInOrder_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("employeeId");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain")
            << "JAZZVALID0000001"
            << "ana@example.org"
            << QByteArray(
                   R"({"organizationId":"42","eventId":"e-1","code":"JAZZVALID0000001","employeeId":"ana@example.org"})");
        // A null QString has to come out as "" and not as JSON null, and the blanks around the
        // code must survive untrimmed.
        QTest::newRow("no e-mail, blanks kept")
            << " AB 12 " << QString()
            << QByteArray(
                   R"({"organizationId":"42","eventId":"e-1","code":" AB 12 ","employeeId":""})");
        // Quote, backslash and newline get JSON escapes, while é stays as its two raw UTF-8 bytes
        // C3 A9.
        QTest::newRow("escaped, not interpreted")
            << "a\"b\\c\né"
            << "x"
            << QByteArray("{\"organizationId\":\"42\",\"eventId\":\"e-1\",\"code\":\"a\\\"b\\\\c\\n"
                          "\xC3\xA9\",\"employeeId\":\"x\"}");
    }
    void serializeWritesFourStringsInOrder() {
        QFETCH(QString, code);
        QFETCH(QString, employeeId);
        QFETCH(QByteArray, expected);
        const LoadEvent body{QStringLiteral("42"), QStringLiteral("e-1"), code, employeeId};
        QCOMPARE(body.serialize(), expected);
        // Collects the keys in iteration order. A container sorted by name would give code first,
        // so this also proves that insertion order is kept.
        std::vector<std::string> keys;
        const auto json = body.toJson();
        for (const auto& [key, value] : json.items()) {
            keys.push_back(key);
            QVERIFY(value.is_string());
        }
        QCOMPARE(keys,
                 (std::vector<std::string>{"organizationId", "eventId", "code", "employeeId"}));
    }

    void responseReadsStrictly_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("expired");
        // In rows where ok is false, the valid, expired and entries values are fillers that are
        // not compared.
        QTest::addColumn<qint64>("entries");
        QTest::newRow("all three, extra ignored")
            << QByteArray(R"({"entries":2,"expired":false,"valid":true,"note":"x"})") << true
            << true << false << qint64(2);
        // entries is the one optional field: missing or null gives 0, while valid and expired must
        // be present as real booleans.
        QTest::newRow("entries missing") << QByteArray(R"({"valid":false,"expired":true})") << true
                                         << false << true << qint64(0);
        QTest::newRow("entries null")
            << QByteArray(R"({"valid":true,"expired":false,"entries":null})") << true << true
            << false << qint64(0);
        QTest::newRow("entries negative")
            << QByteArray(R"({"valid":true,"expired":false,"entries":-1})") << true << true << false
            << qint64(-1);
        QTest::newRow("entries 1.5")
            << QByteArray(R"({"valid":true,"expired":false,"entries":1.5})") << false << false
            << false << qint64(0);
        // The parser stores 1.0 as a floating-point number, so it is refused although its value is
        // whole.
        QTest::newRow("entries 1.0")
            << QByteArray(R"({"valid":true,"expired":false,"entries":1.0})") << false << false
            << false << qint64(0);
        QTest::newRow("entries as text")
            << QByteArray(R"({"valid":true,"expired":false,"entries":"1"})") << false << false
            << false << qint64(0);
        QTest::newRow("valid missing") << QByteArray(R"({"expired":false,"entries":1})") << false
                                       << false << false << qint64(0);
        QTest::newRow("valid null") << QByteArray(R"({"valid":null,"expired":false})") << false
                                    << false << false << qint64(0);
        QTest::newRow("valid as text") << QByteArray(R"({"valid":"true","expired":false})") << false
                                       << false << false << qint64(0);
        QTest::newRow("valid 1") << QByteArray(R"({"valid":1,"expired":false})") << false << false
                                 << false << qint64(0);
        QTest::newRow("expired missing")
            << QByteArray(R"({"valid":true})") << false << false << false << qint64(0);
        QTest::newRow("array") << QByteArray(R"([true,false,0])") << false << false << false
                               << qint64(0);
    }
    void responseReadsStrictly() {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        QFETCH(bool, valid);
        QFETCH(bool, expired);
        QFETCH(qint64, entries);
        // Parsing stays outside the exception check, so a typing error in a row's JSON cannot pass
        // as a refusal by fromJson.
        const auto parsed = nlohmann::ordered_json::parse(json.toStdString());
        if (!ok) {
            QVERIFY_THROWS_EXCEPTION(std::exception, LoadEventResponse::fromJson(parsed));
            return;
        }
        const auto response = LoadEventResponse::fromJson(parsed);
        QCOMPARE(response.valid, valid);
        QCOMPARE(response.expired, expired);
        QCOMPARE(response.entries, entries);
    }

    void responseToJsonKeepsItsOrder() {
        const LoadEventResponse response{true, false, 3};
        QCOMPARE(QByteArray::fromStdString(response.toJson().dump()),
                 QByteArray(R"({"valid":true,"expired":false,"entries":3})"));
    }
};

// The class is defined in a .cpp file, so its generated moc code has to be included below it for
// the slots to be found.
QTEST_MAIN(LoadEventTest)
#include "test_load_event.moc"
