/*
 * Checks how requireSession judges a stored session against a SessionRequirement, which holds the
 * text to show for each part the caller needs. The table test fills a fresh TestStores, builds the
 * requirement from the row and compares a single string, "ok" or the failure text. The other two
 * tests leave the stores empty or take the preferences away, to tell a missing profile from a
 * store that cannot be read.
 */
#include "helpers/session_requirements.h"
#include "support/test_env.h"

#include <QtTest>

using namespace tavrin;

namespace {

// Three different texts, so a comparison shows which check refused and not merely that one did.
const QString kNoProfile = QStringLiteral("no profile");
const QString kNoProgram = QStringLiteral("no program");
const QString kNoEvent = QStringLiteral("no event");

} // namespace

class SessionRequirementsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // What is stored, what the holder needs, and what it gets: "ok" or the text to show.
    // The profile is checked first, then the program, then the event.
    void requirement_data() {
        QTest::addColumn<bool>("profile");
        QTest::addColumn<bool>("program");
        QTest::addColumn<bool>("event");
        QTest::addColumn<bool>("needProgram");
        QTest::addColumn<bool>("needEvent");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing stored") << false << false << false << true << true << kNoProfile;
        QTest::newRow("selection without profile")
            << false << true << true << true << true << kNoProfile;
        QTest::newRow("profile only, nothing more needed")
            << true << false << false << false << false << "ok";
        QTest::newRow("program missing") << true << false << true << true << false << kNoProgram;
        // Program and event are both needed and both absent here, so the expected text pins the
        // order of the two checks.
        QTest::newRow("program checked before event")
            << true << false << false << true << true << kNoProgram;
        QTest::newRow("event missing") << true << true << false << false << true << kNoEvent;
        QTest::newRow("event not needed") << true << true << false << true << false << "ok";
        QTest::newRow("all there") << true << true << true << true << true << "ok";
    }
    void requirement() {
        QFETCH(bool, profile);
        QFETCH(bool, program);
        QFETCH(bool, event);
        QFETCH(bool, needProgram);
        QFETCH(bool, needEvent);
        QFETCH(QString, expected);
        test::TestStores stores;
        // Later setAll calls must add to what is there: the row "all there" reads back values from
        // three separate calls.
        if (profile)
            stores.prefs().setAll({{"userName", QStringLiteral("Ann")},
                                   {"userId", QStringLiteral("u-1")},
                                   {"userEmail", QStringLiteral("ann@example.com")},
                                   {"organizationId", qint64(42)}});
        if (program)
            stores.prefs().setAll(
                {{"programId", QStringLiteral("p-1")}, {"programName", QStringLiteral("Coffee")}});
        if (event)
            stores.prefs().setAll(
                {{"eventId", QStringLiteral("e-1")}, {"eventName", QStringLiteral("Gala")}});

        // An unset text means the part is not required: "event not needed" leaves noEvent empty
        // and passes with no event stored.
        SessionRequirement requirement{kNoProfile, std::nullopt, std::nullopt};
        if (needProgram) requirement.noProgram = kNoProgram;
        if (needEvent) requirement.noEvent = kNoEvent;
        const SessionCheck check = requireSession(requirement);
        QCOMPARE(check ? QStringLiteral("ok") : check.failure(), expected);
        // Program and event are read only when needed, because a row may pass without them and the
        // member would then be empty.
        if (check) {
            QCOMPARE(check->profile->organizationId, qint64(42));
            if (needProgram) QCOMPARE(check->program->id, QStringLiteral("p-1"));
            if (needEvent) QCOMPARE(check->event->id, QStringLiteral("e-1"));
        }
    }

    void defaultProfileTextIsTheRestartText() {
        test::TestStores stores;
        const SessionCheck check = requireSession(SessionRequirement{});
        QVERIFY(!check);
        QCOMPARE(check.failure(), QStringLiteral("Error, please restart app."));
    }

    // A store that cannot be read is not a missing profile: the holder's catch decides.
    void unreadableStoreThrows() {
        test::TestStores stores;
        // With no instance registered the read throws std::runtime_error; an empty but readable
        // store would give the failure text instead.
        Preferences::registerInstance(nullptr);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, requireSession(SessionRequirement{}));
    }
};

QTEST_GUILESS_MAIN(SessionRequirementsTest)
#include "test_session_requirements.moc"
