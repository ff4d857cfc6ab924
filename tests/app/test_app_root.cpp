/*
 * Runs the application's window, router and introduction screen together and checks what a user
 * would meet: the first screen, the change from route to route, and the layout at each window
 * width. Most tests build their own AppHarness, so routes and screens do not leak from one to the
 * next. The scope and width tests need no window of the application and work on an AppScope
 * directly.
 */
#include "app/app_scope.h"
#include "app/router.h"
#include "app/tavrin_app.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "screens/onboarding.h"
#include "support/app_harness.h"
#include "widgets/button.h"

#include <QMainWindow>
#include <QtTest>

using namespace tavrin;

class AppRootTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // QtTest calls this once before the first test, so the screens below are built with the theme
    // in place.
    void initTestCase() { TavrinApp::applyTheme(); }

    void windowOpensTheIntroductionScreen() {
        test::AppHarness app; // a stored login does not skip it
        QCOMPARE(app.window().windowTitle(), QStringLiteral("Tavrin"));
        QCOMPARE(app.router().currentRoute(), QStringLiteral("/onboarding"));
        QVERIFY(qobject_cast<Onboarding*>(app.window().centralWidget()));
        QCOMPARE(QApplication::font().family(), QStringLiteral("Montserrat"));
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
    }

    void everyRegisteredRouteOpensAFreshScreenAndDeletesTheOld() {
        test::AppHarness app(std::nullopt);
        const QStringList routes = app.router().routes();
        for (const QString& route : routes) {
            if (!app.router().has(route)) continue; // registered as its screen lands
            // A QPointer turns null when its widget is deleted. That is what the last check of the
            // loop waits for, and it keeps the comparison below sound even if the new screen lands
            // at the old one's address.
            QPointer<QWidget> before = app.window().centralWidget();
            QVERIFY(app.router().replaceWith(route));
            QWidget* now = app.window().centralWidget();
            QVERIFY2(now && now != before, qPrintable(route));
            QCOMPARE(app.router().currentRoute(), route);
            // Retries while events are processed, so the old screen may be deleted either at once
            // or later from the event loop.
            QTRY_VERIFY2(before.isNull(), qPrintable(route)); // history never grows
        }
    }

    void unknownRouteChangesNothing() {
        test::AppHarness app(std::nullopt);
        QWidget* before = app.window().centralWidget();
        QVERIFY(!app.router().replaceWith("/nowhere"));
        // The same widget, not just the same route: a refused change must not rebuild the current
        // screen.
        QCOMPARE(app.window().centralWidget(), before);
        QCOMPARE(app.router().currentRoute(), QStringLiteral("/onboarding"));
    }

    void scopeMakesOneSessionHolderOnFirstLookup() {
        AppScope scope("http://127.0.0.1:1");
        auto a = scope.shared<SessionBloc>();
        auto b = scope.shared<SessionBloc>();
        // Both lookups must give the same object, since a second session holder would have a state
        // of its own.
        QCOMPARE(a, b);
        QVERIFY(std::holds_alternative<SessionInitial>(a->state()));
    }

    void getStartedLeadsToLogin() {
        test::AppHarness app(std::nullopt);
        // Set by the route's factory, so it proves that the router really built the screen and did
        // not merely record the name.
        bool loginAsked = false;
        // The login screen may not be registered in this build; record the attempt instead.
        app.router().add("/login", [&](AppScope&) {
            loginAsked = true;
            return new QWidget;
        });
        auto* button = app.window().findChild<Button*>("getStartedButton");
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(loginAsked);
        QCOMPARE(app.router().currentRoute(), QStringLiteral("/login"));
    }

    // QtTest runs this before the test of the same name and repeats that test for each row. The
    // widths sit on both sides of the limits in widthClassFor(): 599 is narrow and 600 medium,
    // 1199 is medium and 1200 wide. The expected figures repeat theme::onboarding, so a change
    // there has to be made here too.
    void introductionFollowsTheWidthClassLive_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("logoScale");
        QTest::addColumn<qreal>("iconScale");
        QTest::addColumn<int>("label");
        QTest::newRow("narrow 599") << 599 << 3.0 << 3.0 << 18;
        QTest::newRow("medium 600") << 600 << 2.5 << 2.5 << 18;
        QTest::newRow("medium 1199") << 1199 << 2.5 << 2.5 << 18;
        // The one row where the logo and the icon scale differently, so a mix-up of the two would
        // show here.
        QTest::newRow("wide 1200") << 1200 << 1.5 << 2.0 << 22;
    }
    void introductionFollowsTheWidthClassLive() {
        QFETCH(int, width);
        QFETCH(qreal, logoScale);
        QFETCH(qreal, iconScale);
        QFETCH(int, label);
        AppScope scope;
        Onboarding screen(scope);
        // Sized before it is shown, so the class read below belongs to this row's width.
        screen.resize(width, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const WidthClass c = screen.widthClass();
        QCOMPARE(Onboarding::logoScale(c), logoScale);
        QCOMPARE(Onboarding::iconScale(c), iconScale);
        auto* button = screen.findChild<Button*>("getStartedButton");
        QCOMPARE(button->style().fontPixelSize, label);
        const QPixmap logo(":/assets/images/light_logo.png");
        // A build without the image resource gives a null pixmap; the size check is then skipped
        // and the rest of the test still counts.
        if (!logo.isNull()) {
            auto* shown = screen.findChild<QLabel*>("onboardingLogo");
            // The scale is a divisor: a logo 600 pixels wide is shown at 240 in the medium class
            // (600 / 2.5).
            QCOMPARE(shown->pixmap().width(), qRound(logo.width() / logoScale));
        }
    }
};

QTEST_MAIN(AppRootTest)
#include "test_app_root.moc"
