// A staff member's loyalty round against the reference backend, through the screens: sign
// in, choose "Coffee Card", open the loyalty home from the home screen, load a stamp by card
// (the demo customer reaches the goal) and one by phone, and read the counter card.

#include "devbackend_fixture.h"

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

// Back to the loyalty home the way a user goes: the drawer's "Loyalty Loader".
HomePrograms* throughTheDrawer(Router& router, ScreenFrame* from) {
    from->openDrawer();
    if (!QTest::qWaitFor([&] { return from->drawer() != nullptr; })) return nullptr;
    DrawerTile* entry = from->drawer()->tile(QStringLiteral("Loyalty Loader"));
    if (!entry) return nullptr;
    QTest::mouseClick(entry, Qt::LeftButton);
    return waitForScreen<HomePrograms>(router);
}

} // namespace

class LoyaltyRoadTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cardThenPhoneOnCoffeeCard() {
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
        const auto coffee = std::find_if(programs.begin(), programs.end(), [](const ProgramPtr& p) {
            return p->name == QStringLiteral("Coffee Card");
        });
        QVERIFY(coffee != programs.end());
        session.add(SetSelectedProgramEvent{*coffee});

        // Home screen -> loyalty home.
        QVERIFY(router.replaceWith(Routes::home));
        QWidget* home = router.currentScreen();
        QTRY_VERIFY(home->findChild<LinkTile*>(QStringLiteral("loyaltyProgramScannerTile")));
        QTest::mouseClick(home->findChild<LinkTile*>(QStringLiteral("loyaltyProgramScannerTile")),
                          Qt::LeftButton);
        HomePrograms* loyalty = waitForScreen<HomePrograms>(router);
        QVERIFY(loyalty);
        QTRY_COMPARE(loyalty->scoreCounter()->programLine()->text(), QStringLiteral("Coffee Card"));
        QCOMPARE(loyalty->scoreCounter()->stampsLine()->text(), QStringLiteral("Stamps: 0"));

        // By card: nine stamps before, so this one reaches the goal.
        QTest::mouseClick(loyalty->findChild<ProgramTile*>(QStringLiteral("cardNumberTile")),
                          Qt::LeftButton);
        auto* card = waitForScreen<CardCapturePage>(router);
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
        auto* phone = waitForScreen<PhoneCapturePage>(router);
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
