#include "helpers/scan_submission_gate.h"

#include <QtTest>

using namespace std::chrono_literals;
using tavrin::ScanSubmissionGate;

namespace {

// A gate on a clock the test moves by hand.
struct Gate {
    std::shared_ptr<std::chrono::steady_clock::time_point> now =
        std::make_shared<std::chrono::steady_clock::time_point>();
    ScanSubmissionGate gate{[n = now] { return *n; }};
    void advance(std::chrono::milliseconds d) { *now += d; }
};

} // namespace

class ScanSubmissionGateTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void aReadIsTrimmedAndABlankOneDropped_data() {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("submitted"); // null: nothing
        QTest::newRow("plain") << "4000123412341234"
                               << "4000123412341234";
        QTest::newRow("blanks around") << " \tJAZZVALID0000001\n"
                                       << "JAZZVALID0000001";
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("only blanks") << " \n\t " << QString();
        QTest::newRow("control character inside") << "AB\x01"
                                                     "CD"
                                                  << "AB\x01"
                                                     "CD";
        QTest::newRow("newline inside") << "AB\nCD"
                                        << "AB\nCD";
    }
    void aReadIsTrimmedAndABlankOneDropped() {
        QFETCH(QString, read);
        QFETCH(QString, submitted);
        Gate g;
        const auto code = g.gate.admit(read);
        QCOMPARE(code.has_value(), !submitted.isNull());
        if (code) QCOMPARE(*code, submitted);
    }

    // The card or ticket held in front of the lens: once while its result is awaited, and
    // not again until three seconds after the result.
    void theSameCodeOnceWhilePendingAndForThreeSecondsAfter() {
        Gate g;
        QVERIFY(g.gate.admit("A"));
        g.advance(10s); // a slow backend
        QVERIFY(!g.gate.admit("A"));
        QVERIFY(!g.gate.admit(" A "));
        QVERIFY(g.gate.isPending("A"));
        g.gate.resultArrived();
        QVERIFY(!g.gate.isPending("A"));
        g.advance(2999ms);
        QVERIFY(!g.gate.admit("A"));
        g.advance(1ms);
        QVERIFY(g.gate.admit("A"));
    }

    void aDifferentCodeGoesThroughAtOnce() {
        Gate g;
        QVERIFY(g.gate.admit("A"));
        QCOMPARE(g.gate.admit("B"), std::optional<QString>("B")); // A still pending
        g.gate.resultArrived();                                   // A's
        QVERIFY(!g.gate.admit("A"));
        QVERIFY(!g.gate.admit("B")); // still pending
        g.advance(1s);
        g.gate.resultArrived(); // B's
        QVERIFY(g.gate.admit("C"));
        g.advance(2s); // A answered 3 s ago, B 2 s ago
        QVERIFY(g.gate.admit("A"));
        QVERIFY(!g.gate.admit("B"));
    }

    void aResultWithNothingPendingChangesNothing() {
        Gate g;
        g.gate.resultArrived();
        QVERIFY(g.gate.admit("A"));
    }
};

QTEST_GUILESS_MAIN(ScanSubmissionGateTest)
#include "test_scan_submission_gate.moc"
