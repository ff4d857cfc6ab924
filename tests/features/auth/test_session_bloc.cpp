/*
 * Drives a session holder with events and checks the states it emits against what lies in the
 * preference and credential stores. Each case sets up its own TestStores before it creates the
 * bloc, and where the sequence of states matters it attaches a recorder before the first event, so
 * that no state is missed. States arrive later than the call that causes them, so the checks wait
 * for a state count or a stored value. Where no further state may come, the case lets the bloc
 * settle and counts again.
 */
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "support/settle.h"
#include "support/stored_session.h"
#include "support/test_env.h"

#include <QtTest>

using namespace tavrin;

namespace {

// std::get throws when the state holds another alternative, so each use also checks the kind of
// state. The result refers into the given state and must not outlive it.
const SessionGlobalState& global(const SessionState& s) {
    return std::get<SessionGlobalState>(s);
}

} // namespace

class SessionBlocTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void fetchOnEmptyStoreBuildsEmptyProfile() {
        test::TestStores stores;
        auto bloc = SessionBloc::create();
        // Read directly from the bloc: the recorder attached next counts one state after the
        // fetch, so this initial one is not among those recorded.
        QVERIFY(std::holds_alternative<SessionInitial>(bloc->state()));
        test::StateRecorder rec(*bloc);
        bloc->add(FetchUserProfileSession{});
        QTRY_COMPARE(rec.states.size(), size_t(1));
        const auto& s = global(rec.states[0]);
        // An empty store still gives a profile object, with empty or zero fields. The check comes
        // first because the lines below dereference it.
        QVERIFY(s.profile);
        QCOMPARE(s.profile->name, QString());
        QCOMPARE(s.profile->email, QString());
        QCOMPARE(s.profile->organizationId, 0);
        QVERIFY(!s.profile->isAdmin && !s.profile->isSuperAdmin);
        QVERIFY(s.profile->features.empty() && s.profile->permissions.empty());
        // Unlike the profile, a selection with nothing stored stays null.
        QVERIFY(!s.program && !s.event);
        QCOMPARE(s.stampCounter, 0);
        QCOMPARE(s.ticketCounter, 0);
    }

    void fetchReadsStoredSelectionAndCounters() {
        test::TestStores stores;
        // The program has an id and a name, the event only an id, so one fetch shows a full pair
        // becoming a record and a half pair giving null.
        stores.prefs().setAll({{"ticketCounter", qint64(3)},
                               {"programId", QStringLiteral("p1")},
                               {"programName", QStringLiteral("Coffee")},
                               {"eventId", QStringLiteral("e1")}});
        auto bloc = SessionBloc::create();
        test::StateRecorder rec(*bloc);
        bloc->add(FetchUserProfileSession{});
        QTRY_COMPARE(rec.states.size(), size_t(1));
        QCOMPARE(global(rec.states[0]).ticketCounter, 3);
        QCOMPARE(global(rec.states[0]).program->name, QStringLiteral("Coffee"));
        QVERIFY(!global(rec.states[0]).event); // no eventName stored
    }

    void countersAdvanceFromTheStoredValue() {
        test::TestStores stores;
        stores.prefs().setInt("stampCounter", 5);
        auto bloc = SessionBloc::create();
        test::StateRecorder rec(*bloc);
        bloc->add(FetchUserProfileSession{});
        // Added without waiting for the fetch: the events must be handled in the order they were
        // added. The stored 5 is loaded first, then each event adds 1, giving 6 and 7.
        bloc->add(SetStampCountEvent{1});
        bloc->add(SetStampCountEvent{1});
        QTRY_COMPARE(rec.states.size(), size_t(3));
        QCOMPARE(global(rec.states[1]).stampCounter, 6);
        QCOMPARE(global(rec.states[2]).stampCounter, 7);
        // The store must follow the state, or the next fetch would bring back an older count.
        QCOMPARE(stores.prefs().getInt("stampCounter"), 7);
        bloc->add(SetTicketCountEvent{1});
        QTRY_COMPARE(rec.states.size(), size_t(4));
        // No ticket count was stored, so this one starts at 0 and is independent of the stamp
        // count.
        QCOMPARE(global(rec.states[3]).ticketCounter, 1);
    }

    void counterAfterLogoutStoresButKeepsLogoutState() {
        test::TestStores stores;
        auto bloc = SessionBloc::create();
        test::StateRecorder rec(*bloc);
        bloc->add(SubmitLogoutEvent{});
        QTRY_COMPARE(rec.states.size(), size_t(1));
        bloc->add(SetStampCountEvent{1});
        // The stored value is the only thing to wait for here, since the event must not cause a
        // new state.
        QTRY_COMPARE(stores.prefs().getInt("stampCounter"), 1);
        QVERIFY(test::waitUntilSettled({bloc}));
        QCOMPARE(rec.states.size(), size_t(1));
        QVERIFY(std::holds_alternative<SessionLogout>(bloc->state()));
    }

    void selectionBeforeLoadIsMemoryOnlyAndReplacedByFetch() {
        test::TestStores stores;
        stores.prefs().setAll(
            {{"programId", QStringLiteral("p9")}, {"programName", QStringLiteral("Stored")}});
        auto bloc = SessionBloc::create();
        test::StateRecorder rec(*bloc);
        auto picked = std::make_shared<const Program>(Program{"p1", "Picked"});
        bloc->add(SetSelectedProgramEvent{picked});
        QTRY_COMPARE(rec.states.size(), size_t(1));
        // Compares pointers: the state carries the very object that was passed in, not an equal
        // copy.
        QCOMPARE(global(rec.states[0]).program, picked);
        // A selection made before any fetch already yields a global state, so readers of that
        // state must expect a null profile.
        QVERIFY(!global(rec.states[0]).profile);
        QCOMPARE(stores.prefs().getString("programId"), QStringLiteral("p9")); // nothing stored
        bloc->add(FetchUserProfileSession{});
        QTRY_COMPARE(rec.states.size(), size_t(2));
        // The fetch drops the picked p1 in favour of the stored p9.
        QCOMPARE(global(rec.states[1]).program->name, QStringLiteral("Stored"));
    }

    void sameSelectionTwiceStoresTwiceEmitsOnce() {
        test::TestStores stores;
        auto bloc = SessionBloc::create();
        test::StateRecorder rec(*bloc);
        bloc->add(FetchUserProfileSession{});
        QTRY_COMPARE(rec.states.size(), size_t(1));
        auto event = std::make_shared<const Event>(Event{"e1", "Gala"});
        bloc->add(SetSelectedEventEvent{event});
        QTRY_COMPARE(rec.states.size(), size_t(2));
        // Makes the second write visible. If "Gala" were left in place, the check below would pass
        // even when nothing was written.
        stores.prefs().setString("eventName", "changed behind its back");
        bloc->add(SetSelectedEventEvent{event});
        QTRY_COMPARE(stores.prefs().getString("eventName"), QStringLiteral("Gala"));
        // The write has been seen, but a state could still follow it, so the count is taken only
        // after settling.
        QVERIFY(test::waitUntilSettled({bloc}));
        QCOMPARE(rec.states.size(), size_t(2));
        // A new record with the same fields is another instance: a new state.
        bloc->add(SetSelectedEventEvent{std::make_shared<const Event>(Event{"e1", "Gala"})});
        QTRY_COMPARE(rec.states.size(), size_t(3));
    }

    void logoutEmptiesStoreAndTokenBeforeListenersSeeIt() {
        test::TestStores stores;
        stores.prefs().setAll({{"isLoggedIn", true}, {"userName", QStringLiteral("Ann")}});
        QVERIFY(test::awaitTask(stores.credentials().write("userToken", "secret")));
        auto bloc = SessionBloc::create();
        // Set only inside the listener, so it stays false if the logout state never arrives.
        bool emptyWhenSeen = false;
        QObject ctx;
        // The stores are examined inside the callback, at the moment a listener learns of the
        // logout. A check after the event would also pass if the stores were emptied too late.
        bloc->listen(&ctx, [&](const SessionState& s) {
            if (std::holds_alternative<SessionLogout>(s)) {
                emptyWhenSeen = !stores.prefs().contains("isLoggedIn") &&
                                !stores.prefs().contains("userName") &&
                                !test::awaitTask(stores.credentials().read("userToken"));
            }
        });
        bloc->add(SubmitLogoutEvent{});
        QTRY_VERIFY(emptyWhenSeen);
        // A second Preferences object on the same path shows that the removal reached the file,
        // not just the instance in use.
        QVERIFY(!Preferences(stores.preferencesPath()).contains("isLoggedIn"));
    }

    // A stored map that is no JSON object grants nothing; the session still loads.
    void corruptFeaturesGrantNothing() {
        test::TestStores stores;
        // The order matters: the whole profile is stored first, then its features are overwritten
        // with the broken text.
        test::storeProfile(test::loyaltyOnly());
        stores.prefs().setString("features", "not json");
        auto bloc = SessionBloc::create();
        bloc->add(FetchUserProfileSession{});
        QTRY_VERIFY(bloc->profile());
        QCOMPARE(bloc->profile()->name, QStringLiteral("Lena"));
        QVERIFY(bloc->profile()->features.empty());
    }

    // A profile with a key missing is built from what is stored: the missing text empty, a
    // missing organization 0, and the flags and maps still count, so the menu follows them.
    void aProfileWithAKeyMissingKeepsTheOthers_data() {
        // Each row removes one key and lists what the profile must then hold; the flags and maps
        // are expected to be the same in every row.
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasEmail");
        QTest::addColumn<qint64>("organizationId");
        QTest::newRow("userName") << PrefKeys::userName << QString() << true << qint64(7);
        QTest::newRow("userEmail")
            << PrefKeys::userEmail << QStringLiteral("Lena") << false << qint64(7);
        QTest::newRow("organizationId")
            << PrefKeys::organizationId << QStringLiteral("Lena") << true << qint64(0);
        // Losing the user id changes none of the fields compared here.
        QTest::newRow("userId") << PrefKeys::userId << QStringLiteral("Lena") << true << qint64(7);
    }
    void aProfileWithAKeyMissingKeepsTheOthers() {
        QFETCH(QString, missing);
        QFETCH(QString, name);
        QFETCH(bool, hasEmail);
        QFETCH(qint64, organizationId);
        test::TestStores stores;
        test::storeProfile(test::loyaltyOnly());
        // Read before the key is removed, since the userEmail row deletes this very value. It must
        // not be empty, or that row could not be told from the others.
        const QString email = *stores.prefs().getString(PrefKeys::userEmail);
        QVERIFY(!email.isEmpty());
        stores.prefs().remove(missing);
        auto bloc = SessionBloc::create();
        bloc->add(FetchUserProfileSession{});
        QTRY_VERIFY(bloc->profile());
        const UserProfile& p = *bloc->profile();
        QCOMPARE(p.name, name);
        QCOMPARE(p.email, hasEmail ? email : QString());
        QCOMPARE(p.organizationId, organizationId);
        QVERIFY(p.isAdmin);
        QVERIFY(!p.isSuperAdmin);
        // An entry with value 0 stays in the map; it is not dropped as if it were absent.
        QCOMPARE(p.features, (FeatureMap{{QStringLiteral("lll"), 1}, {QStringLiteral("eal"), 0}}));
        QVERIFY(p.permissions.empty());
    }
};

QTEST_GUILESS_MAIN(SessionBlocTest)
#include "test_session_bloc.moc"
