#include "helpers/scan_submission_gate.h"
#include "support/manual_clock.h"

#include <QtTest>

using namespace std::chrono_literals;
using tavrin::ScanSubmissionGate;

namespace {

// (milliseconds, code shown; "<gap>": no frames at all for that long)
using Frames = QList<std::pair<int, QString>>;

// A gate on a clock the test moves by hand.
struct Gate {
    tavrin::test::ManualClock clock;
    ScanSubmissionGate gate{clock.function()};
    void advance(std::chrono::milliseconds d) { clock.advance(d); }
    // The camera shows `code` (empty: none) for `span`, 30 frames a second.
    void frames(std::chrono::milliseconds span, const QString& code) {
        for (auto t = 0ms; t < span; t += 33ms) {
            advance(33ms);
            gate.frameRead(code);
        }
    }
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
    // not again until it has left the view and three seconds have passed since the result.
    void theSameCodeOnceWhilePendingAndUntilItHasLeftTheView() {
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
        // Three seconds, but no frame has shown it gone: still held.
        QVERIFY(!g.gate.admit("A"));
        g.frames(1200ms, ""); // the card taken away
        QVERIFY(g.gate.admit("A"));
    }

    // What the camera showed after the result, as (milliseconds, code) frames; whether the
    // same code read right after them (4 s after the result in all) is submitted again.
    void leavingTheViewIsSeenOnFrames_data() {
        QTest::addColumn<Frames>("frames");
        QTest::addColumn<bool>("again");
        // A camera that takes 4 s to start again after a load shows nothing meanwhile.
        QTest::newRow("no frames at all") << Frames{} << false;
        QTest::newRow("held in view all along") << Frames{{3500, "A"}} << false;
        QTest::newRow("taken away for a second") << Frames{{1000, "A"}, {1100, ""}} << true;
        QTest::newRow("one frame missed it") << Frames{{1000, "A"}, {40, ""}, {1000, "A"}} << false;
        QTest::newRow("another code shown, not submitted") << Frames{{1100, "B"}} << true;
        // Frames that stop (camera restarting) do not count the pause as absence.
        QTest::newRow("a gap between two frames without it")
            << Frames{{40, ""}, {3000, "<gap>"}, {40, ""}} << false;
    }
    void leavingTheViewIsSeenOnFrames() {
        QFETCH(Frames, frames);
        QFETCH(bool, again);
        Gate g;
        QVERIFY(g.gate.admit("A"));
        g.gate.resultArrived();
        std::chrono::milliseconds spent{0};
        for (const auto& [ms, code] : frames) {
            const std::chrono::milliseconds span(ms);
            if (code == QLatin1String("<gap>")) {
                g.advance(span);
            } else {
                g.frames(span, code);
            }
            spent += span;
        }
        if (spent < 4s) g.advance(4s - spent);
        QCOMPARE(g.gate.admit("A").has_value(), again);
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
        g.advance(2s); // A answered 3 s ago, B 2 s ago; both before C was chosen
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
