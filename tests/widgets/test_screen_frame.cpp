// The screen frame: bar, drawer (entries, highlight, navigation, logout) and the logout
// reaction of framed and wrapped screens, driven inside the real application root.
#include "app/layout_wrapper.h"
#include "constants/routes.h"
#include "platform/overlay/overlay_host.h"
#include "support/app_harness.h"
#include "support/marking_translator.h"
#include "support/session_fixture.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "widgets/drawer.h"
#include "widgets/drawer_tile.h"
#include "widgets/navbar.h"
#include "widgets/screen_frame.h"
#include "widgets/top_bar.h"

#include <QMainWindow>
#include <QToolButton>
#include <QtTest>

using namespace tavrin;

namespace {

// The label's object name lets a test confirm that `body()` returns the widget handed to
// `setBody`, and its text is built from the page's name.
class FramedPage : public ScreenFrame {
  public:
    FramedPage(AppScope& scope, const QString& title, const DrawerPage& page)
        : ScreenFrame(scope, title, page) {
        auto* body = new QLabel(QStringLiteral("body of ") + page.name());
        body->setObjectName(QStringLiteral("framedBody"));
        setBody(body);
    }
};

// Holds the destinations that tests reach by route, through a tile click, a logout or
// `replaceWith`. "/framed" and "/onboardcustomer" are absent because those screens go to the
// router as ready-made widgets.
const QStringList kAllRoutes = {Routes::login,         Routes::home,     Routes::programsCapture,
                                Routes::eventsCapture, Routes::settings, Routes::about};

// The table below names pages as the drawer shows them.
const DrawerPage& drawerPageNamed(const QString& name) {
    // The loop runs over pointers so that the reference returned is to the `DrawerPage` object
    // itself, not to a copy that would die with the loop. `DrawerPage::scanCapture` is not in the
    // list, so a table row naming it would end in the `qFatal` below.
    for (const DrawerPage* page :
         {&DrawerPage::home, &DrawerPage::loyaltyLoader, &DrawerPage::ticketScanner,
          &DrawerPage::settings, &DrawerPage::about, &DrawerPage::cardCapture}) {
        if (page->name() == name) return *page;
    }
    // `qFatal` ends the process, so no return value is needed after it and a misspelt page name in
    // a table stops the run at once.
    qFatal("no drawer page named %s", qPrintable(name));
}

// The application root, signed out at first, with stub screens behind every route the
// frame leads to.
struct App : test::AppHarness {
    // Stubbing in the constructor means a logout or a tile click has a screen to land on from a
    // test's first statement.
    App() : AppHarness(std::nullopt) { stubRoutes(kAllRoutes); }

    // Returns the inner page even when it is wrapped, so that callers can reach its navbar and
    // drawer. The router is then given the wrapper, so a wrapped test must not compare
    // `currentScreen()` with this result. The pointer does not own the page, which goes away once
    // the router replaces its screen.
    FramedPage* show(const QString& title, const DrawerPage& page, bool wrapped = false,
                     const QString& route = QStringLiteral("/framed")) {
        auto* page_ = new FramedPage(scope(), title, page);
        // Without the cast the two branches would have unrelated pointer types, and the
        // conditional expression would not compile.
        router().replaceWithScreen(
            wrapped ? static_cast<QWidget*>(new LayoutWrapper(scope(), page_)) : page_, route);
        return page_;
    }
    // Sends the event and runs the event loop until the state is `SessionLogout`, or returns false
    // on timeout. If the session is already in that state it returns true at once, before the new
    // event has been waited for, so a repeated logout has to be observed with a recorder instead.
    bool logOut() {
        session().add(SubmitLogoutEvent{});
        return QTest::qWaitFor(
            [&] { return std::holds_alternative<SessionLogout>(session().state()); });
    }
};

// Returns as soon as the click is delivered, while the drawer may still be sliding in. The frame
// must have a `Navbar`: one built with its own bar returns null from `navbar()`, and its test
// clicks through `bar()` instead.
NowDrawer* openDrawer(ScreenFrame* frame) {
    QTest::mouseClick(frame->navbar()->menuButton(), Qt::LeftButton);
    return frame->drawer();
}

} // namespace

// Tests that drive screens build their own `App`, so no session state or route carries over
// between them. Where a screen must not change, they usually wait for the session to settle before
// checking that the spy counted nothing, because a late move would otherwise slip by.
class ScreenFrameTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs once before the first test, so the sizes checked below are all measured under the same
    // theme.
    void initTestCase() { TavrinApp::applyTheme(); }

    void barShowsTitleAndMenu() {
        App app;
        FramedPage* page =
            app.show(QStringLiteral("Scan Barcode | QR Code"), DrawerPage::scanCapture);
        QCOMPARE(page->navbar()->title(), QStringLiteral("Scan Barcode | QR Code"));
        // The bar on screen is 120 high although its preferred height is 180. Both numbers are
        // pinned, so a layout that began to follow the preferred size would fail here and at the
        // body's position below.
        QCOMPARE(page->navbar()->height(), 120);
        QCOMPARE(Navbar::preferredSize().height(), 180);
        QCOMPARE(page->body()->objectName(), QStringLiteral("framedBody"));
        // Retried because the layout may settle only after events have run. `mapTo` gives the
        // body's top edge in the frame's own coordinates.
        QTRY_COMPARE(page->body()->mapTo(page, QPoint(0, 0)).y(), 120); // body right under the bar
        QVERIFY(!page->isDrawerOpen());
    }

    // A form screen brings its own plain bar; its menu button still opens the frame's drawer,
    // and the frame still leaves on logout.
    void frameTakesTheBarItIsGiven() {
        App app;
        auto* page = new ScreenFrame(
            app.scope(), new PlainTopBar(QStringLiteral("Onboard Customer")), DrawerPage::home);
        app.router().replaceWithScreen(page, QStringLiteral("/onboardcustomer"));
        // A frame given a bar has no `Navbar`, so code that works with either kind must go through
        // `bar()`.
        QVERIFY(!page->navbar());
        QCOMPARE(page->bar()->title(), QStringLiteral("Onboard Customer"));
        QCOMPARE(page->bar()->height(), PlainTopBar::kHeight);
        QTRY_VERIFY(page->isVisible());
        QTest::mouseClick(page->bar()->menuButton(), Qt::LeftButton);
        NowDrawer* drawer = page->drawer();
        QVERIFY(drawer);
        // The current page comes from the constructor's `DrawerPage` argument and not from the
        // bar's title, which here is "Onboard Customer".
        QCOMPARE(drawer->currentPage(), QStringLiteral("Home"));

        test::storeProfile(test::superAdmin());
        QVERIFY(app.logOut());
        QTRY_COMPARE(app.router().currentRoute(), QStringLiteral("/login"));
    }

    void drawerSlidesInAndCloses() {
        App app;
        FramedPage* page = app.show(QStringLiteral("About Us"), DrawerPage::about);
        NowDrawer* drawer = openDrawer(page);
        QVERIFY(drawer);
        // The open flag changes with the click and does not wait for the slide. Closing works the
        // same way: the flag is false at once, while the overlay stays until its exit is finished.
        QVERIFY(page->isDrawerOpen());
        QCOMPARE(drawer->width(), NowDrawer::kWidth);
        // The drawer spans the window's height, not the frame's, because it lives in the
        // application's overlay.
        QCOMPARE(drawer->height(), app.app.window().height());
        // Has to be read before the event loop runs again, since the slide would then already be
        // moving the drawer towards 0.
        QVERIFY(drawer->x() < 0); // starts off the leading edge
        QTRY_COMPARE_WITH_TIMEOUT(drawer->x(), 0, 1000);

        // The header's menu button closes it.
        QTest::mouseClick(drawer->findChild<QToolButton*>(QStringLiteral("drawerCloseButton")),
                          Qt::LeftButton);
        QVERIFY(!page->isDrawerOpen());
        // Waits for the closing overlay to go, so that the next drawer does not open on top of the
        // last one.
        QTRY_VERIFY(!app.app.overlays().top());

        // Escape closes it.
        drawer = openDrawer(page);
        QVERIFY(drawer);
        // The key goes to whichever widget has the focus, so this also checks that opening the
        // drawer leaves the focus where Escape can reach it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!page->isDrawerOpen());

        // So does a click on the barrier beside it.
        QTRY_VERIFY(!app.app.overlays().top());
        drawer = openDrawer(page);
        // The slide must be over before the click, so that the drawer is at its final place and
        // the point chosen below lies beside it.
        QTRY_COMPARE(drawer->x(), 0);
        Overlay* overlay = app.app.overlays().top();
        // The point is 10 pixels in from the right edge at half height, far from the drawer, which
        // rests against the left edge at x 0.
        QTest::mouseClick(overlay, Qt::LeftButton, {},
                          QPoint(overlay->width() - 10, overlay->height() / 2));
        QVERIFY(!page->isDrawerOpen());
        QTRY_VERIFY(!app.app.overlays().top());
    }

    // `who` is an index into the `profiles` array of the test function, so the two must keep the
    // same order.
    void drawerEntriesFollowTheProfile_data() {
        QTest::addColumn<int>("who"); // 0 no session, 1 super-admin, 2 loyalty only, 3 tickets only
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("userLine");
        const QStringList plain = {"Home", "Settings", "About", "Logout"};
        QTest::newRow("no session") << 0 << plain << QStringLiteral("User: ");
        QTest::newRow("super-admin")
            << 1 << QStringList{"Home",     "Loyalty Loader", "Ticket Scanner",
                                "Settings", "About",          "Logout"}
            << QStringLiteral("User: Amara");
        QTest::newRow("loyalty only")
            << 2 << QStringList{"Home", "Loyalty Loader", "Settings", "About", "Logout"}
            << QStringLiteral("User: Lena");
        QTest::newRow("tickets only")
            << 3 << QStringList{"Home", "Ticket Scanner", "Settings", "About", "Logout"}
            << QStringLiteral("User: Tomas");
    }

    void drawerEntriesFollowTheProfile() {
        QFETCH(int, who);
        QFETCH(QStringList, titles);
        QFETCH(QString, userLine);
        App app;
        // The empty first element only keeps the indexes aligned. For `who` 0 the sign-in is
        // skipped, so that profile is not used.
        const test::StoredProfile profiles[] = {
            {}, test::superAdmin(), test::loyaltyOnly(), test::ticketsOnly()};
        if (who) QVERIFY(test::signIn(app.scope(), profiles[who]));
        // The drawer opens after the sign-in, so this covers how it is first filled. Changes while
        // it is open are covered by the next test.
        NowDrawer* drawer = openDrawer(app.show(QStringLiteral("Home"), DrawerPage::home));
        QCOMPARE(drawer->titles(), titles);
        QCOMPARE(drawer->userLine(), userLine);
    }

    // Holds one drawer pointer throughout, so the entries have to change inside the same widget:
    // four when signed out, six for the super-admin, then five for the loyalty profile, which
    // lacks "Ticket Scanner".
    void openDrawerIsRebuiltOnEverySessionState() {
        App app;
        FramedPage* page = app.show(QStringLiteral("Capture Card Number"), DrawerPage::cardCapture);
        NowDrawer* drawer = openDrawer(page);
        QCOMPARE(drawer->titles(), (QStringList{"Home", "Settings", "About", "Logout"}));
        QVERIFY(test::signIn(app.scope(), test::superAdmin()));
        // Checked without a retry: by the time `signIn` has returned, the open drawer must already
        // show the new entries.
        QCOMPARE(drawer->titles().size(), 6);
        QCOMPARE(drawer->userLine(), QStringLiteral("User: Amara"));

        // A nameless profile leaves the name part empty.
        test::StoredProfile nameless = test::loyaltyOnly();
        nameless.name.clear();
        test::storeProfile(nameless);
        // Storing the profile comes first, and this event then brings it into the session. The
        // result arrives later, hence the retry on the next check.
        app.session().add(FetchUserProfileSession{});
        QTRY_COMPARE(drawer->titles().size(), 5);
        QCOMPARE(drawer->userLine(), QStringLiteral("User: "));
    }

    // Five rows click a page's own entry and expect no move. "CardCapture" has no entry of its
    // own, so from there all five page entries must navigate. "Logout" is left out because it has
    // separate tests.
    void currentEntryIsHighlightedAndInert_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expectedRoute"); // empty: stays on the screen
        QTest::newRow("Settings on Settings") << "Settings"
                                              << "Settings"
                                              << "";
        QTest::newRow("Home on Settings") << "Settings"
                                          << "Home"
                                          << "/home";
        QTest::newRow("About on Settings") << "Settings"
                                           << "About"
                                           << "/about";
        QTest::newRow("About on About") << "About"
                                        << "About"
                                        << "";
        QTest::newRow("Home on Home") << "Home"
                                      << "Home"
                                      << "";
        QTest::newRow("Loyalty Loader on Loyalty Loader") << "Loyalty Loader"
                                                          << "Loyalty Loader"
                                                          << "";
        QTest::newRow("Ticket Scanner on Ticket Scanner") << "Ticket Scanner"
                                                          << "Ticket Scanner"
                                                          << "";
        QTest::newRow("Home on CardCapture") << "CardCapture"
                                             << "Home"
                                             << "/home";
        QTest::newRow("Loyalty Loader on CardCapture") << "CardCapture"
                                                       << "Loyalty Loader"
                                                       << "/programscapture";
        QTest::newRow("Ticket Scanner on CardCapture") << "CardCapture"
                                                       << "Ticket Scanner"
                                                       << "/eventscapture";
        QTest::newRow("Settings on CardCapture") << "CardCapture"
                                                 << "Settings"
                                                 << "/settings";
        QTest::newRow("About on CardCapture") << "CardCapture"
                                              << "About"
                                              << "/about";
    }

    void currentEntryIsHighlightedAndInert() {
        QFETCH(QString, page);
        QFETCH(QString, entry);
        QFETCH(QString, expectedRoute);
        App app;
        // The super-admin sees every entry, so each `entry` in the table has a tile to click.
        QVERIFY(test::signIn(app.scope(), test::superAdmin()));
        FramedPage* screen = app.show(page, drawerPageNamed(page));
        NowDrawer* drawer = openDrawer(screen);
        // The comparison works both ways: the matching tile must be selected and all others must
        // not. On "CardCapture" no title matches, so no tile may be highlighted.
        for (DrawerTile* t : drawer->tiles())
            QCOMPARE(t->isSelected(), t->title() == page); // "Logout" never is

        // Created after `show`, so the replacement that put this screen up is not counted.
        QSignalSpy replaced(&app.router(), &Router::screenReplaced);
        QTest::mouseClick(drawer->tile(entry), Qt::LeftButton);
        if (expectedRoute.isEmpty()) {
            // Gives a wrong move time to happen. Checked straight after the click, a count of 0
            // would prove little.
            QVERIFY(test::waitUntilSettled({test::watched(app.session())}));
            QCOMPARE(replaced.count(), 0);
            QCOMPARE(app.router().currentScreen(), screen);
            QVERIFY(screen->isDrawerOpen());
        } else {
            // No retry here: the router must have moved by the time the click returns.
            QCOMPARE(replaced.count(), 1);
            QCOMPARE(app.router().currentRoute(), expectedRoute);
            // The old screen leaves with its drawer; the new screen starts without one.
            QTRY_VERIFY(!app.app.overlays().top());
        }
    }

    // Under a catalogue the entries show their translations, while the page a screen stands
    // for still picks its entry, and the tiles keep their object names.
    void drawerSpeaksTheTerminalsLanguage() {
        App app;
        QVERIFY(test::signIn(app.scope(), test::superAdmin()));
        // Installed before the frame is built, so the texts are translated from the start. It puts
        // marks around each translated text, as in «Home».
        test::MarkingTranslator catalogue;
        const auto marked = &test::MarkingTranslator::marked;
        FramedPage* screen = app.show(QStringLiteral("Settings"), DrawerPage::settings);
        NowDrawer* drawer = openDrawer(screen);
        QCOMPARE(drawer->titles(),
                 (QStringList{marked("Home"), marked("Loyalty Loader"), marked("Ticket Scanner"),
                              marked("Settings"), marked("About"), marked("Logout")}));
        // The marks enclose the whole line, «User: Amara», so the name is part of one translated
        // text and not appended to a translated label.
        QCOMPARE(drawer->userLine(), marked(QStringLiteral("User: Amara")));
        QCOMPARE(drawer->accessibleName(), marked(QStringLiteral("Navigation menu")));
        QCOMPARE(screen->navbar()->menuButton()->accessibleName(),
                 marked(QStringLiteral("Open navigation menu")));
        for (DrawerTile* t : drawer->tiles()) {
            QCOMPARE(t->isSelected(), t->title() == marked(QStringLiteral("Settings")));
            QCOMPARE(t->accessibleName(), t->title());
        }
        // The object name uses the untranslated title, so code that finds tiles by name works in
        // any language.
        QCOMPARE(drawer->findChild<DrawerTile*>(QStringLiteral("drawerTile_Settings")),
                 drawer->tile(marked(QStringLiteral("Settings"))));
        QCOMPARE(drawer->findChild<DrawerTile*>(QStringLiteral("drawerTile_Logout")),
                 drawer->tile(marked(QStringLiteral("Logout"))));

        QSignalSpy replaced(&app.router(), &Router::screenReplaced);
        // The current entry must stay inert although its visible title is now «Settings», and the
        // click on «About» that follows shows that the other tiles still navigate.
        QTest::mouseClick(drawer->tile(marked(QStringLiteral("Settings"))), Qt::LeftButton);
        QVERIFY(test::waitUntilSettled({test::watched(app.session())}));
        QCOMPARE(replaced.count(), 0);
        QTest::mouseClick(drawer->tile(marked(QStringLiteral("About"))), Qt::LeftButton);
        QCOMPARE(app.router().currentRoute(), QStringLiteral("/about"));
    }

    void logoutTileOnlyLogsOut() {
        // Seen on its own, the drawer's "Logout" ends the session and does nothing else:
        // no navigation, the drawer stays open.
        App app;
        QVERIFY(test::signIn(app.scope(), test::superAdmin()));
        // Puts up a plain stub screen with no `ScreenFrame` around the drawer, so nothing on
        // display answers the logout and only the drawer's own behaviour is seen.
        app.router().replaceWith(QStringLiteral("/settings"));
        auto* drawer = new NowDrawer(app.scope(), DrawerPage::settings);
        Overlay* overlay = app.app.overlays().showPanel(drawer);
        QSignalSpy replaced(&app.router(), &Router::screenReplaced);
        QTest::mouseClick(drawer->tile(QStringLiteral("Logout")), Qt::LeftButton);
        QTRY_VERIFY(std::holds_alternative<SessionLogout>(app.session().state()));
        QCOMPARE(replaced.count(), 0);
        QCOMPARE(app.router().currentRoute(), QStringLiteral("/settings"));
        QVERIFY(!overlay->isDismissing());
        // The list falls from six entries to four, which shows that the drawer follows the session
        // by itself, without a frame.
        QCOMPARE(drawer->titles(), (QStringList{"Home", "Settings", "About", "Logout"}));
        QCOMPARE(drawer->userLine(), QStringLiteral("User: "));
        overlay->dismiss();
    }

    // Both the wrapper and the frame react to a logout, so the wrapped case is the one where the
    // screen could be replaced twice.
    void logoutFromTheDrawerEndsOnLogin_data() {
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("wrapped home screen") << true;
        QTest::newRow("framed screen, not wrapped") << false;
    }

    void logoutFromTheDrawerEndsOnLogin() {
        QFETCH(bool, wrapped);
        App app;
        QVERIFY(test::signIn(app.scope(), test::superAdmin()));
        // Stores a token first, so that finding none at the end shows that the logout removed it.
        QVERIFY(test::awaitTask(
            app.stores.credentials().write(PrefKeys::userToken, QStringLiteral("tok"))));
        // `QPointer` turns null when the page is destroyed, which is how the check further down
        // sees that the old screen is really gone.
        QPointer<FramedPage> screen = app.show(QStringLiteral("Home"), DrawerPage::home, wrapped);
        NowDrawer* drawer = openDrawer(screen);
        QSignalSpy replaced(&app.router(), &Router::screenReplaced);

        QTest::mouseClick(drawer->tile(QStringLiteral("Logout")), Qt::LeftButton);
        QTRY_COMPARE(app.router().currentRoute(), QStringLiteral("/login"));
        // The route changes on the first move. Waiting for the session to settle lets a second one
        // show up before the count is taken.
        QVERIFY(test::waitUntilSettled({test::watched(app.session())}));
        QCOMPARE(replaced.count(), 1); // one move, even with a frame inside a wrapper
        QTRY_VERIFY(!screen);          // the old screen is gone, with its drawer
        QTRY_VERIFY(!app.app.overlays().top());
        QVERIFY(!app.stores.prefs().contains(PrefKeys::userName));
        QVERIFY(!app.stores.prefs().contains(PrefKeys::isLoggedIn));
        // Expects no value at all, so a token overwritten with an empty string would fail.
        QCOMPARE(test::awaitTask(app.stores.credentials().read(PrefKeys::userToken)), std::nullopt);
    }

    void otherSessionStatesLeaveTheScreenInPlace() {
        App app;
        QVERIFY(test::signIn(app.scope(), test::superAdmin()));
        FramedPage* screen = app.show(QStringLiteral("Home"), DrawerPage::home, true);
        // The page is wrapped, so the router's current screen is remembered here for the later
        // comparison instead of using `screen`.
        QWidget* shown = app.router().currentScreen();
        QSignalSpy replaced(&app.router(), &Router::screenReplaced);
        test::StateRecorder rec(app.session());
        app.session().add(
            SetSelectedProgramEvent{std::make_shared<const Program>(Program{"p1", "Coffee"})});
        app.session().add(
            SetSelectedEventEvent{std::make_shared<const Event>(Event{"e1", "Gala"})});
        app.session().add(SetStampCountEvent{1});
        app.session().add(SetTicketCountEvent{1});
        app.session().add(FetchUserProfileSession{});
        // Five events were added, so five recorded states mean that each has been handled before
        // the replacements are counted.
        QTRY_COMPARE(rec.states.size(), size_t(5));
        QVERIFY(test::waitUntilSettled({test::watched(app.session())}));
        QCOMPARE(replaced.count(), 0);
        QCOMPARE(app.router().currentScreen(), shown);
        QVERIFY(screen->isVisible());
    }

    void screenShownAfterTheLogoutStays() {
        App app;
        QVERIFY(app.logOut());
        // The state is already SessionLogout when these screens subscribe.
        app.show(QStringLiteral("Home"), DrawerPage::home, true, QStringLiteral("/home"));
        // Leaves time for a mistaken reaction to the state that was already there when the screens
        // subscribed. Only a logout that comes later may move them.
        QVERIFY(test::waitUntilSettled({test::watched(app.session())}));
        QCOMPARE(app.router().currentRoute(), QStringLiteral("/home"));
        // A program selection afterwards is no logout either.
        app.session().add(
            SetSelectedProgramEvent{std::make_shared<const Program>(Program{"p1", "Coffee"})});
        // Leaving `SessionLogout` matters for the next step too: `logOut` would otherwise return
        // at once without waiting for a new logout.
        QTRY_VERIFY(std::holds_alternative<SessionGlobalState>(app.session().state()));
        QCOMPARE(app.router().currentRoute(), QStringLiteral("/home"));
        // The next logout does count.
        QVERIFY(app.logOut());
        QTRY_COMPARE(app.router().currentRoute(), QStringLiteral("/login"));
    }

    void repeatedLogoutMovesOnlyTheScreenOnDisplay() {
        // A second logout while the login screen shows (SessionLogout again) moves nothing.
        App app;
        app.show(QStringLiteral("About Us"), DrawerPage::about);
        QVERIFY(app.logOut());
        QTRY_COMPARE(app.router().currentRoute(), QStringLiteral("/login"));
        QSignalSpy replaced(&app.router(), &Router::screenReplaced);
        // `logOut` cannot be used for the second logout, as the state already matches its
        // condition. The recorder counts the repeated state instead, so one entry proves that the
        // event was handled before the spy is checked.
        test::StateRecorder rec(app.session());
        app.session().add(SubmitLogoutEvent{});
        QTRY_COMPARE(rec.states.size(), size_t(1));
        QVERIFY(test::waitUntilSettled({test::watched(app.session())}));
        QCOMPARE(replaced.count(), 0);
    }
};

// Supplies a `main` that creates the `QApplication` and runs the slots. The moc include below is
// needed because the `Q_OBJECT` class is defined in a source file.
QTEST_MAIN(ScreenFrameTest)
#include "test_screen_frame.moc"
