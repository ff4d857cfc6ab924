// Registering a customer against the reference backend, through the screens: a staff member
// with "Lunch Club" selected opens "Add User" on the loyalty home, registers a new customer,
// sees the notice, and then loads a stamp on that customer by phone.

#include "terminal_fixture.h"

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

QString noticeOf(TavrinApp& app) {
    auto* bar = qobject_cast<SnackBar*>(app.overlays().notice());
    return bar ? bar->message() : QString();
}

} // namespace

class OnboardRoadTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void addUserOnLunchClubThenAStampByPhone() {
        devbackend_test::Terminal t;
        QVERIFY2(t.app, qPrintable(t.backend.error()));
        TavrinApp& app = *t.app;
        Router& router = t.router();

        // Sign in and choose the program, as the login and settings screens do.
        QVERIFY(t.signIn(QStringLiteral("staff@example.com")));
        QVERIFY(t.chooseProgram(QStringLiteral("Lunch Club")));

        // Loyalty home -> "Add User".
        QVERIFY(router.replaceWith(Routes::programsCapture));
        HomePrograms* loyalty = devbackend_test::waitForScreen<HomePrograms>(router);
        QVERIFY(loyalty);
        QTRY_COMPARE(loyalty->scoreCounter()->programLine()->text(), QStringLiteral("Lunch Club"));
        QTest::mouseClick(loyalty->findChild<GradientTile*>(QStringLiteral("addUserTile")),
                          Qt::LeftButton);
        auto* form = devbackend_test::waitForScreen<OnboardCustomerPage>(router);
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
        loyalty = devbackend_test::waitForScreen<HomePrograms>(router);
        QVERIFY(loyalty);
        QTest::mouseClick(loyalty->findChild<GradientTile*>(QStringLiteral("phoneNumberTile")),
                          Qt::LeftButton);
        auto* phone = devbackend_test::waitForScreen<PhoneCapturePage>(router);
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
