// The request reader both HTTP servers share, fed the way sockets feed it: in pieces of
// any size, several requests at once, and requests it has to refuse.
#include "http_request_parser.h"

#include <QtTest>

#include <limits>

using devbackend::HttpParseError;
using devbackend::HttpRequest;
using devbackend::HttpRequestParser;

namespace {

// Feeds `stream` in pieces of `chunk` bytes (all at once when 0), taking out whatever
// the parser has after each piece.
QList<HttpRequestParser::Result> readAll(HttpRequestParser& parser, const QByteArray& stream,
                                         qsizetype chunk) {
    QList<HttpRequestParser::Result> out;
    // At least 1, so the loop always moves forward. The last piece may be shorter: 20 bytes in
    // steps of 7 arrive as 7, 7 and 6.
    const qsizetype step = chunk > 0 ? chunk : std::max<qsizetype>(stream.size(), 1);
    for (qsizetype at = 0; at < stream.size(); at += step) {
        parser.feed(stream.mid(at, step));
        // One piece can complete several requests, so the parser is asked until it has nothing
        // more. This loop ends only because a parser that has reported an error answers with
        // monostate from then on.
        for (;;) {
            HttpRequestParser::Result next = parser.next();
            if (std::holds_alternative<std::monostate>(next)) {
                break;
            }
            out.append(std::move(next));
        }
    }
    return out;
}

} // namespace

class HttpRequestParserTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // One byte at a time puts a cut at every possible place, also inside the "\r\n\r\n" that ends
    // a head; seven bytes gives pieces that straddle line ends and requests.
    void pipelinedRequestsInAnyPieces_data() {
        QTest::addColumn<qsizetype>("chunk");
        QTest::newRow("all at once") << qsizetype(0);
        QTest::newRow("byte by byte") << qsizetype(1);
        QTest::newRow("seven bytes") << qsizetype(7);
    }
    void pipelinedRequestsInAnyPieces() {
        QFETCH(qsizetype, chunk);
        // The body holds a blank line of its own: it must not be read as a second head.
        const QByteArray body = "a\r\n\r\nGET /not-a-request HTTP/1.1\r\n\r\n";
        // Three requests back to back, the second with a body whose length is computed so that it
        // always fits. If the body were cut at its own blank line, the text after it would turn up
        // as an extra request.
        const QByteArray stream =
            "GET /events/organization/7?x=1&y=2 HTTP/1.1\r\nHost: x\r\nX-Probe:  Mixed \r\n\r\n"
            "POST /auth/login HTTP/1.1\r\nContent-Length: " +
            QByteArray::number(body.size()) + "\r\n\r\n" + body + "GET /third HTTP/1.0\r\n\r\n";
        HttpRequestParser parser;
        const QList<HttpRequestParser::Result> results = readAll(parser, stream, chunk);
        QCOMPARE(results.size(), 3);
        for (const auto& result : results) {
            QVERIFY(std::holds_alternative<HttpRequest>(result));
        }
        const auto& get = std::get<HttpRequest>(results[0]);
        QCOMPARE(get.method, QByteArray("GET"));
        QCOMPARE(get.target, QByteArray("/events/organization/7?x=1&y=2"));
        QCOMPARE(get.path, QByteArray("/events/organization/7"));
        QCOMPARE(get.version, QByteArray("HTTP/1.1"));
        using Headers = QList<QPair<QByteArray, QByteArray>>;
        // Header names come out in lower case and values lose their outer blanks but keep their
        // case: "X-Probe:  Mixed " is read as "x-probe" and "Mixed".
        QCOMPARE(get.headers, (Headers{{"host", "x"}, {"x-probe", "Mixed"}}));
        QVERIFY(get.body.isEmpty());
        const auto& post = std::get<HttpRequest>(results[1]);
        QCOMPARE(post.path, QByteArray("/auth/login"));
        QCOMPARE(post.body, body);
        QCOMPARE(std::get<HttpRequest>(results[2]).path, QByteArray("/third"));
        // Every byte fed was used up by the three requests; a remainder would be taken for the
        // start of the next one.
        QCOMPARE(parser.bufferedBytes(), 0);
    }

    // An empty `connection` stands for a request without that header, which is where the two
    // versions differ: 1.1 stays open, 1.0 closes. The mixed-case values check that case is
    // ignored.
    void keepAlive_data() {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QByteArray>("connection");
        QTest::addColumn<bool>("keepAlive");
        QTest::newRow("1.1") << QByteArray("HTTP/1.1") << QByteArray() << true;
        QTest::newRow("1.1 close") << QByteArray("HTTP/1.1") << QByteArray("Close") << false;
        QTest::newRow("1.0") << QByteArray("HTTP/1.0") << QByteArray() << false;
        QTest::newRow("1.0 keep-alive")
            << QByteArray("HTTP/1.0") << QByteArray("Keep-Alive") << true;
    }
    void keepAlive() {
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, connection);
        QFETCH(bool, keepAlive);
        HttpRequest request;
        request.version = version;
        if (!connection.isEmpty()) {
            // The name is written in lower case, the form in which the parser stores it.
            request.headers.append({"connection", connection});
        }
        QCOMPARE(request.keepAlive(), keepAlive);
    }

    // What the caller needs to refuse a request: the status, the request line when it
    // could be read, and for a refused body how much of it is still to come.
    void faults_data() {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<qsizetype>("maxHeaderBytes");
        QTest::addColumn<qsizetype>("maxBodyBytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<qint64>("unsent");
        // The path "-" marks a request line that could not be read.
        QTest::newRow("no request line") << QByteArray("HELLO\r\n\r\n") << qsizetype(1024)
                                         << qsizetype(1024) << 400 << QByteArray("-") << qint64(0);
        // Here the request line was readable, so the error carries its path, without the query.
        QTest::newRow("header without colon")
            << QByteArray("GET /a?q HTTP/1.1\r\nHost x\r\n\r\n") << qsizetype(1024)
            << qsizetype(1024) << 400 << QByteArray("/a") << qint64(0);
        QTest::newRow("length not a number")
            << QByteArray("POST /a HTTP/1.1\r\nContent-Length: 1x\r\n\r\n") << qsizetype(1024)
            << qsizetype(1024) << 400 << QByteArray("/a") << qint64(0);
        // Smuggling: with the first length winning, "GET /x" would be read as a request.
        QTest::newRow("two different lengths")
            << QByteArray("POST /a HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: "
                          "18\r\n\r\n{}GET /x HTTP/1.1\r\n\r\n")
            << qsizetype(1024) << qsizetype(1024) << 400 << QByteArray("/a") << qint64(0);
        // Refused although both numbers agree. The same length in two separate headers is
        // accepted, as repeatedEqualLengthIsOneLength shows.
        QTest::newRow("length list")
            << QByteArray("POST /a HTTP/1.1\r\nContent-Length: 2, 2\r\n\r\n{}") << qsizetype(1024)
            << qsizetype(1024) << 400 << QByteArray("/a") << qint64(0);
        // General number conversions may take a sign or, as in the next row, a hex prefix. Only
        // plain digits may count as a length, or two readers of the same bytes could disagree on
        // where the body ends.
        QTest::newRow("length with a plus")
            << QByteArray("POST /a HTTP/1.1\r\nContent-Length: +2\r\n\r\n{}") << qsizetype(1024)
            << qsizetype(1024) << 400 << QByteArray("/a") << qint64(0);
        QTest::newRow("length in hex")
            << QByteArray("POST /a HTTP/1.1\r\nContent-Length: 0x2\r\n\r\n{}") << qsizetype(1024)
            << qsizetype(1024) << 400 << QByteArray("/a") << qint64(0);
        // A header with no value is a fault, not a missing header or a length of 0.
        QTest::newRow("empty length")
            << QByteArray("POST /a HTTP/1.1\r\nContent-Length:\r\n\r\n") << qsizetype(1024)
            << qsizetype(1024) << 400 << QByteArray("/a") << qint64(0);
        // Well-formed but too large, hence 413 and not 400. The amount still to come does not fit
        // a qint64 either, so it is reported as the largest value that type holds.
        QTest::newRow("more digits than 64 bits hold")
            << QByteArray("POST /a HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n")
            << qsizetype(1024) << qsizetype(1024) << 413 << QByteArray("/a")
            << std::numeric_limits<qint64>::max();
        // Without a length there is no telling how much is to come, so the unsent count is 0.
        QTest::newRow("chunked") << QByteArray(
                                        "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n")
                                 << qsizetype(1024) << qsizetype(1024) << 411 << QByteArray("/a")
                                 << qint64(0);
        // The declared 2000 bytes are one more than the cap of 1999. With 300 already here, 2000 -
        // 300 = 1700 are still to come.
        QTest::newRow("body over the cap, part sent")
            << QByteArray("POST /a HTTP/1.1\r\nContent-Length: 2000\r\n\r\n") + QByteArray(300, 'x')
            << qsizetype(1024) << qsizetype(1999) << 413 << QByteArray("/a") << qint64(1700);
        // The head has no end yet, but it is refused as soon as it is too long; waiting for the
        // blank line would let the buffer grow without limit.
        QTest::newRow("head without end over the cap")
            << QByteArray("GET /a HTTP/1.1\r\nX: ") + QByteArray(100, 'a') << qsizetype(64)
            << qsizetype(1024) << 431 << QByteArray("-") << qint64(0);
        // The end of the head is in the buffer here, so the size has to be checked for a finished
        // head too.
        QTest::newRow("head ends past the cap")
            << QByteArray("GET /a HTTP/1.1\r\nX: ") + QByteArray(100, 'a') + "\r\n\r\n"
            << qsizetype(64) << qsizetype(1024) << 431 << QByteArray("-") << qint64(0);
    }
    void faults() {
        QFETCH(QByteArray, stream);
        QFETCH(qsizetype, maxHeaderBytes);
        QFETCH(qsizetype, maxBodyBytes);
        QFETCH(int, status);
        QFETCH(QByteArray, path);
        QFETCH(qint64, unsent);
        HttpRequestParser parser({maxHeaderBytes, maxBodyBytes});
        // Fed in one piece, because the unsent count depends on how much of the body has arrived
        // when the fault is found.
        const QList<HttpRequestParser::Result> results = readAll(parser, stream, 0);
        // Exactly one result: what follows the faulty head, such as the "GET /x" in the
        // two-lengths row, must not come out as a second one.
        QCOMPARE(results.size(), 1);
        QVERIFY(std::holds_alternative<HttpParseError>(results[0]));
        const auto& error = std::get<HttpParseError>(results[0]);
        QCOMPARE(error.status, status);
        QCOMPARE(error.path, path);
        QCOMPARE(error.unsentBodyBytes, unsent);
        QVERIFY(!error.message.isEmpty());
        // Spent: whatever follows on this connection is never read as a request.
        parser.feed("GET /after HTTP/1.1\r\n\r\n");
        QVERIFY(std::holds_alternative<std::monostate>(parser.next()));
        // Bytes fed after the fault are dropped, so a client that goes on sending does not fill
        // the memory.
        QCOMPARE(parser.bufferedBytes(), 0);
    }

    // Whether a head fits the cap does not depend on how the socket cuts it: a head that
    // ends right at the cap is read, one byte more is refused, in any pieces (the blank line
    // split from the head once gave 431 where the same bytes at once were read).
    void headAtTheCapInAnyPieces_data() {
        QTest::addColumn<qsizetype>("chunk");
        QTest::addColumn<qsizetype>("overCap");
        QTest::newRow("at the cap, all at once") << qsizetype(0) << qsizetype(0);
        QTest::newRow("at the cap, byte by byte") << qsizetype(1) << qsizetype(0);
        // The head is 20 bytes: 14 for the request line, 2 for its line end, 4 for "X: a". A first
        // piece of 21 ends after the "\r" of the blank line, so the buffer is over the cap while
        // the head itself is not.
        QTest::newRow("at the cap, blank line split") << qsizetype(21) << qsizetype(0);
        QTest::newRow("one over, all at once") << qsizetype(0) << qsizetype(1);
        QTest::newRow("one over, byte by byte") << qsizetype(1) << qsizetype(1);
        // The same cut for a head of 21 bytes: 22 bytes take in the head and the first "\r".
        QTest::newRow("one over, blank line split") << qsizetype(22) << qsizetype(1);
    }
    void headAtTheCapInAnyPieces() {
        QFETCH(qsizetype, chunk);
        QFETCH(qsizetype, overCap);
        const QByteArray head = "GET / HTTP/1.1\r\nX: a" + QByteArray(overCap, 'a');
        // Taking overCap off again keeps the cap at 20 in every row. It counts the head without
        // the "\r\n\r\n" that ends it.
        HttpRequestParser parser({head.size() - overCap, 1024});
        const QList<HttpRequestParser::Result> results = readAll(parser, head + "\r\n\r\n", chunk);
        QCOMPARE(results.size(), 1);
        if (overCap == 0) {
            QVERIFY(std::holds_alternative<HttpRequest>(results[0]));
            QCOMPARE(std::get<HttpRequest>(results[0]).headers.value(0).second, QByteArray("a"));
        } else {
            QVERIFY(std::holds_alternative<HttpParseError>(results[0]));
            QCOMPARE(std::get<HttpParseError>(results[0]).status, 431);
        }
    }

    // The same length repeated says one thing, so it is read as that one length.
    void repeatedEqualLengthIsOneLength() {
        // The second header is spelled in lower case, so the two are recognised as the same header
        // only if names are compared without regard to case.
        HttpRequestParser parser;
        parser.feed("POST /a HTTP/1.1\r\nContent-Length: 2\r\ncontent-length: 2\r\n\r\n{}"
                    "GET /b HTTP/1.1\r\n\r\n");
        const HttpRequestParser::Result first = parser.next();
        QVERIFY(std::holds_alternative<HttpRequest>(first));
        QCOMPARE(std::get<HttpRequest>(first).body, QByteArray("{}"));
        const HttpRequestParser::Result second = parser.next();
        QVERIFY(std::holds_alternative<HttpRequest>(second));
        // Reading "/b" intact shows that exactly two bytes were taken as the body, not four or
        // none.
        QCOMPARE(std::get<HttpRequest>(second).path, QByteArray("/b"));
    }

    void bodyAtTheCapIsRead() {
        // The limits are the head's first, then the body's. A body of exactly 10 bytes is still
        // allowed; only a longer one is refused.
        HttpRequestParser parser({1024, 10});
        parser.feed("POST /a HTTP/1.1\r\ncontent-length: 10\r\n\r\n0123456789");
        const HttpRequestParser::Result result = parser.next();
        QVERIFY(std::holds_alternative<HttpRequest>(result));
        QCOMPARE(std::get<HttpRequest>(result).body, QByteArray("0123456789"));
    }
};

// Runs without a GUI application object, as the parser needs no window system.
QTEST_GUILESS_MAIN(HttpRequestParserTest)
#include "test_http_request_parser.moc"
