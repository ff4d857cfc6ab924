/*
 * Plays sequences of sightings into a repeat filter and checks which ones it lets through. The
 * table-driven test moves a manual clock by hand, so gaps of seconds cost no waiting and land
 * exactly on the limit. One filter serves a whole row and remembers what it saw, so each expected
 * answer depends on the steps before it.
 */
#include "platform/scanner/repeat_filter.h"
#include "support/manual_clock.h"

#include <QtTest>

using namespace tavrin;

using namespace std::chrono_literals;

// A step: after `afterMs` more milliseconds a frame shows `code` ("" for none); `reported`
// says whether the filter lets it through.
struct Step {
    int afterMs;
    QString code;
    bool reported;
};
Q_DECLARE_METATYPE(QList<Step>)

class RepeatFilterTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void sequence_data() {
        QTest::addColumn<QList<Step>>("steps");
        QTest::newRow("held code is reported once") << QList<Step>{{0, "A", true},
                                                                   {100, "A", false},
                                                                   {1000, "A", false},
                                                                   {1000, "A", false},
                                                                   {1000, "A", false}};
        QTest::newRow("back after 2 s out of view")
            << QList<Step>{{0, "A", true}, {100, "", false}, {1000, "", false}, {1000, "A", true}};
        // The second sighting comes 500 + 1499 = 1999 ms after the first, one short of the limit.
        QTest::newRow("back after less than 2 s")
            << QList<Step>{{0, "A", true}, {500, "", false}, {1499, "A", false}, {100, "A", false}};
        // Sightings fall at 0, 1500, 3400 and 5400 ms. The one at 3400 is held back, being 1900 ms
        // after the last sighting though 3400 after the report; it restarts the count, so 5400 is
        // exactly 2000 later and passes.
        QTest::newRow("absence counts from the last sighting, not the report")
            << QList<Step>{{0, "A", true},
                           {1500, "A", false},
                           {1500, "", false},
                           {400, "A", false},
                           {2000, "A", true}};
        QTest::newRow("exactly 2 s counts") << QList<Step>{{0, "A", true}, {2000, "A", true}};
        // A passes again after only 20 ms because B has taken its place as the remembered code.
        QTest::newRow("a different code is reported at once")
            << QList<Step>{{0, "A", true}, {10, "B", true}, {10, "A", true}, {10, "A", false}};
        QTest::newRow("no code reports nothing") << QList<Step>{{0, "", false}, {3000, "", false}};
    }
    void sequence() {
        QFETCH(QList<Step>, steps);
        test::ManualClock clock;
        RepeatFilter filter(clock.function());
        int i = 0;
        for (const Step& s : steps) {
            // The clock moves before the frame is offered, so `afterMs` is the gap since the
            // previous step.
            clock.advance(std::chrono::milliseconds(s.afterMs));
            const auto code = s.code.isEmpty() ? std::nullopt : std::optional<QString>(s.code);
            QVERIFY2(filter.accept(code) == s.reported,
                     qPrintable(QStringLiteral("step %1").arg(i)));
            ++i;
        }
    }

    void resetForgetsTheLastCode() {
        test::ManualClock clock;
        RepeatFilter filter(clock.function());
        QVERIFY(filter.accept(QStringLiteral("A")));
        QVERIFY(!filter.accept(QStringLiteral("A")));
        filter.reset();
        QVERIFY(filter.accept(QStringLiteral("A")));
    }

    void defaultsToTheSteadyClockAndTwoSeconds() {
        QCOMPARE(RepeatFilter::kDefaultAbsence, 2000ms);
        RepeatFilter filter;
        QVERIFY(filter.accept(QStringLiteral("A")));
        QVERIFY(!filter.accept(QStringLiteral("A")));
    }
};

QTEST_MAIN(RepeatFilterTest)
#include "test_repeat_filter.moc"
