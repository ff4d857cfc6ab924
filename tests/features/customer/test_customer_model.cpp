/*
 * Pins the customer model's JSON to exact bytes and its one-line text form to an exact string. The
 * cases share one builder and vary just the name, e-mail and opt-in flag, with awkward input such
 * as control characters, a broken surrogate and a very long name.
 */
#include "features/customer/models/customer_model.h"

#include <QtTest>

using namespace tavrin;

namespace {

// Program and organization are fixed to the values in the expected bodies. currentScore is not set
// here, so the 1 in the expected output comes from the model itself.
CustomerModel customer(QString name, std::optional<QString> email, bool optIn) {
    CustomerModel model;
    model.name = std::move(name);
    model.phone = QStringLiteral("27821234567");
    model.email = std::move(email);
    model.programId = QStringLiteral("p-7");
    model.organizationId = QStringLiteral("42");
    model.optInMarketing = optIn;
    return model;
}

} // namespace

class CustomerModelTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The e-mail rows keep two cases apart: no value becomes null, while a value of two blanks is
    // sent as those two blanks and is neither trimmed nor turned into null.
    void serializesTheSevenKeysCompactInOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("email");
        QTest::addColumn<bool>("optIn");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("e-mail, opted in")
            << "Ana" << std::optional<QString>(QStringLiteral("ana@example.org")) << true
            << QByteArray(
                   R"({"customerName":"Ana","customerPhoneNumber":"27821234567","customerEmail":"ana@example.org","programId":"p-7","organizationId":"42","optInMarketing":true,"currentScore":1})");
        QTest::newRow("no e-mail is null, opted out")
            << "Ana" << std::optional<QString>() << false
            << QByteArray(
                   R"({"customerName":"Ana","customerPhoneNumber":"27821234567","customerEmail":null,"programId":"p-7","organizationId":"42","optInMarketing":false,"currentScore":1})");
        QTest::newRow("blank e-mail kept as given")
            << "Ana" << std::optional<QString>(QStringLiteral("  ")) << false
            << QByteArray(
                   R"({"customerName":"Ana","customerPhoneNumber":"27821234567","customerEmail":"  ","programId":"p-7","organizationId":"42","optInMarketing":false,"currentScore":1})");
        // Quotes, backslash, a control character, a tab and an emoji: escaped where JSON
        // needs it, the emoji as its UTF-8 bytes.
        QTest::newRow("characters JSON must escape")
            << QString::fromUtf8("O\"Neil \\ \x01\t\xF0\x9F\x98\x80") << std::optional<QString>()
            << true
            << QByteArray("{\"customerName\":\"O\\\"Neil \\\\ \\u0001\\t\xF0\x9F\x98\x80\","
                          "\"customerPhoneNumber\":\"27821234567\",\"customerEmail\":null,"
                          "\"programId\":\"p-7\",\"organizationId\":\"42\",\"optInMarketing\":true,"
                          "\"currentScore\":1}");
    }
    void serializesTheSevenKeysCompactInOrder() {
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, email);
        QFETCH(bool, optIn);
        QFETCH(QByteArray, bytes);
        const QByteArray body = customer(name, email, optIn).serialize();
        QCOMPARE(body, bytes);
        // Guards the expected literal as well: a typing mistake there, matched by the serializer,
        // would still have to be valid JSON.
        QVERIFY(nlohmann::json::accept(body.toStdString()));
    }

    void aLoneSurrogateIsReplacedNotThrownOn() {
        QString name = QStringLiteral("Bo");
        // 0xD800 is the first half of a surrogate pair with no second half, so it has no valid
        // UTF-8 form. The test asks for valid JSON that still begins with "Bo" and leaves the
        // replacement itself open.
        name.append(QChar(0xD800));
        const QByteArray body = customer(name, {}, false).serialize();
        QVERIFY(nlohmann::json::accept(body.toStdString()));
        QVERIFY(body.startsWith("{\"customerName\":\"Bo"));
    }

    void aVeryLongNameIsSentWhole() {
        const QString name(10000, QLatin1Char('n'));
        const QByteArray body = customer(name, {}, false).serialize();
        // The closing quote and comma belong to the compared prefix, so a name cut short or
        // lengthened would fail, not just a wrong start.
        QVERIFY(body.startsWith("{\"customerName\":\"" + name.toLatin1() + "\","));
        QVERIFY(nlohmann::json::accept(body.toStdString()));
    }

    // A missing e-mail is written as the bare word null. Program and organization do not appear in
    // this form, although the builder sets both.
    void oneLineTextForm_data() {
        QTest::addColumn<std::optional<QString>>("email");
        QTest::addColumn<bool>("optIn");
        QTest::addColumn<QString>("text");
        QTest::newRow("with e-mail")
            << std::optional<QString>(QStringLiteral("ana@example.org")) << true
            << "Customer(name: Ana, phone: 27821234567, email: ana@example.org, opt-in "
               "marketing: true, currentScore: 1)";
        QTest::newRow("without") << std::optional<QString>() << false
                                 << "Customer(name: Ana, phone: 27821234567, email: null, opt-in "
                                    "marketing: false, currentScore: 1)";
    }
    void oneLineTextForm() {
        QFETCH(std::optional<QString>, email);
        QFETCH(bool, optIn);
        QFETCH(QString, text);
        QCOMPARE(customer(QStringLiteral("Ana"), email, optIn).toString(), text);
    }
};

QTEST_MAIN(CustomerModelTest)
#include "test_customer_model.moc"
