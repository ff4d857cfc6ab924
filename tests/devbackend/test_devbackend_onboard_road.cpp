// Registering a customer against the reference backend, through the screens: a staff member
// with "Lunch Club" selected opens "Add User" on the loyalty home, registers a new customer,
// sees the notice, and then loads a stamp on that customer by phone.

#include "devbackend_fixture.h"

#include "app/router.h"
#include "app/tavrin_app.h"
#include "constants/routes.h"
#include "features/auth/bloc/login_bloc/login_bloc.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "features/auth/repositories/auth_repository.h"
#include "features/programs/repositories/program_repository.h"
#include "platform/overlay/overlay_host.h"
#include "screens/capture/phone_capture_page.h"
#include "screens/home_programs.h"
#include "screens/onboard/onboard_customer_page.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "widgets/capture/goal_progress_modal.h"
#include "widgets/gradient_tile.h"
#include "widgets/link_tile.h"
#include "widgets/phone_field.h"
#include "widgets/snack_bar.h"
#include "widgets/switch.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QtTest>

using namespace tavrin;

namespace {

template <typename T> T* waitForScreen(Router& router) {
    T* screen = nullptr;
    QTest::qWaitFor([&] {
        QWidget* current = router.currentScreen();
        screen = current ? (qobject_cast<T*>(current) ? qobject_cast<T*>(current)
                                                      : current->findChild<T*>())
                         : nullptr;
        return screen && screen->isVisible();
    });
    return screen;
}

QString noticeOf(TavrinApp& app) {
    auto* bar = qobject_cast<SnackBar*>(app.overlays().notice());
    return bar ? bar->message() : QString();
}

} // namespace

class OnboardRoadTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void addUserOnLunchClubThenAStampByPhone() {
        devbackend_test::Backend backend;
        QVERIFY2(backend.started(), qPrintable(backend.error()));
        test::TestStores stores;
        TavrinApp app(backend.baseUrl());
        app.window().resize(1000, 760);
        app.window().show();
        Router& router = app.router();
        auto& session = app.scope().get<SessionBloc>();

        // Sign in and choose the program, as the login and settings screens do.
        auto login = LoginBloc::create(app.scope().shared<AuthRepository>());
        test::StateRecorder signIn(*login);
        login->add(SubmitLoginEvent{QStringLiteral("staff@example.com"),
                                    QString::fromLatin1(devbackend_test::kPassword)});
        QVERIFY(QTest::qWaitFor([&] { return signIn.states.size() == 2; }, 20000));
        QVERIFY(is<SubmissionSuccess>(signIn.states.back().formStatus));
        session.add(FetchUserProfileSession{});
        QTRY_VERIFY(session.profile());
        const auto programs = test::awaitTask(app.scope().get<ProgramRepository>().getPrograms(
            QString::number(session.profile()->organizationId)));
        const auto lunch = std::find_if(programs.begin(), programs.end(), [](const ProgramPtr& p) {
            return p->name == QStringLiteral("Lunch Club");
        });
        QVERIFY(lunch != programs.end());
        session.add(SetSelectedProgramEvent{*lunch});

        // Loyalty home -> "Add User".
        QVERIFY(router.replaceWith(Routes::programsCapture));
        HomePrograms* loyalty = waitForScreen<HomePrograms>(router);
        QVERIFY(loyalty);
        QTRY_COMPARE(loyalty->scoreCounter()->programLine()->text(), QStringLiteral("Lunch Club"));
        QTest::mouseClick(loyalty->findChild<GradientTile*>(QStringLiteral("addUserTile")),
                          Qt::LeftButton);
        auto* form = waitForScreen<OnboardCustomerPage>(router);
        QVERIFY(form);
        QTest::keyClicks(form->nameController(), QStringLiteral("Nomsa Khumalo"));
        QTest::keyClicks(form->emailController(), QStringLiteral("nomsa@example.org"));
        QTest::keyClicks(form->phoneField()->input(), QStringLiteral("791234567"));
        QTest::mouseClick(form->optInSwitch(), Qt::LeftButton);
        QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("submitButton")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(noticeOf(app), QStringLiteral("Customer successfully onboarded!"),
                                  20000);
        QCOMPARE(form->nameController()->text(), QString());

        // The same customer again: the backend already has that phone in the program.
        QTest::keyClicks(form->nameController(), QStringLiteral("Nomsa Khumalo"));
        QTest::keyClicks(form->phoneField()->input(), QStringLiteral("791234567"));
        QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("submitButton")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            noticeOf(app), QStringLiteral("Error: Exception: Failed to save customer"), 20000);

        // "Home", the loyalty tile, then a stamp by phone: one stamp from the registration,
        // now two of five.
        QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("homeButton")), Qt::LeftButton);
        QTRY_COMPARE(router.currentRoute(), QStringLiteral("/home"));
        QWidget* home = router.currentScreen();
        QTRY_VERIFY(home->findChild<LinkTile*>(QStringLiteral("loyaltyProgramScannerTile")));
        QTest::mouseClick(home->findChild<LinkTile*>(QStringLiteral("loyaltyProgramScannerTile")),
                          Qt::LeftButton);
        loyalty = waitForScreen<HomePrograms>(router);
        QVERIFY(loyalty);
        QTest::mouseClick(loyalty->findChild<GradientTile*>(QStringLiteral("phoneNumberTile")),
                          Qt::LeftButton);
        auto* phone = waitForScreen<PhoneCapturePage>(router);
        QVERIFY(phone);
        QTest::keyClicks(phone->phoneField()->input(), QStringLiteral("791234567"));
        QTest::keyClick(phone->phoneField()->input(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(app.overlays().count(), 1, 20000);
        auto* progress = qobject_cast<GoalProgressModal*>(app.overlays().top()->content());
        QVERIFY(progress);
        bool saysTwoOfFive = false;
        for (QLabel* label : progress->findChildren<QLabel*>())
            saysTwoOfFive = saysTwoOfFive || label->text() == goalPointsLine(2, 5);
        QVERIFY(saysTwoOfFive);
    }
};

QTEST_MAIN(OnboardRoadTest)
#include "test_devbackend_onboard_road.moc"
