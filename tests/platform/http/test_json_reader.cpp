/*
 * Feeds short JSON texts to the json reader and compares each result, or the message of the
 * ApiException it raises, with expected text. The rows of reads_data pass through reads into
 * outcome, which turns every kind of result into one string so that a single table can cover them
 * all. The parsing rows run each text through both tryParseJson and parseJson, which have to agree
 * on whether it is acceptable. Tests keep no state between them, so they can run singly or in any
 * order.
 */
#include "platform/http/api_exception.h"
#include "platform/http/json_reader.h"

#include <QtTest>

#include <string>

using namespace tavrin;

namespace {

// Crosses the test table as an int and is cast back in reads(); a new kind also needs its own case
// in outcome().
enum class Read { Bool, Int, String, OptionalBool, OptionalInt, OptionalString, Object, Array };

// What a read gives, as text, or "throws: <message>".
QString outcome(Read read, const std::string& object, const char* key) {
    // Parsing happens inside the try as well, so a malformed text would come out as "throws: ..."
    // just as a refused member does.
    try {
        const json::Json value = json::parseJson(object);
        switch (read) {
        case Read::Bool:
            return json::requireBool(value, key) ? "true" : "false";
        case Read::Int:
            return QString::number(json::requireInt(value, key));
        case Read::String:
            return json::requireString(value, key);
        case Read::OptionalBool: {
            const auto v = json::optionalBool(value, key);
            // Emptiness is tested before the value, which keeps an absent boolean apart from a
            // false one.
            return !v ? "none" : *v ? "true" : "false";
        }
        case Read::OptionalInt: {
            const auto v = json::optionalInt(value, key);
            return v ? QString::number(*v) : "none";
        }
        case Read::OptionalString:
            // A member whose text is "none" would look the same as an absent one, so rows must not
            // use that value.
            return json::optionalString(value, key).value_or("none");
        case Read::Object:
            // Just the size is reported: {"a":1,"b":2} gives "2", and the members themselves are
            // not compared.
            return QString::number(json::requireObject(value, key).size());
        case Read::Array:
            return QString::number(json::requireArray(value, key).size());
        }
    } catch (const ApiException& e) {
        return "throws: " + e.message();
    }
    return {};
}

// nested(3) gives "[[[]]]", three arrays deep with the innermost empty. The depth must not be
// negative, since the cast would make it a huge size.
std::string nested(int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

} // namespace

class JsonReaderTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void reads_data() {
        QTest::addColumn<int>("read");
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, Read read, const char* object, const char* expected) {
            QTest::newRow(name) << int(read) << QByteArray(object) << QString::fromUtf8(expected);
        };
        // Shared by the required and the optional reads, and by missing members as well as
        // mistyped ones.
        const char* notInt = "throws: \"k\" is missing or not a JSON integer";
        row("int", Read::Int, R"({"k":7})", "7");
        row("negative int", Read::Int, R"({"k":-7})", "-7");
        row("largest int", Read::Int, R"({"k":9223372036854775807})", "9223372036854775807");
        // One more than the largest signed 64-bit value: it must be refused, not wrapped or
        // rounded.
        row("int beyond 64 bits", Read::Int, R"({"k":9223372036854775808})", notInt);
        // The spelling decides, not the value: 7.0 and 7e0 both equal seven, yet neither counts as
        // an integer.
        row("int written 7.0", Read::Int, R"({"k":7.0})", notInt);
        row("int with exponent", Read::Int, R"({"k":7e0})", notInt);
        row("int as text", Read::Int, R"({"k":"7"})", notInt);
        row("int null", Read::Int, R"({"k":null})", notInt);
        row("int missing", Read::Int, R"({"j":7})", notInt);
        row("int boolean", Read::Int, R"({"k":true})", notInt);
        row("bool", Read::Bool, R"({"k":false})", "false");
        row("bool as text", Read::Bool, R"({"k":"true"})",
            "throws: \"k\" is missing or not a JSON boolean");
        row("bool as 1", Read::Bool, R"({"k":1})",
            "throws: \"k\" is missing or not a JSON boolean");
        // In the raw literal the escape reaches the parser undecoded; in the expected text the
        // compiler has already made it a character.
        row("string", Read::String, R"({"k":"caf\u00e9"})", "caf\u00e9");
        row("string empty", Read::String, R"({"k":""})", "");
        row("string number", Read::String, R"({"k":5})",
            "throws: \"k\" is missing or not a JSON string");
        row("optional int missing", Read::OptionalInt, R"({})", "none");
        row("optional int null", Read::OptionalInt, R"({"k":null})", "none");
        row("optional int present", Read::OptionalInt, R"({"k":3})", "3");
        // Optional forgives a missing or null member only; a value of the wrong type still throws.
        row("optional int real", Read::OptionalInt, R"({"k":3.5})", notInt);
        row("optional bool null", Read::OptionalBool, R"({"k":null})", "none");
        row("optional bool text", Read::OptionalBool, R"({"k":"no"})",
            "throws: \"k\" is missing or not a JSON boolean");
        row("optional string missing", Read::OptionalString, R"({})", "none");
        row("optional string number", Read::OptionalString, R"({"k":1})",
            "throws: \"k\" is missing or not a JSON string");
        row("object", Read::Object, R"({"k":{"a":1,"b":2}})", "2");
        row("object given array", Read::Object, R"({"k":[1]})",
            "throws: \"k\" is missing or not a JSON object");
        row("array", Read::Array, R"({"k":[1,2,3]})", "3");
        row("array null", Read::Array, R"({"k":null})",
            "throws: \"k\" is missing or not a JSON array");
        // The outermost value is itself the wrong type, so the message speaks of the answer and
        // names no key.
        row("member of an array", Read::Int, R"([7])", "throws: answer is not a JSON object");
    }
    void reads() {
        QFETCH(int, read);
        QFETCH(QByteArray, object);
        QFETCH(QString, expected);
        QCOMPARE(outcome(Read(read), object.toStdString(), "k"), expected);
    }

    void parsing_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("parses");
        QTest::newRow("object") << QByteArray(R"({"a":[1,{"b":null}]})") << true;
        QTest::newRow("scalar") << QByteArray("7") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("truncated") << QByteArray(R"({"a":[1,2)") << false;
        QTest::newRow("trailing garbage") << QByteArray(R"({} x)") << false;
        // The limit itself is still accepted and one level more is not. The row names are fixed
        // text, while the depths follow json::maxDepth.
        QTest::newRow("64 levels") << QByteArray::fromStdString(nested(json::maxDepth)) << true;
        QTest::newRow("65 levels")
            << QByteArray::fromStdString(nested(json::maxDepth + 1)) << false;
        // The real depth is one; counting bracket characters without regard to quotes would give
        // 201.
        QTest::newRow("brackets inside a string do not count")
            << QByteArray::fromStdString("[\"" + std::string(200, '[') + "\"]") << true;
        // Deep enough that unbounded recursion could exhaust the stack, where an ordinary parse
        // failure is expected.
        QTest::newRow("100000 levels") << QByteArray::fromStdString(nested(100000)) << false;
    }
    void parsing() {
        QFETCH(QByteArray, text);
        QFETCH(bool, parses);
        QCOMPARE(json::tryParseJson(text.toStdString()).has_value(), parses);
        bool threw = false;
        try {
            // The second argument is the label that the error message has to begin with.
            json::parseJson(text, "list answer");
        } catch (const ApiException& e) {
            threw = true;
            QVERIFY2(e.message().startsWith(QStringLiteral("list answer is ")),
                     qPrintable(e.message()));
        }
        // Needed besides the check in the catch block, which is never reached when a bad text is
        // wrongly accepted.
        QCOMPARE(threw, !parses);
    }

    // Messages name keys and types only: a value from the backend is never echoed.
    void messagesNeverEchoValues() {
        const QString text = outcome(Read::Int, R"({"k":"secret-7f3a"})", "k");
        // Shows that the read did fail, so the next check examines a real error message.
        QVERIFY(text.startsWith(QStringLiteral("throws: ")));
        QVERIFY(!text.contains(QStringLiteral("secret")));
    }
};

QTEST_GUILESS_MAIN(JsonReaderTest)
#include "test_json_reader.moc"
