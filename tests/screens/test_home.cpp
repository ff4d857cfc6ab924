// The home screen inside the real application root: greeting, tiles per profile, their
// navigation, the wrapping tile rows, and the logout through its drawer.
#include "app/layout_wrapper.h"
#include "platform/overlay/overlay_host.h"
#include "screens/home.h"
#include "support/app_harness.h"
#include "support/session_fixture.h"
#include "support/test_env.h"
#include "widgets/drawer.h"
#include "widgets/drawer_tile.h"
#include "widgets/flow_layout.h"
#include "widgets/link_tile.h"
#include "widgets/navbar.h"

#include <QMainWindow>
#include <QToolButton>
#include <QtTest>

using namespace tavrin;

namespace {

// Signed out at first; the routes Home leads to are stand-ins.
struct App : test::AppHarness {
    // The empty optional starts the harness without a stored session, so a test that needs a
    // profile calls test::signIn itself. The width is a parameter because the wrapping test varies
    // it; the height stays at 800.
    explicit App(int width = 1280) : AppHarness(std::nullopt, {width, 800}) {
        stubRoutes({QStringLiteral("/login"), QStringLiteral("/programscapture"),
                    QStringLiteral("/eventscapture"), QStringLiteral("/settings")});
    }
    // Returns null when the router refuses the route. Otherwise it searches below the current
    // screen, because the router holds the LayoutWrapper and Home sits inside it.
    Home* openHome() {
        if (!router().replaceWith(QStringLiteral("/home"))) return nullptr;
        return router().currentScreen()->findChild<Home*>();
    }
};

// Maps the "who" column of the data table to a profile: 0 gives null, 1 to 3 index the array.
// There is no bounds check, so a new row needs a matching entry here. The array is static, so the
// returned pointer stays valid between calls.
const test::StoredProfile* profileFor(int who) {
    static const test::StoredProfile profiles[] = {
        {}, test::superAdmin(), test::loyaltyOnly(), test::ticketsOnly()};
    return who ? &profiles[who] : nullptr;
}

} // namespace

class HomeTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs once before the first test, so the theme is in place before any screen is built or
    // measured.
    void initTestCase() { TavrinApp::applyTheme(); }

    void homeIsWrappedAndFramed() {
        App app;
        Home* home = app.openHome();
        QVERIFY(home);
        QVERIFY(qobject_cast<LayoutWrapper*>(app.app.router().currentScreen()));
        QCOMPARE(home->navbar()->title(), QStringLiteral("Home"));
        QCOMPARE(home->currentPage(), QStringLiteral("Home"));
        QCOMPARE(home->subtitle(), QStringLiteral("Let\u2019s get started with your journey!"));
    }

    void greetingAndTilesPerProfile_data() {
        QTest::addColumn<int>("who"); // 0 no session, 1 super-admin, 2 loyalty only, 3 tickets only
        QTest::addColumn<QString>("greeting");
        QTest::addColumn<QStringList>("tiles");
        const QString event = QStringLiteral("\U0001F39F Event Ticket Scanner");
        const QString loyalty = QStringLiteral("\U0001F381 Loyalty Program Scanner");
        // With no name to insert, the spaces on both sides of it remain, hence the two blanks
        // after the comma.
        QTest::newRow("no profile")
            << 0 << QStringLiteral("Welcome,  \U0001F44B") << QStringList{"Settings"};
        QTest::newRow("super-admin") << 1 << QStringLiteral("Welcome, Amara \U0001F44B")
                                     << QStringList{event, loyalty, "Settings"};
        QTest::newRow("loyalty only")
            << 2 << QStringLiteral("Welcome, Lena \U0001F44B") << QStringList{loyalty, "Settings"};
        QTest::newRow("tickets only")
            << 3 << QStringLiteral("Welcome, Tomas \U0001F44B") << QStringList{event, "Settings"};
    }

    void greetingAndTilesPerProfile() {
        QFETCH(int, who);
        QFETCH(QString, greeting);
        QFETCH(QStringList, tiles);
        App app;
        // Row 0 must skip this line, since profileFor(0) is null and would be dereferenced. The
        // other rows sign in before Home is built, so this test covers the first drawing and not a
        // later redraw.
        if (who) QVERIFY(test::signIn(app.app.scope(), *profileFor(who)));
        Home* home = app.openHome();
        QCOMPARE(home->greeting(), greeting);
        QCOMPARE(home->tileLabels(), tiles);
        for (LinkTile* t : home->tiles())
            QCOMPARE(t->size(), QSize(330, 90));
    }

    void screenFollowsTheSessionState() {
        // The screen asks for nothing; it redraws when the profile arrives.
        App app;
        Home* home = app.openHome();
        QCOMPARE(home->tileLabels().size(), 1);
        // Home is already open with only its Settings tile. The same object must grow to three
        // tiles, so no reopening may be added between the two checks.
        QVERIFY(test::signIn(app.app.scope(), test::superAdmin()));
        QCOMPARE(home->tileLabels().size(), 3);
        QCOMPARE(home->greeting(), QStringLiteral("Welcome, Amara \U0001F44B"));
        QCOMPARE(app.app.router().currentRoute(), QStringLiteral("/home"));
    }

    void tilesReplaceTheScreen_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("route");
        QTest::newRow("tickets") << "eventTicketScannerTile"
                                 << "/eventscapture";
        QTest::newRow("loyalty") << "loyaltyProgramScannerTile"
                                 << "/programscapture";
        QTest::newRow("settings") << "settingsTile"
                                  << "/settings";
    }

    void tilesReplaceTheScreen() {
        QFETCH(QString, tile);
        QFETCH(QString, route);
        App app;
        QVERIFY(test::signIn(app.app.scope(), test::superAdmin()));
        // A QPointer turns null when its object is destroyed, which is how the test sees that the
        // old screen is really gone and not merely hidden.
        QPointer<Home> home = app.openHome();
        auto* button = home->findChild<LinkTile*>(tile);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); // anywhere on the tile
        QCOMPARE(app.app.router().currentRoute(), route);
        QTRY_VERIFY(!home);
        // Keyboard: Enter on a focused tile does the same.
        home = app.openHome();
        // The first button was destroyed with the first Home, so it has to be looked up again on
        // the new one.
        button = home->findChild<LinkTile*>(tile);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(app.app.router().currentRoute(), route);
    }

    void tileRowsWrapAndStayCentred_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QList<int>>("rows"); // tiles per row
        // Tiles are 330 wide. Three need 990 plus gaps, which fits 1400 but not 900; two need 660
        // plus a gap, which fits 900 but not 600.
        QTest::newRow("1400") << 1400 << QList<int>{3};
        QTest::newRow("900") << 900 << QList<int>{2, 1};
        QTest::newRow("600") << 600 << QList<int>{1, 1, 1};
    }

    void tileRowsWrapAndStayCentred() {
        QFETCH(int, windowWidth);
        QFETCH(QList<int>, rows);
        App app(windowWidth);
        QVERIFY(test::signIn(app.app.scope(), test::superAdmin()));
        Home* home = app.openHome();
        // Positions mean nothing until the window is shown and pending layout events have run, so
        // both waits come before any geometry is read.
        QTRY_VERIFY(home->tiles().first()->isVisible());
        QCoreApplication::processEvents();

        // Tiles with the same y form a row. QMap sorts by key, so iterating it gives the rows from
        // top to bottom, the order the expected counts use.
        QMap<int, QList<QRect>> byRow;
        for (LinkTile* t : home->tiles())
            byRow[t->y()].append(t->geometry());
        QList<int> counts;
        for (const auto& row : byRow)
            counts.append(row.size());
        QCOMPARE(counts, rows);
        const int area = home->tileArea()->width();
        for (const auto& row : byRow) {
            const int left = row.first().left();
            // QRect::right() is the last pixel inside the tile, hence the extra 1. In an area 600
            // wide, a tile from 135 to 464 leaves 600 - 1 - 464 = 135 on the right, equal to its
            // left.
            const int right = area - 1 - row.last().right();
            // An odd remainder cannot be split evenly, so one pixel of difference is accepted.
            QVERIFY2(std::abs(left - right) <= 1,
                     qPrintable(QStringLiteral("row not centred: %1 vs %2").arg(left).arg(right)));
            // A row wider than its area would also look centred, with equal negative gaps, so the
            // left edge is checked separately.
            QVERIFY(left >= 0);
        }
        // Nothing is cut off: the column is as tall as its rows.
        QVERIFY(home->tileArea()->height() >= byRow.size() * 90);
    }

    void flowLayoutWrapsByWidth() {
        QWidget host;
        // The host is never shown; the layout is asked for heights and given a rectangle directly,
        // so the numbers depend on no window or theme.
        auto* flow = new FlowLayout(&host, 10, 10);
        for (int i = 0; i < 5; ++i) {
            auto* w = new QWidget;
            w->setFixedSize(100, 40);
            flow->addWidget(w);
        }
        QCOMPARE(flow->heightForWidth(540), 40); // 5 * 100 + 4 * 10 fits exactly
        // One pixel short pushes the fifth item down: two rows of 40 and a gap of 10 make 90.
        QCOMPARE(flow->heightForWidth(539), 90); // 4 + 1
        QCOMPARE(flow->heightForWidth(100), 5 * 40 + 4 * 10);
        QCOMPARE(flow->heightForWidth(50), 5 * 40 + 4 * 10); // never fewer than one per row
        flow->setGeometry(QRect(0, 0, 330, 200));
        // Rows of 3 (320 wide) and 2 (210 wide), each centred in 330.
        QCOMPARE(flow->itemAt(0)->geometry().topLeft(), QPoint(5, 0));
        // The fourth item opens the second row: (330 - 210) / 2 = 60 across, and 40 + 10 = 50
        // down.
        QCOMPARE(flow->itemAt(3)->geometry().topLeft(), QPoint(60, 50));
    }

    void logoutFromItsDrawerEndsOnLogin() {
        App app;
        QVERIFY(test::signIn(app.app.scope(), test::superAdmin()));
        Home* home = app.openHome();
        QTest::mouseClick(home->navbar()->menuButton(), Qt::LeftButton);
        NowDrawer* drawer = home->drawer();
        QVERIFY(drawer);
        QCOMPARE(drawer->tile(QStringLiteral("Home"))->isSelected(), true);
        QTest::mouseClick(drawer->tile(QStringLiteral("Logout")), Qt::LeftButton);
        QTRY_COMPARE(app.app.router().currentRoute(), QStringLiteral("/login"));
        QTRY_VERIFY(!app.app.overlays().top());
        // Reaching the login route is not enough: the stored user name must have left the
        // preferences as well.
        QVERIFY(!app.stores.prefs().contains(PrefKeys::userName));
    }
};

QTEST_MAIN(HomeTest)
#include "test_home.moc"
