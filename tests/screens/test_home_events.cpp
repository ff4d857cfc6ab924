/*
 * Checks HomeEvents, opened at its route inside the application root, from the stored session
 * through to its labels, layout and navigation. Each test builds its own Screen, which starts the
 * harness with a session, stubs the routes, signs in unless told not to and then opens the page,
 * so stored values have to be ready before construction. The tests drive the page with clicks,
 * keys, session events or window resizes, and read the outcome from labels, geometry or the
 * router's current route. Changes that may arrive through the event loop are polled for instead of
 * read at once.
 */
#include "app/layout_wrapper.h"
#include "platform/overlay/overlay_host.h"
#include "screens/home_events.h"
#include "support/app_harness.h"
#include "widgets/drawer.h"
#include "widgets/drawer_tile.h"
#include "widgets/navbar.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

using namespace tavrin;

namespace {

using events_home::CardButton;

// Opens the page in its constructor. If that fails, home stays null and the helpers below would
// dereference it, so a test unsure of the opening checks s.home first. It is a QPointer, so it
// also turns null once the page is destroyed.
struct Screen : test::AppHarness {
    QPointer<HomeEvents> home;

    explicit Screen(std::optional<test::StoredSession> session = test::StoredSession{},
                    bool signedIn = true)
        : AppHarness(std::move(session), {1000, 700}) {
        stubRoutes({QStringLiteral("/login"), QStringLiteral("/codecapture")});
        // Signing in comes before opening, so the page finds a loaded session when it is built.
        // Passing false leaves the stored session unread.
        if (signedIn) signIn();
        if (open(QStringLiteral("/eventscapture")))
            home = router().currentScreen()->findChild<HomeEvents*>();
    }
    QWidget* body() const { return home->body(); }
    CardButton* card(const char* name) const {
        return home->findChild<CardButton*>(QLatin1String(name));
    }
    QString eventLine() const { return home->scoreCounter()->eventLine()->text(); }
    QString scansLine() const { return home->scoreCounter()->scansLine()->text(); }
    // Resizes the window so that the body is `width` wide, and lets the layout settle.
    bool setBodyWidth(int width) {
        QWidget& window = app.window();
        // The difference between window and body is kept and added to the wanted width. With a
        // window of 1000, a body of 980 and a target of 800, the window becomes 800 + 1000 - 980 =
        // 820.
        window.resize(width + window.width() - body()->width(), window.height());
        // Gives up after two seconds and returns false, so callers wrap the call in QVERIFY.
        return QTest::qWaitFor([&] { return body()->width() == width; }, 2000);
    }
};

} // namespace

class HomeEventsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { TavrinApp::applyTheme(); }

    void isWrappedAndFramed() {
        Screen s;
        QVERIFY(s.home);
        QVERIFY(qobject_cast<LayoutWrapper*>(s.router().currentScreen()));
        QCOMPARE(s.home->navbar()->title(), QStringLiteral("Events Home"));
        QCOMPARE(s.home->currentPage(), QStringLiteral("Ticket Scanner"));
        QCOMPARE(s.card("enterCodeCard")->text(), QStringLiteral("Enter Code"));
        QCOMPARE(s.card("enterCodeCard")->materialIconName(), MaterialIcon::CreditCard);
        QCOMPARE(s.card("scanCard")->text(), QStringLiteral("Scan"));
        QCOMPARE(s.card("scanCard")->materialIconName(), MaterialIcon::QrCode);
        QCOMPARE(s.body()->palette().color(s.body()->backgroundRole()), QColor(Qt::white));
    }

    void theCounterCardFollowsTheSession_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("event");
        QTest::addColumn<int>("counter"); // -1: none stored
        QTest::addColumn<QString>("eventLine");
        QTest::addColumn<QString>("scansLine");
        QTest::newRow("event and 3 scans") << true << true << 3 << "Jazz on the Lawn"
                                           << "Scans: 3";
        QTest::newRow("no event") << true << false << 3 << "Select Event"
                                  << "Scans: 3";
        QTest::newRow("no counter") << true << true << -1 << "Jazz on the Lawn"
                                    << "Scans: 0";
        // An event and 3 scans are stored here too, yet the card must show its defaults until the
        // session has been loaded.
        QTest::newRow("session not loaded yet") << false << true << 3 << "Select Event"
                                                << "Scans: 0";
    }
    void theCounterCardFollowsTheSession() {
        QFETCH(bool, signedIn);
        QFETCH(bool, event);
        QFETCH(int, counter);
        QFETCH(QString, eventLine);
        QFETCH(QString, scansLine);
        test::StoredSession session;
        if (event)
            session.event =
                test::StoredChoice{QStringLiteral("e-1"), QStringLiteral("Jazz on the Lawn")};
        // For -1 the optional stays unset, which differs from a stored 0; both lead to "Scans: 0"
        // on the card only because a missing counter reads as zero.
        if (counter >= 0) session.ticketCounter = counter;
        Screen s(session, signedIn);
        QVERIFY(s.home);
        QCOMPARE(s.eventLine(), eventLine);
        QCOMPARE(s.scansLine(), scansLine);
        const QLabel* line = s.home->scoreCounter()->eventLine();
        QCOMPARE(line->palette().color(QPalette::WindowText), theme::colors.accent);
        QCOMPARE(line->font().bold(), true);
        QVERIFY(s.home->findChild<QLabel*>(QStringLiteral("ticketCounterIcon")));
    }

    void anAcceptedTicketRaisesTheCountShown() {
        test::StoredSession session;
        session.ticketCounter = 3;
        Screen s(session);
        QCOMPARE(s.scansLine(), QStringLiteral("Scans: 3"));
        // The value is an amount to add and not the new total: 3 stored plus 1 gives 4.
        s.session().add(SetTicketCountEvent{1});
        QTRY_COMPARE(s.scansLine(), QStringLiteral("Scans: 4"));
        // The screen itself never asks the session for anything.
        QCOMPARE(s.backend.requestCount(), 0);
    }

    void stacksUpTo800AndStandsSideBySideAbove_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("row");
        QTest::newRow("500") << 500 << false;
        // The switch lies between 800 and 801, so these two rows pin the boundary, while 500 and
        // 1400 cover widths well away from it.
        QTest::newRow("800") << 800 << false;
        QTest::newRow("801") << 801 << true;
        QTest::newRow("1400") << 1400 << true;
    }
    void stacksUpTo800AndStandsSideBySideAbove() {
        QFETCH(int, width);
        QFETCH(bool, row);
        Screen s;
        // Arrive from the other side, so that the switch happens live.
        QVERIFY(s.setBodyWidth(row ? 600 : 1000));
        QCOMPARE(s.home->isDesktopLayout(), !row);
        QVERIFY(s.setBodyWidth(width));
        QTRY_COMPARE(s.home->isDesktopLayout(), row);
        // The new arrangement's geometry, laid out through every level it posted to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect counter = s.home->scoreCounter()->geometry();
        const QRect enter = s.card("enterCodeCard")->geometry();
        const QRect scan = s.card("scanCard")->geometry();
        // Margin 16 around everything, the counter across the whole width.
        QCOMPARE(counter.left(), HomeEvents::kMargin);
        QCOMPARE(counter.top(), HomeEvents::kMargin);
        // The counter spans the body less both margins: at 801 that is 801 - 32 = 769.
        QCOMPARE(counter.width(), width - 2 * HomeEvents::kMargin);
        QCOMPARE(enter.height(), CardButton::kHeight);
        QCOMPARE(scan.height(), CardButton::kHeight);
        QVERIFY(enter.top() > counter.bottom());
        if (row) {
            QCOMPARE(enter.top(), scan.top());
            QVERIFY(scan.left() > enter.right());
            QVERIFY(qAbs(enter.width() - scan.width()) <= 1); // equal shares
            QCOMPARE(enter.left(), HomeEvents::kMargin);
            // right() is the last pixel covered, hence the extra 1: at 801 the scan card ends at
            // 801 - 16 - 1 = 784.
            QCOMPARE(scan.right(), width - HomeEvents::kMargin - 1);
        } else {
            QVERIFY(scan.top() > enter.bottom());
            // Stacked cards keep their full width until the body less its margins gets narrower
            // than that, then shrink with it.
            QCOMPARE(enter.width(), std::min(CardButton::kWidth, width - 2 * HomeEvents::kMargin));
            QCOMPARE(enter.center().x(), scan.center().x());
            QVERIFY(qAbs(enter.center().x() - width / 2) <= 1); // centred
        }
    }

    void enterCodeReplacesTheScreenAndScanNamesItsRoute() {
        Screen s;
        QTest::mouseClick(s.card("enterCodeCard"), Qt::LeftButton);
        QCOMPARE(s.router().currentRoute(), QStringLiteral("/codecapture"));
        QTRY_VERIFY(s.home.isNull()); // replaced, not stacked

        Screen t;
        // The Screen constructor does not stub this route, so it is added before the key press
        // that leads to it. A second Screen is needed because the first has already left the page.
        t.stubRoutes({QStringLiteral("/entryscancapture")});
        QTest::keyClick(t.card("scanCard"), Qt::Key_Return);
        QCOMPARE(t.router().currentRoute(), QStringLiteral("/entryscancapture"));
    }

    void logoutFromItsDrawerEndsOnLogin() {
        Screen s;
        QTest::mouseClick(s.home->navbar()->menuButton(), Qt::LeftButton);
        NowDrawer* drawer = s.home->drawer();
        QVERIFY(drawer);
        QTest::mouseClick(drawer->tile(QStringLiteral("Logout")), Qt::LeftButton);
        QTRY_COMPARE(s.router().currentRoute(), QStringLiteral("/login"));
        // The route can change before the old page is destroyed, so its end is waited for
        // separately.
        QTRY_VERIFY(s.home.isNull());
    }
};

QTEST_MAIN(HomeEventsTest)
#include "test_home_events.moc"
