// A staff member's loyalty round against the reference backend, through the screens: sign
// in, choose "Coffee Card", open the loyalty home from the home screen, load a stamp by card
// (the demo customer reaches the goal) and one by phone, and read the counter card.

#include "terminal_fixture.h"

#include "app/router.h"
#include "app/tavrin_app.h"
#include "constants/routes.h"
#include "features/auth/bloc/login_bloc/login_bloc.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "features/auth/repositories/auth_repository.h"
#include "features/programs/repositories/program_repository.h"
#include "platform/overlay/overlay_host.h"
#include "screens/capture/card_capture_page.h"
#include "screens/capture/phone_capture_page.h"
#include "screens/home_programs.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "widgets/capture/goal_progress_modal.h"
#include "widgets/capture/goal_reached_modal.h"
#include "widgets/country_picker.h"
#include "widgets/drawer.h"
#include "widgets/drawer_tile.h"
#include "widgets/link_tile.h"
#include "widgets/phone_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QtTest>

using namespace tavrin;

namespace {

// Back to the loyalty home the way a user goes: the drawer's "Loyalty Loader".
HomePrograms* throughTheDrawer(Router& router, ScreenFrame* from) {
    from->openDrawer();
    if (!QTest::qWaitFor([&] { return from->drawer() != nullptr; })) return nullptr;
    DrawerTile* entry = from->drawer()->tile(QStringLiteral("Loyalty Loader"));
    if (!entry) return nullptr;
    QTest::mouseClick(entry, Qt::LeftButton);
    return devbackend_test::waitForScreen<HomePrograms>(router);
}

} // namespace

class LoyaltyRoadTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cardThenPhoneOnCoffeeCard() {
        devbackend_test::Terminal t;
        QVERIFY2(t.app, qPrintable(t.backend.error()));
        TavrinApp& app = *t.app;
        Router& router = t.router();

        // Sign in and choose the program, as the login and settings screens do.
        QVERIFY(t.signIn(QStringLiteral("staff@example.com")));
        QVERIFY(t.chooseProgram(QStringLiteral("Coffee Card")));

        // Home screen -> loyalty home.
        QVERIFY(router.replaceWith(Routes::home));
        QWidget* home = router.currentScreen();
        QTRY_VERIFY(home->findChild<LinkTile*>(QStringLiteral("loyaltyProgramScannerTile")));
        QTest::mouseClick(home->findChild<LinkTile*>(QStringLiteral("loyaltyProgramScannerTile")),
                          Qt::LeftButton);
        HomePrograms* loyalty = devbackend_test::waitForScreen<HomePrograms>(router);
        QVERIFY(loyalty);
        QTRY_COMPARE(loyalty->scoreCounter()->programLine()->text(), QStringLiteral("Coffee Card"));
        QCOMPARE(loyalty->scoreCounter()->stampsLine()->text(), QStringLiteral("Stamps: 0"));

        // By card: nine stamps before, so this one reaches the goal.
        QTest::mouseClick(loyalty->findChild<ProgramTile*>(QStringLiteral("cardNumberTile")),
                          Qt::LeftButton);
        auto* card = devbackend_test::waitForScreen<CardCapturePage>(router);
        QVERIFY(card);
        auto* cardField = card->findChild<QLineEdit*>(QStringLiteral("cardNumberField"));
        QTest::keyClicks(cardField, QStringLiteral("4000123412340002"));
        QTest::keyClick(cardField, Qt::Key_Return);
        QTRY_COMPARE(app.overlays().count(), 1);
        QVERIFY(qobject_cast<GoalReachedModal*>(app.overlays().top()->content()));
        app.overlays().dismissTop();
        QTRY_COMPARE(app.overlays().count(), 0);

        loyalty = throughTheDrawer(router, card);
        QVERIFY(loyalty);
        QTRY_COMPARE(loyalty->scoreCounter()->stampsLine()->text(), QStringLiteral("Stamps: 1"));

        // By phone, South Africa.
        QTest::mouseClick(loyalty->findChild<ProgramTile*>(QStringLiteral("phoneNumberTile")),
                          Qt::LeftButton);
        auto* phone = devbackend_test::waitForScreen<PhoneCapturePage>(router);
        QVERIFY(phone);
        QCOMPARE(phone->phoneField()->country().regionCode, QStringLiteral("ZA"));
        QTest::keyClicks(phone->phoneField()->input(), QStringLiteral("831234567"));
        QTest::keyClick(phone->phoneField()->input(), Qt::Key_Return);
        QTRY_COMPARE(app.overlays().count(), 1);
        // The same customer, now past the goal: either goal dialog, never the error.
        QWidget* dialog = app.overlays().top()->content();
        QVERIFY(qobject_cast<GoalProgressModal*>(dialog) ||
                qobject_cast<GoalReachedModal*>(dialog));
        app.overlays().dismissTop();
        QTRY_COMPARE(app.overlays().count(), 0);

        loyalty = throughTheDrawer(router, phone);
        QVERIFY(loyalty);
        QTRY_COMPARE(loyalty->scoreCounter()->stampsLine()->text(), QStringLiteral("Stamps: 2"));
    }
};

QTEST_MAIN(LoyaltyRoadTest)
#include "test_devbackend_loyalty_road.moc"
