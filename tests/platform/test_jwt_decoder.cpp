/*
 * Checks token decoding at two levels: base64url text to bytes, and the middle part of a dotted
 * token to a JSON object. Both calls answer with an empty optional for bad input, so presence is
 * tested before contents. A table drives the base64url cases, fixed tokens cover the payload
 * rules, and a seeded loop feeds in damaged and random input, where a result need only be an
 * object.
 */
#include "platform/jwt_decoder.h"

#include <QRandomGenerator>
#include <QtTest>

using tavrin::JwtDecoder;

class JwtDecoderTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void base64Url_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("decoded");
        QTest::newRow("empty") << QByteArray("") << true << QByteArray("");
        QTest::newRow("no padding 1") << QByteArray("YQ") << true << QByteArray("a");
        QTest::newRow("padding 1") << QByteArray("YQ==") << true << QByteArray("a");
        QTest::newRow("no padding 2") << QByteArray("YWI") << true << QByteArray("ab");
        QTest::newRow("padding 2") << QByteArray("YWI=") << true << QByteArray("ab");
        // In the url alphabet - is 62 and _ is 63; with 8 as 60 the bits are 111110 111111 111100,
        // which give the bytes FB and FF and two zero bits over.
        QTest::newRow("url alphabet") << QByteArray("-_8") << true << QByteArray("\xfb\xff");
        QTest::newRow("half padding") << QByteArray("YQ=") << false << QByteArray();
        QTest::newRow("too much padding") << QByteArray("YWI==") << false << QByteArray();
        QTest::newRow("padding inside") << QByteArray("Y=Q") << false << QByteArray();
        // Four characters make three bytes; a fifth alone brings 6 bits, too few for another byte.
        QTest::newRow("one char over") << QByteArray("YWJjZ") << false << QByteArray();
        QTest::newRow("plus") << QByteArray("a+b/") << false << QByteArray();
        QTest::newRow("space") << QByteArray("YW I") << false << QByteArray();
        // Y and R are 24 and 17, bits 011000 010001: after the byte for "a", 0001 is left over.
        // Leftover bits must be zero, as they are in YQ.
        QTest::newRow("stray bits") << QByteArray("YR") << false << QByteArray();
        // The explicit length keeps what follows the NUL; without it the text would end at YW and
        // be refused for its stray bits instead.
        QTest::newRow("nul") << QByteArray("YW\0I", 4) << false << QByteArray();
    }
    void base64Url() {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(QByteArray, decoded);
        const auto out =
            JwtDecoder::decodeBase64Url(std::string_view(text.constData(), size_t(text.size())));
        QCOMPARE(out.has_value(), valid);
        if (valid) QCOMPARE(QByteArray::fromStdString(*out), decoded);
    }

    void payloadIsAnObject() {
        const auto claims =
            JwtDecoder::decodePayload("x.eyJhIjoxLCJiIjpbMl19.y"); // {"a":1,"b":[2]}
        QVERIFY(claims);
        QCOMPARE(claims->dump(), std::string(R"({"a":1,"b":[2]})"));
        QVERIFY(!JwtDecoder::decodePayload("x.WzFd.y"));     // [1]
        QVERIFY(!JwtDecoder::decodePayload("x.eyJhIjox.y")); // {"a":1 (cut)
        QVERIFY(!JwtDecoder::decodePayload("eyJhIjoxfQ"));   // one part
        QVERIFY(!JwtDecoder::decodePayload("..."));
        QVERIFY(!JwtDecoder::decodePayload(""));
        QVERIFY(!JwtDecoder::decodePayload("x._w.y")); // a lone 0xFF byte
    }

    // Arbitrary bytes, and mutations of a good token, never crash the decoder (run under ASan).
    void neverCrashes() {
        // A fixed seed repeats the same inputs in every run, so a failure can be reproduced.
        QRandomGenerator random(20240611);
        const QByteArray good =
            "eyJhbGciOiJIUzI1NiJ9.eyJmZWF0dXJlcyI6eyJhIjpbMSx7ImIiOiJcdTAwZTkifV19fQ.c2ln";
        const QByteArray alphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.=+/ \x00\xff";
        for (int i = 0; i < 20000; ++i) {
            QByteArray input = good;
            const int edits = 1 + int(random.bounded(6));
            for (int e = 0; e < edits; ++e) {
                // The bound is exclusive, so the position can equal the size: an insert then
                // appends, while removal and overwriting skip it.
                const int at = int(random.bounded(input.size() + 1));
                const char c = alphabet[int(random.bounded(alphabet.size()))];
                switch (random.bounded(3)) {
                case 0:
                    input.insert(at, c);
                    break;
                case 1:
                    if (at < input.size()) input.remove(at, 1);
                    break;
                default:
                    if (at < input.size()) input[at] = c;
                    break;
                }
            }
            // Every fourth round replaces the edited token with 0 to 63 random bytes.
            if (i % 4 == 0) {
                input.resize(random.bounded(64));
                for (char& c : input)
                    c = char(random.bounded(256));
            }
            const auto claims = JwtDecoder::decodePayload(
                std::string_view(input.constData(), size_t(input.size())));
            if (claims) QVERIFY(claims->is_object());
        }
    }
};

QTEST_GUILESS_MAIN(JwtDecoderTest)
#include "test_jwt_decoder.moc"
