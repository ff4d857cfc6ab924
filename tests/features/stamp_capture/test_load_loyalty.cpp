/*
 * Pins down the JSON form of a loyalty load: LoadLoyalty as the request body and
 * LoadLoyaltyResponse as the answer. The request must carry all seven keys in a fixed order, with
 * null for values that were not set. The answer is accepted only if each of its three fields has
 * the exact JSON type, and its toJson and toString output is fixed as well. Everything runs on
 * in-memory values filled from table rows.
 */
#include "features/stamp_capture/models/load_loyalty.h"
#include "features/stamp_capture/models/load_loyalty_response.h"

#include <QtTest>

using namespace tavrin;

class LoadLoyaltyTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A null QString in the card or phone column means that the field is left unset, which is how
    // each row chooses what becomes null in the JSON.
    void serializeWritesSevenKeysInOrderWithNulls_data() {
        QTest::addColumn<QString>("organizationId");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("card")
            << "42"
            << "1234567890123456" << QString()
            << QByteArray(
                   R"({"organizationId":"42","points":1,"programId":"p1","phoneNumber":null,"proofUrl":null,"cardNumber":"1234567890123456","employeeId":null})");
        QTest::newRow("phone")
            << "0" << QString() << "35799123456"
            << QByteArray(
                   R"({"organizationId":"0","points":1,"programId":"p1","phoneNumber":"35799123456","proofUrl":null,"cardNumber":null,"employeeId":null})");
        QTest::newRow("text escaped, not interpreted")
            << "-3"
            << "12\"34\\ é\n"
            << QString()
            << QByteArray("{\"organizationId\":\"-3\",\"points\":1,\"programId\":\"p1\","
                          "\"phoneNumber\":null,"
                          "\"proofUrl\":null,\"cardNumber\":\"12\\\"34\\\\ "
                          "\xC3\xA9\\n\",\"employeeId\":null}");
    }
    void serializeWritesSevenKeysInOrderWithNulls() {
        QFETCH(QString, organizationId);
        QFETCH(QString, card);
        QFETCH(QString, phone);
        QFETCH(QByteArray, expected);
        // points, proofUrl and employeeId are left at their defaults, so the expected 1 and the
        // two nulls also check those defaults.
        LoadLoyalty body;
        body.organizationId = organizationId;
        body.programId = QStringLiteral("p1");
        // Tests for null and not for empty, so a row with an empty but non-null string would still
        // set the field.
        if (!card.isNull()) body.cardNumber = card;
        if (!phone.isNull()) body.phoneNumber = phone;
        QCOMPARE(body.serialize(), expected);
        const auto json = body.toJson();
        std::vector<std::string> keys;
        for (const auto& [key, value] : json.items())
            keys.push_back(key);
        QCOMPARE(keys,
                 (std::vector<std::string>{"organizationId", "points", "programId", "phoneNumber",
                                           "proofUrl", "cardNumber", "employeeId"}));
        // The two number-like fields differ on purpose in the JSON: points is a bare integer,
        // while organizationId stays text even for "42" or "-3".
        QVERIFY(json["points"].is_number_integer());
        QVERIFY(json["organizationId"].is_string());
    }

    void responseFromJsonAcceptsOnlyExactTypes_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::newRow("good, extra key ignored")
            << QByteArray(R"({"programGoal":10,"goalAchieved":false,"balanceScore":7,"note":"x"})")
            << true;
        // The keys stand in another order than toJson writes them, so reading must go by name.
        // Zero and negative values are not range checked.
        QTest::newRow("negative and zero")
            << QByteArray(R"({"goalAchieved":true,"balanceScore":-1,"programGoal":0})") << true;
        QTest::newRow("balance 7.0")
            << QByteArray(R"({"goalAchieved":false,"balanceScore":7.0,"programGoal":10})") << false;
        // 1e1 equals 10, but the exponent makes the parser store it as floating point, so it is
        // refused like 7.0.
        QTest::newRow("goal 1e1")
            << QByteArray(R"({"goalAchieved":false,"balanceScore":7,"programGoal":1e1})") << false;
        QTest::newRow("balance as text")
            << QByteArray(R"({"goalAchieved":false,"balanceScore":"7","programGoal":10})") << false;
        QTest::newRow("goal null")
            << QByteArray(R"({"goalAchieved":false,"balanceScore":7,"programGoal":null})") << false;
        QTest::newRow("goalAchieved missing")
            << QByteArray(R"({"balanceScore":7,"programGoal":10})") << false;
        QTest::newRow("goalAchieved text true")
            << QByteArray(R"({"goalAchieved":"true","balanceScore":7,"programGoal":10})") << false;
        QTest::newRow("goalAchieved 1")
            << QByteArray(R"({"goalAchieved":1,"balanceScore":7,"programGoal":10})") << false;
        // This is the largest unsigned 64-bit value, above the signed maximum 9223372036854775807.
        // The parser accepts it as unsigned, so fromJson itself must refuse it; a plain conversion
        // to signed 64 bits would turn it into -1.
        QTest::newRow("balance beyond 64 bits")
            << QByteArray(
                   R"({"goalAchieved":false,"balanceScore":18446744073709551615,"programGoal":10})")
            << false;
        QTest::newRow("array") << QByteArray(R"([false,7,10])") << false;
    }
    void responseFromJsonAcceptsOnlyExactTypes() {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        // Kept outside the try block, so malformed JSON in a row shows up as a test error and not
        // as an expected refusal.
        const auto parsed = nlohmann::ordered_json::parse(json.toStdString());
        bool threw = false;
        try {
            LoadLoyaltyResponse::fromJson(parsed);
        } catch (const std::exception&) {
            threw = true;
        }
        // One comparison covers both directions: a good row that throws fails, and so does a bad
        // row that is accepted.
        QCOMPARE(!threw, ok);
    }

    void responseToJsonAndToString() {
        // The input lists programGoal first, while the output below must start with goalAchieved,
        // so the order comes from the type and not from the text read.
        const auto response = LoadLoyaltyResponse::fromJson(nlohmann::ordered_json::parse(
            R"({"programGoal":10,"balanceScore":7,"goalAchieved":true})"));
        QCOMPARE(response.goalAchieved, true);
        QCOMPARE(response.balanceScore, 7);
        QCOMPARE(response.programGoal, 10);
        QCOMPARE(QByteArray::fromStdString(response.toJson().dump()),
                 QByteArray(R"({"goalAchieved":true,"balanceScore":7,"programGoal":10})"));
        QCOMPARE(response.toString(),
                 QStringLiteral(
                     "LoadLoyaltyResponse(goalAchieved: true, balanceScore: 7, programGoal: 10)"));
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between macro arguments.
        QCOMPARE((LoadLoyaltyResponse{false, -2, 0}).toString(),
                 QStringLiteral(
                     "LoadLoyaltyResponse(goalAchieved: false, balanceScore: -2, programGoal: 0)"));
    }
};

QTEST_MAIN(LoadLoyaltyTest)
#include "test_load_loyalty.moc"
