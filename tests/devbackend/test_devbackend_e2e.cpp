// The terminal's own backend clients against the reference backend over real HTTP: sign in
// through LoginBloc, load the session, list programs and events, load a stamp, verify tickets.

#include "devbackend_fixture.h"

#include "app/app_scope.h"
#include "features/auth/bloc/login_bloc/login_bloc.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "features/auth/repositories/auth_repository.h"
#include "features/event_capture/repositories/event_capture_repository.h"
#include "features/events/repositories/event_repository.h"
#include "features/programs/repositories/program_repository.h"
#include "features/stamp_capture/repositories/stamp_capture_repository.h"
#include "helpers/utils.h"
#include "platform/http/api_exception.h"
#include "support/test_env.h"

#include <QtTest>

using namespace tavrin;

class DevBackendEndToEndTest : public QObject {
    Q_OBJECT

    FormSubmissionStatus signIn(AppScope& scope, const QString& email) {
        auto bloc = LoginBloc::create(scope.shared<AuthRepository>());
        test::StateRecorder rec(*bloc);
        bloc->add(SubmitLoginEvent{email, QString::fromLatin1(devbackend_test::kPassword)});
        if (!QTest::qWaitFor([&] { return rec.states.size() == 2; }, 20000))
            return InitialFormStatus{};
        return rec.states.back().formStatus;
    }

  private Q_SLOTS:
    void staffSignsInListsAndLoadsAStamp() {
        devbackend_test::Backend backend;
        QVERIFY2(backend.started(), qPrintable(backend.error()));
        test::TestStores stores;
        AppScope scope(backend.baseUrl());

        QVERIFY(is<SubmissionSuccess>(signIn(scope, "staff@example.com")));
        QCOMPARE(stores.prefs().getBool(PrefKeys::isLoggedIn), true);
        const auto data = SharedPrefsUtils::getUserProfileAndProgramData();
        QVERIFY(data && data->profile);
        const QString org = QString::number(data->profile->organizationId);

        const auto programs = test::awaitTask(scope.get<ProgramRepository>().getPrograms(org));
        const auto events = test::awaitTask(scope.get<EventRepository>().getEvents(org));
        QCOMPARE(programs.size(), size_t(2));
        QCOMPARE(events.size(), size_t(2));
        const auto coffee = std::find_if(programs.begin(), programs.end(), [](const ProgramPtr& p) {
            return p->name == "Coffee Card";
        });
        QVERIFY(coffee != programs.end());

        LoadLoyalty load;
        load.organizationId = org;
        load.programId = (*coffee)->id;
        load.cardNumber = QStringLiteral("4000123412340001"); // 3 stamps of 10 in the demo data
        const auto answer =
            test::awaitTask(scope.get<StampCaptureRepository>().loadLoyaltyPoints(load));
        QCOMPARE(answer.balanceScore, 4);
        QCOMPARE(answer.programGoal, 10);
        QVERIFY(!answer.goalAchieved);

        // Logout wipes the token: the next call is refused by the backend.
        auto session = scope.shared<SessionBloc>();
        session->add(SubmitLogoutEvent{});
        QTRY_VERIFY(std::holds_alternative<SessionLogout>(session->state()));
        QVERIFY_THROWS_EXCEPTION(ApiException,
                                 test::awaitTask(scope.get<ProgramRepository>().getPrograms(org)));
    }

    void doorStaffVerifiesTickets() {
        devbackend_test::Backend backend;
        QVERIFY2(backend.started(), qPrintable(backend.error()));
        test::TestStores stores;
        AppScope scope(backend.baseUrl());

        QVERIFY(is<SubmissionSuccess>(signIn(scope, "door@example.com")));
        const auto data = SharedPrefsUtils::getUserProfileAndProgramData();
        QVERIFY(data && data->profile);
        const QString org = QString::number(data->profile->organizationId);
        const auto events = test::awaitTask(scope.get<EventRepository>().getEvents(org));
        const auto jazz = std::find_if(events.begin(), events.end(), [](const EventPtr& e) {
            return e->name == "Jazz on the Lawn";
        });
        QVERIFY(jazz != events.end());

        auto& verifier = scope.get<EventCaptureRepository>();
        const auto verify = [&](const QString& eventId, const QString& code) {
            return test::awaitTask(
                verifier.validateEventCode(LoadEvent{org, eventId, code, data->profile->email}));
        };
        // Valid for one entry: accepted once, then used up.
        auto answer = verify((*jazz)->id, QStringLiteral("JAZZVALID0000001"));
        QVERIFY(answer.valid);
        QCOMPARE(answer.entries, 1);
        answer = verify((*jazz)->id, QStringLiteral("JAZZVALID0000001"));
        QVERIFY(!answer.valid);
        QVERIFY(!verify((*jazz)->id, QStringLiteral("JAZZUSEDUP000001")).valid);
        // Another event's code is simply not valid here.
        QVERIFY(!verify((*jazz)->id, QStringLiteral("MRKTVALID0000001")).valid);
        // An event the backend does not know is no answer about the ticket.
        try {
            verify(QStringLiteral("no-such-event"), QStringLiteral("JAZZVALID0000002"));
            QFAIL("an unknown event was answered");
        } catch (const ApiException& e) {
            QCOMPARE(e.toString(), QStringLiteral("Exception: Failed to verify code"));
        }
    }

    void unverifiedAndWrongPasswordAreRefused() {
        devbackend_test::Backend backend;
        QVERIFY2(backend.started(), qPrintable(backend.error()));
        test::TestStores stores;
        AppScope scope(backend.baseUrl());
        QVERIFY(is<SubmissionFailed>(signIn(scope, "unverified@example.com")));
        QVERIFY(!stores.prefs().contains(PrefKeys::isLoggedIn));
        auto bloc = LoginBloc::create(scope.shared<AuthRepository>());
        test::StateRecorder rec(*bloc);
        bloc->add(SubmitLoginEvent{"staff@example.com", "not the password"});
        QTRY_VERIFY_WITH_TIMEOUT(rec.states.size() == 2, 20000);
        QVERIFY(is<SubmissionFailed>(rec.states.back().formStatus));
        QVERIFY(!stores.prefs().contains(PrefKeys::isLoggedIn));
    }
};

QTEST_GUILESS_MAIN(DevBackendEndToEndTest)
#include "test_devbackend_e2e.moc"
