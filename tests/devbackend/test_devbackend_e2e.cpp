// The terminal's own backend clients against the reference backend over real HTTP: sign in
// through LoginBloc, load the session, list programs and events, load a stamp, verify tickets,
// register customers.

#include "devbackend_fixture.h"

#include "app/app_scope.h"
#include "features/auth/bloc/login_bloc/login_bloc.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "features/auth/repositories/auth_repository.h"
#include "features/customer/bloc/customer_bloc.h"
#include "features/customer/repositories/customer_repository.h"
#include "features/event_capture/repositories/event_capture_repository.h"
#include "features/events/repositories/event_repository.h"
#include "features/programs/repositories/program_repository.h"
#include "features/stamp_capture/repositories/stamp_capture_repository.h"
#include "helpers/utils.h"
#include "platform/http/api_exception.h"
#include "support/test_env.h"

#include <QtTest>

using namespace tavrin;

// Runs the terminal's blocs and repositories against a live backend. Each test builds its own
// backend, then the stores, then an AppScope aimed at the backend's address, and signs in before
// anything else, because later calls rely on the token and profile which that leaves in the
// stores. Customer registration also reads the selected program from the preferences, so tests
// write it there first. Where the terminal shows one message for several causes, the test also
// posts straight to the backend to pin the status and the error text.
class DevBackendEndToEndTest : public QObject {
    Q_OBJECT

    FormSubmissionStatus signIn(AppScope& scope, const QString& email) {
        // The bloc is declared before the recorder that listens to it, so the recorder goes away
        // first.
        auto bloc = LoginBloc::create(scope.shared<AuthRepository>());
        test::StateRecorder rec(*bloc);
        bloc->add(SubmitLoginEvent{email, QString::fromLatin1(devbackend_test::kPassword)});
        // One submit gives two states, and the second holds the outcome. After 20 seconds without
        // it the initial status is returned, which is neither success nor failure, so a caller
        // expecting either one fails.
        if (!QTest::qWaitFor([&] { return rec.states.size() == 2; }, 20000))
            return InitialFormStatus{};
        return rec.states.back().formStatus;
    }

    // One registration through the terminal's own holder: its closing state's text
    // ("success" or the failure message).
    QString registerCustomer(AppScope& scope, SubmitCustomerDetails details) {
        // The event has no field for the program. The registration goes to whichever program the
        // preferences name at this moment.
        auto bloc = CustomerBloc::create(scope.shared<CustomerRepository>());
        test::StateRecorder rec(*bloc);
        bloc->add(std::move(details));
        // The texts in angle brackets, here and below, stand for outcomes that no test expects, so
        // they show up plainly in a failed comparison.
        if (!QTest::qWaitFor([&] { return rec.states.size() == 2; }, 20000))
            return QStringLiteral("<no answer>");
        if (const auto* failure = std::get_if<CustomerSubmitFailure>(&rec.states.back()))
            return failure->message;
        return std::holds_alternative<CustomerSubmittedSuccess>(rec.states.back())
                   ? QStringLiteral("success")
                   : QStringLiteral("<unexpected state>");
    }

  private Q_SLOTS:
    void staffSignsInListsAndLoadsAStamp() {
        // Destruction runs in reverse: the scope with its clients goes first, then the stores, and
        // the backend last, so the clients do not outlive what they talk to.
        devbackend_test::Backend backend;
        QVERIFY2(backend.started(), qPrintable(backend.error()));
        test::TestStores stores;
        AppScope scope(backend.baseUrl());

        QVERIFY(is<SubmissionSuccess>(signIn(scope, "staff@example.com")));
        QCOMPARE(stores.prefs().getBool(PrefKeys::isLoggedIn), true);
        // Read back from what the sign-in stored, not from its reply, so this also checks that the
        // profile was saved.
        const auto data = SharedPrefsUtils::getUserProfileAndProgramData();
        QVERIFY(data && data->profile);
        // The profile holds the organization id as a number, while the repositories take it as
        // text.
        const QString org = QString::number(data->profile->organizationId);

        const auto programs = test::awaitTask(scope.get<ProgramRepository>().getPrograms(org));
        const auto events = test::awaitTask(scope.get<EventRepository>().getEvents(org));
        QCOMPARE(programs.size(), size_t(2));
        QCOMPARE(events.size(), size_t(2));
        // Found by name, so the test does not depend on the order in which the backend lists
        // programs.
        const auto coffee = std::find_if(programs.begin(), programs.end(), [](const ProgramPtr& p) {
            return p->name == "Coffee Card";
        });
        // Guards the dereference of the iterator below.
        QVERIFY(coffee != programs.end());

        LoadLoyalty load;
        load.organizationId = org;
        load.programId = (*coffee)->id;
        load.cardNumber = QStringLiteral("4000123412340001"); // 3 stamps of 10 in the demo data
        const auto answer =
            test::awaitTask(scope.get<StampCaptureRepository>().loadLoyaltyPoints(load));
        // The load itself adds one stamp: 3 + 1 = 4, still short of the goal of 10.
        QCOMPARE(answer.balanceScore, 4);
        QCOMPARE(answer.programGoal, 10);
        QVERIFY(!answer.goalAchieved);

        // Logout wipes the token: the next call is refused by the backend.
        auto session = scope.shared<SessionBloc>();
        session->add(SubmitLogoutEvent{});
        // Logout is handled asynchronously. Without this wait the next call could still go out
        // with the old token and succeed.
        QTRY_VERIFY(std::holds_alternative<SessionLogout>(session->state()));
        // The same call with the same organization succeeded earlier in this test, so the
        // exception comes from the missing token.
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
        // Sends one code for one event, together with the signed-in user's e-mail. A call can
        // change the backend's state, because an accepted code loses an entry, so the order of the
        // calls below matters.
        const auto verify = [&](const QString& eventId, const QString& code) {
            return test::awaitTask(
                verifier.validateEventCode(LoadEvent{org, eventId, code, data->profile->email}));
        };
        // Valid for one entry: accepted once, then used up.
        auto answer = verify((*jazz)->id, QStringLiteral("JAZZVALID0000001"));
        QVERIFY(answer.valid);
        QCOMPARE(answer.entries, 1);
        // A repeat of the call just accepted. A refusal is an ordinary answer with valid set to
        // false, not an exception.
        answer = verify((*jazz)->id, QStringLiteral("JAZZVALID0000001"));
        QVERIFY(!answer.valid);
        // Not sent before in this test: this ticket is already used up in the demo data.
        QVERIFY(!verify((*jazz)->id, QStringLiteral("JAZZUSEDUP000001")).valid);
        // Another event's code is simply not valid here.
        QVERIFY(!verify((*jazz)->id, QStringLiteral("MRKTVALID0000001")).valid);
        // An event the backend does not know is no answer about the ticket.
        try {
            // Uses a code not sent before, so an earlier use cannot be the reason for the failure.
            verify(QStringLiteral("no-such-event"), QStringLiteral("JAZZVALID0000002"));
            // Reached only if verify() returns. Without it the test would pass when no exception
            // is thrown.
            QFAIL("an unknown event was answered");
        } catch (const ApiException& e) {
            // The terminal must report that it could not check the ticket. An answer of "not
            // valid" would turn away a guest over a wrong event id.
            QCOMPARE(e.toString(), QStringLiteral("Exception: Failed to verify code"));
        }
    }

    void staffRegistersACustomerAndLoadsAStampByPhone() {
        devbackend_test::Backend backend;
        QVERIFY2(backend.started(), qPrintable(backend.error()));
        test::TestStores stores;
        AppScope scope(backend.baseUrl());

        QVERIFY(is<SubmissionSuccess>(signIn(scope, "staff@example.com")));
        const auto data = SharedPrefsUtils::getUserProfileAndProgramData();
        QVERIFY(data && data->profile);
        const QString org = QString::number(data->profile->organizationId);
        const auto programs = test::awaitTask(scope.get<ProgramRepository>().getPrograms(org));
        // This program is used because its goal is 5, and the demo data already has a customer in
        // it under the second phone number tried below.
        const auto lunch = std::find_if(programs.begin(), programs.end(), [](const ProgramPtr& p) {
            return p->name == "Lunch Club";
        });
        QVERIFY(lunch != programs.end());
        // Selected on this terminal, as the settings screen stores it.
        stores.prefs().setAll(
            {{PrefKeys::programId, (*lunch)->id}, {PrefKeys::programName, (*lunch)->name}});

        const QString phone = QStringLiteral("27791234567");
        QCOMPARE(registerCustomer(scope, {QStringLiteral("Nomsa Khumalo"), phone,
                                          QStringLiteral("nomsa@example.org"), true}),
                 QStringLiteral("success"));

        // The new customer starts with one stamp; a load by phone makes it two of five.
        LoadLoyalty load;
        // The card number stays unset, so the customer has to be found by phone within this
        // program.
        load.organizationId = org;
        load.programId = (*lunch)->id;
        load.phoneNumber = phone;
        const auto answer =
            test::awaitTask(scope.get<StampCaptureRepository>().loadLoyaltyPoints(load));
        // One stamp from registering plus one from this load gives 2, short of the goal of 5.
        QCOMPARE(answer.balanceScore, 2);
        QCOMPARE(answer.programGoal, 5);
        QVERIFY(!answer.goalAchieved);

        // The same phone again in that program, and a demo customer's: the backend refuses
        // with 409, which the terminal shows as a failed save.
        const QByteArray token = backend.token(QStringLiteral("staff@example.com"));
        // The first number was registered a few lines above, the second comes with the demo data.
        // Both must be refused alike.
        for (const char* taken : {"27791234567", "27821234567"}) {
            const auto refused =
                backend.post(QStringLiteral("/loyalty-client"),
                             devbackend_test::customerBody(taken, "prog-lunch"), token);
            // Checked on a direct post because the terminal's own message below is the same for a
            // 409 and a 400.
            QCOMPARE(refused.status, 409);
            // A reply without an error member gives an empty string here and fails the comparison.
            QCOMPARE(refused.parsed().value("error", std::string()),
                     std::string("this phone number is already registered in the program"));
            QCOMPARE(registerCustomer(scope, {QStringLiteral("Again"), QString::fromLatin1(taken),
                                              std::nullopt, false}),
                     QStringLiteral("Exception: Failed to save customer"));
        }
        // A phone the backend cannot take (letters) is a 400, shown the same way.
        QCOMPARE(registerCustomer(scope, {QStringLiteral("Letters"), QStringLiteral("27abc"),
                                          std::nullopt, false}),
                 QStringLiteral("Exception: Failed to save customer"));
        // The same phone in the other program is another customer.
        stores.prefs().setAll({{PrefKeys::programId, QStringLiteral("prog-coffee")},
                               {PrefKeys::programName, QStringLiteral("Coffee Card")}});
        // Phone and name are the same as in the first registration and only the stored selection
        // differs. Success here shows that a phone number is unique per program, not across the
        // organization.
        QCOMPARE(
            registerCustomer(scope, {QStringLiteral("Nomsa Khumalo"), phone, std::nullopt, false}),
            QStringLiteral("success"));
    }

    // A user of another organization whose terminal has this organization's program selected:
    // the backend knows no such program there, and nothing is registered.
    void aProgramOfAnotherOrganizationIsRefused() {
        devbackend_test::Backend backend;
        QVERIFY2(backend.started(), qPrintable(backend.error()));
        test::TestStores stores;
        AppScope scope(backend.baseUrl());
        QVERIFY(is<SubmissionSuccess>(signIn(scope, "staff@example.com")));

        // Starts from a real token's claims, changes the organization and signs again with the
        // backend's own key. The backend accepts the result as a genuine user of organization
        // 2002, so the refusal below is not about the signature.
        devbackend_test::json claims =
            devbackend_test::claimsOf(backend.token(QStringLiteral("staff@example.com")));
        claims["organizationId"] = 2002;
        const QByteArray otherToken = devbackend::jwt::sign(claims, backend.backend().signingKey());
        // Replaces the token that signIn() stored, so the terminal's later request goes out as the
        // other organization's user.
        QVERIFY(test::awaitTask(
            stores.credentials().write(PrefKeys::userToken, QString::fromLatin1(otherToken))));
        // The stored organization is changed along with the token. The selected program is then
        // the one thing that does not belong.
        stores.prefs().setAll({{PrefKeys::organizationId, qint64(2002)},
                               {PrefKeys::programId, QStringLiteral("prog-lunch")},
                               {PrefKeys::programName, QStringLiteral("Lunch Club")}});

        auto body = devbackend_test::customerBody("27791234567", "prog-lunch");
        // Brought into line with the token for the same reason, and written as text, unlike the
        // integer in the claims.
        body["organizationId"] = "2002";
        const auto refused = backend.post(QStringLiteral("/loyalty-client"), body, otherToken);
        // The answer is 404 and not 403, so the caller does not learn that the program exists
        // elsewhere.
        QCOMPARE(refused.status, 404);
        QCOMPARE(refused.parsed().value("error", std::string()), std::string("no such program"));
        QCOMPARE(registerCustomer(scope, {QStringLiteral("Nomsa Khumalo"),
                                          QStringLiteral("27791234567"), std::nullopt, false}),
                 QStringLiteral("Exception: Failed to save customer"));

        // Nothing was stored in this organization's program: its own staff registers the
        // phone without a conflict.
        const QByteArray staff = backend.token(QStringLiteral("staff@example.com"));
        // Had either attempt above been stored, this would be answered with 409, as in the test
        // before.
        QCOMPARE(backend
                     .post(QStringLiteral("/loyalty-client"),
                           devbackend_test::customerBody("27791234567", "prog-lunch"), staff)
                     .status,
                 201);
    }

    void unverifiedAndWrongPasswordAreRefused() {
        devbackend_test::Backend backend;
        QVERIFY2(backend.started(), qPrintable(backend.error()));
        test::TestStores stores;
        AppScope scope(backend.baseUrl());
        // The backend does issue a token for this user, as the sign-in tests show, so a correct
        // password alone is not enough for the terminal to count as signed in.
        QVERIFY(is<SubmissionFailed>(signIn(scope, "unverified@example.com")));
        // The key must be absent, which is stricter than reading false: a refused sign-in leaves
        // no trace of the flag.
        QVERIFY(!stores.prefs().contains(PrefKeys::isLoggedIn));
        // Built by hand because signIn() sends the fixture's correct password.
        auto bloc = LoginBloc::create(scope.shared<AuthRepository>());
        test::StateRecorder rec(*bloc);
        bloc->add(SubmitLoginEvent{"staff@example.com", "not the password"});
        // Ends the test if the two states do not come, so back() below has a closing state to
        // read.
        QTRY_VERIFY_WITH_TIMEOUT(rec.states.size() == 2, 20000);
        QVERIFY(is<SubmissionFailed>(rec.states.back().formStatus));
        QVERIFY(!stores.prefs().contains(PrefKeys::isLoggedIn));
    }
};

// Runs on a QCoreApplication: the blocs and the HTTP traffic need an event loop but no display.
QTEST_GUILESS_MAIN(DevBackendEndToEndTest)
#include "test_devbackend_e2e.moc"
