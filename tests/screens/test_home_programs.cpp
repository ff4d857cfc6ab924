// The loyalty home inside the real application root: the counter card from the session, the
// four tiles and where they lead, the row-or-column arrangement with its overflow rule, and
// the roads through it from the home screen and the drawer.
#include "app/layout_wrapper.h"
#include "constants/routes.h"
#include "platform/overlay/overlay_host.h"
#include "screens/capture/card_capture_page.h"
#include "screens/capture/phone_capture_page.h"
#include "screens/home.h"
#include "screens/home_programs.h"
#include "support/app_harness.h"
#include "widgets/drawer.h"
#include "widgets/drawer_tile.h"
#include "widgets/link_tile.h"
#include "widgets/navbar.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace tavrin;

namespace {

// Path for which the fake backend is given a prepared answer in the load test below.
const QByteArray kLoadPath = "/loyalty-client/load";

// Returns null both when the route does not open and when the opened screen holds no HomePrograms.
// The page is searched for below the screen because the route's own widget is the wrapper.
HomePrograms* openLoyaltyHome(test::AppHarness& h) {
    QWidget* screen = h.open(Routes::programsCapture);
    return screen ? screen->findChild<HomePrograms*>() : nullptr;
}

QString programText(HomePrograms* page) {
    return page->scoreCounter()->programLine()->text();
}
QString stampsText(HomePrograms* page) {
    return page->scoreCounter()->stampsLine()->text();
}

// The tiles grouped by their top edge, in order.
QList<QList<ProgramTile*>> rowsOf(HomePrograms* page) {
    // QMap keeps its keys sorted, so values() lists the rows from top to bottom, and tiles within
    // a row keep the order of page->tiles(). The result is a snapshot: after a resize it has to be
    // built again.
    QMap<int, QList<ProgramTile*>> byTop;
    for (ProgramTile* t : page->tiles())
        byTop[t->y()].append(t);
    return byTop.values();
}

} // namespace

class HomeProgramsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { TavrinApp::applyTheme(); }

    // No signIn() is called here, unlike in the two tests that go through the home screen or log
    // out, so a filled card can only come from a load the page started.
    void wrappedFramedAndLoadsTheSessionItself() {
        // Nobody else loads the session: the counter card fills because the screen asks.
        test::AppHarness h(test::staffSession(
            {.profile = test::loyaltyOnly(), .program = test::coffeeCard(), .stampCounter = 3}));
        HomePrograms* page = openLoyaltyHome(h);
        QVERIFY(page);
        QVERIFY(qobject_cast<LayoutWrapper*>(h.router().currentScreen()));
        QCOMPARE(page->navbar()->title(), QStringLiteral("Home"));
        QCOMPARE(page->currentPage(), QStringLiteral("Loyalty Loader"));
        // Waiting for the program line is enough; the stamps come from the same loaded session and
        // are compared at once after it.
        QTRY_COMPARE(programText(page), QStringLiteral("Coffee Card"));
        QCOMPARE(stampsText(page), QStringLiteral("Stamps: 3"));
        QStringList labels;
        for (ProgramTile* t : page->tiles()) {
            labels << t->label();
            QCOMPARE(t->height(), ProgramTile::kHeight);
            QVERIFY(t->isEnabled());
        }
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        QCOMPARE(labels, (QStringList{"Phone Number", "Card Number", "Scan", "Add User"}));
        QCOMPARE(page->tiles()[0]->materialIconName(), MaterialIcon::Phone);
        QCOMPARE(page->tiles()[1]->materialIconName(), MaterialIcon::CreditCard);
        QCOMPARE(page->tiles()[2]->materialIconName(), MaterialIcon::QrCode);
        QCOMPARE(page->tiles()[3]->materialIconName(), MaterialIcon::Group);
    }

    void counterCardShowsProgramAndStamps_data() {
        QTest::addColumn<bool>("program");
        QTest::addColumn<int>("counter"); // -1: none stored
        QTest::addColumn<QString>("programLine");
        QTest::addColumn<QString>("stampsLine");
        // The four rows combine program present or absent with counter present or absent, to show
        // that the two lines are filled independently: a counter of 4 is shown even with no
        // program chosen.
        QTest::newRow("program and counter") << true << 3 << "Coffee Card"
                                             << "Stamps: 3";
        QTest::newRow("program, no counter") << true << -1 << "Coffee Card"
                                             << "Stamps: 0";
        QTest::newRow("no program, counter") << false << 4 << "Select a Program"
                                             << "Stamps: 4";
        QTest::newRow("neither") << false << -1 << "Select a Program"
                                 << "Stamps: 0";
    }
    void counterCardShowsProgramAndStamps() {
        QFETCH(bool, program);
        QFETCH(int, counter);
        QFETCH(QString, programLine);
        QFETCH(QString, stampsLine);
        test::AppHarness h(test::staffSession(
            {.profile = test::loyaltyOnly(),
             .program = test::when(program, test::coffeeCard()),
             .stampCounter = counter < 0 ? std::nullopt : std::optional<qint64>(counter)}));
        HomePrograms* page = openLoyaltyHome(h);
        // The load has to finish first. In the rows without a program the expected text could also
        // be what an unloaded card shows, and the comparison would then prove nothing.
        QTRY_VERIFY(std::holds_alternative<SessionGlobalState>(h.session().state()));
        QTRY_COMPARE(programText(page), programLine);
        QCOMPARE(stampsText(page), stampsLine);
        const QLabel* line = page->scoreCounter()->programLine();
        // The program line carries its state in its colour too: accent for a chosen program,
        // warning when one still has to be selected.
        QCOMPARE(line->palette().color(QPalette::WindowText),
                 program ? theme::colors.accent : theme::colors.warning);
        QVERIFY(line->font().bold());
        auto* icon = page->findChild<QLabel*>(QStringLiteral("scoreCounterIcon"));
        QCOMPARE(icon->text(), glyph(MaterialIcon::BarChart));
        QCOMPARE(icon->palette().color(QPalette::WindowText), theme::colors.accent);
        // Whatever the card says, every tile still leads on.
        for (ProgramTile* t : page->tiles())
            QVERIFY(t->isEnabled());
    }

    void counterFollowsEverySessionState() {
        test::AppHarness h(test::staffSession(
            {.profile = test::loyaltyOnly(), .program = test::coffeeCard(), .stampCounter = 3}));
        HomePrograms* page = openLoyaltyHome(h);
        QTRY_COMPARE(stampsText(page), QStringLiteral("Stamps: 3"));
        // The event carries an increase, so 3 becomes 4; a total would have given 1.
        h.session().add(SetStampCountEvent{1});
        QTRY_COMPARE(stampsText(page), QStringLiteral("Stamps: 4"));
        // Replaces the program while the page is open. The name must change on the live card, and
        // the route check at the end confirms that the page was not left for it.
        h.session().add(SetSelectedProgramEvent{
            std::make_shared<Program>(Program{QStringLiteral("p-2"), QStringLiteral("Tea Club")})});
        QTRY_COMPARE(programText(page), QStringLiteral("Tea Club"));
        QCOMPARE(h.router().currentRoute(), QStringLiteral("/programscapture"));
    }

    void tilesReplaceTheScreen_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen"); // the class of the new screen, or the stand-in
        QTest::newRow("phone") << "phoneNumberTile"
                               << "/phonecapture"
                               << "tavrin::PhoneCapturePage";
        QTest::newRow("card") << "cardNumberTile"
                              << "/cardcapture"
                              << "tavrin::CardCapturePage";
        QTest::newRow("scan") << "scanTile"
                              << "/scancapture"
                              << "QLabel";
        QTest::newRow("add user") << "addUserTile"
                                  << "/onboardcustomer"
                                  << "QLabel";
    }
    void tilesReplaceTheScreen() {
        QFETCH(QString, tile);
        QFETCH(QString, route);
        QFETCH(QString, screen);
        test::AppHarness h(test::staffSession(
            {.profile = test::loyaltyOnly(), .program = test::coffeeCard(), .stampCounter = 3}));
        // The scan and registration screens land separately; stand-ins take their place here.
        h.stubRoutes({Routes::scanCapture, Routes::onboardCustomer});
        QPointer<HomePrograms> page = openLoyaltyHome(h);
        // Created after the page is open, so the replacement that brought the page up is not
        // counted.
        QSignalSpy replaced(&h.router(), &Router::screenReplaced);
        auto* button = page->findChild<ProgramTile*>(tile);
        // Twice in quick succession, before the old screen is gone: one new screen.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, 4));
        // The button pointer is still usable because the old screen outlives the first click. No
        // event processing may be added between the two clicks, or the button could be gone by the
        // second.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(h.router().currentRoute(), route);
        QTRY_VERIFY(page.isNull());
        // Read only after the old page has been destroyed, so that a second replacement caused by
        // the second click would have had time to show up in the count.
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(QString::fromLatin1(h.router().currentScreen()->metaObject()->className()),
                 screen);
        // Searches the whole application by object name, which would also find a second copy of
        // the page that the QPointer does not watch.
        QVERIFY(!h.find<HomePrograms>(QStringLiteral("homeProgramsScreen")));
    }

    void enterOnAFocusedTileOpensItsScreen() {
        test::AppHarness h(test::staffSession(
            {.profile = test::loyaltyOnly(), .program = test::coffeeCard(), .stampCounter = 3}));
        HomePrograms* page = openLoyaltyHome(h);
        ProgramTile* card = page->tiles()[1];
        // Focus is set explicitly because Return acts on the focused tile. Tile 1 is the card
        // number tile, in the order checked by the first test.
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Return);
        QCOMPARE(h.router().currentRoute(), QStringLiteral("/cardcapture"));
    }

    void theScanTileOpensTheScanScreen() {
        test::AppHarness h(test::staffSession(
            {.profile = test::loyaltyOnly(), .program = test::coffeeCard(), .stampCounter = 3}));
        h.stubRoutes({QStringLiteral("/scancapture")});
        QPointer<HomePrograms> page = openLoyaltyHome(h);
        QTest::mouseClick(page->findChild<ProgramTile*>(QStringLiteral("scanTile")),
                          Qt::LeftButton);
        QCOMPARE(h.router().currentRoute(), QStringLiteral("/scancapture"));
    }

    // Above 600 a row, at 600 a column. A row too narrow for four full tiles shrinks them
    // evenly while the labels stay on one line (1000, 1551), else it breaks in two (601).
    void tilesStandInRowsOrAColumn_data() {
        // The expected widths follow from 52 pixels kept free at the sides and 20 between tiles.
        // At 1000: (948 - 60) / 4 = 222. At 1551: (1499 - 60) / 4 = 359.75, cut to 359. At 1552:
        // (1500 - 60) / 4 = 360, the full width. At 601 four in a row would get only 122 each, so
        // two share it: (549 - 20) / 2 = 264. In a column, 360 leaves 308, while 600 leaves 548
        // and is capped at 360.
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QList<int>>("rows"); // tiles per row
        QTest::addColumn<int>("tileWidth");
        QTest::newRow("360") << 360 << QList<int>{1, 1, 1, 1} << 308;
        QTest::newRow("600") << 600 << QList<int>{1, 1, 1, 1} << 360;
        QTest::newRow("601") << 601 << QList<int>{2, 2} << 264;
        QTest::newRow("1000") << 1000 << QList<int>{4} << 222;
        QTest::newRow("1551") << 1551 << QList<int>{4} << 359;
        QTest::newRow("1552") << 1552 << QList<int>{4} << 360;
        QTest::newRow("1900") << 1900 << QList<int>{4} << 360;
    }
    void tilesStandInRowsOrAColumn() {
        QFETCH(int, windowWidth);
        QFETCH(QList<int>, rows);
        QFETCH(int, tileWidth);
        test::AppHarness h(
            test::staffSession(
                {.profile = test::loyaltyOnly(), .program = test::coffeeCard(), .stampCounter = 3}),
            QSize(windowWidth, 800));
        HomePrograms* page = openLoyaltyHome(h);
        // Confirms that nothing beside the scroll area takes up width, which the expected tile
        // widths rely on, and waits until the window has its size.
        QTRY_COMPARE(page->scrollArea()->width(), windowWidth); // the whole width is the body
        QCoreApplication::processEvents();

        const auto grouped = rowsOf(page);
        QList<int> perRow;
        for (const auto& row : grouped)
            perRow << int(row.size());
        QCOMPARE(perRow, rows);
        const QWidget* viewport = page->scrollArea()->viewport();
        for (const auto& row : grouped) {
            for (int i = 0; i < row.size(); ++i) {
                ProgramTile* t = row[i];
                QCOMPARE(t->size(), QSize(tileWidth, ProgramTile::kHeight));
                // Never out of reach sideways (a tall column scrolls), the label on one line.
                const int left = t->mapTo(viewport, QPoint(0, 0)).x();
                QVERIFY2(left >= 0 && left + t->width() <= viewport->width(),
                         qPrintable(t->label()));
                // Text width plus padding on both sides must fit into the tile. This is the limit
                // that decides between shrinking a row and breaking it.
                QVERIFY(QFontMetrics(t->font()).horizontalAdvance(t->label()) +
                            2 * ProgramTile::kPadding <=
                        t->width());
                // right() is the last pixel of the previous tile, so one more is taken off. A tile
                // at 0 with width 222 ends at 221; the next at 242 gives 242 - 221 - 1 = 20.
                if (i > 0) QCOMPARE(t->x() - row[i - 1]->geometry().right() - 1, 20);
            }
            // Centred.
            const int left = row.first()->x();
            // Distance from the last tile to the parent's right edge, measured in the parent's
            // coordinates like x(), so that the two margins can be compared directly.
            const int right =
                row.first()->parentWidget()->width() - row.last()->geometry().right() - 1;
            // A remainder that cannot be halved may leave the margins one pixel apart.
            QVERIFY2(qAbs(left - right) <= 1,
                     qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
        }
        // Rows and stacked tiles do not overlap.
        for (int r = 1; r < grouped.size(); ++r)
            QVERIFY(grouped[r].first()->y() >= grouped[r - 1].first()->geometry().bottom());
    }

    // Walks one live page through all three arrangements: one row at 1000, a column at 600, two
    // rows at 601 and one row again at 1600. The rows are regrouped on every poll, since the
    // layout follows the resize through the event loop.
    void resizingAcross600SwitchesAtOnce() {
        test::AppHarness h(
            test::staffSession(
                {.profile = test::loyaltyOnly(), .program = test::coffeeCard(), .stampCounter = 3}),
            QSize(1000, 800));
        HomePrograms* page = openLoyaltyHome(h);
        QTRY_COMPARE(rowsOf(page).size(), 1);
        h.app.window().resize(600, 800);
        QTRY_COMPARE(rowsOf(page).size(), 4);
        h.app.window().resize(601, 800);
        QTRY_COMPARE(rowsOf(page).size(), 2);
        h.app.window().resize(1600, 800);
        QTRY_COMPARE(rowsOf(page).size(), 1);
        // The tiles were narrower than this at 1000 and 601, so the check shows that a shrunken
        // width does not stick once there is room again.
        QCOMPARE(page->tiles().first()->width(), ProgramTile::kWidth);
    }

    void aColumnTallerThanTheWindowScrolls() {
        test::AppHarness h(
            test::staffSession(
                {.profile = test::loyaltyOnly(), .program = test::coffeeCard(), .stampCounter = 3}),
            QSize(600, 420));
        HomePrograms* page = openLoyaltyHome(h);
        QScrollArea* scroll = page->scrollArea();
        // A scroll range above zero means that the content is taller than the viewport; without it
        // the rest of the test would pass trivially.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        QCOMPARE(rowsOf(page).size(), 4);
        ProgramTile* last = page->tiles().last();
        // With zero margins the area scrolls just far enough to bring the tile in, so the check
        // below holds only if the range reaches down to the tile's last pixel.
        scroll->ensureWidgetVisible(last, 0, 0);
        // The tile's corner is translated into viewport coordinates, because its own geometry is
        // relative to the scrolled content and does not change with scrolling.
        const QRect inView(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
        QVERIFY(scroll->viewport()->rect().contains(inView));
    }

    // Home screen -> loyalty home -> card screen, a load, back through the drawer: the card
    // shows the new count.
    void aLoadOnACaptureScreenShowsOnTheCounterCard() {
        test::AppHarness h(test::staffSession(
            {.profile = test::loyaltyOnly(), .program = test::coffeeCard(), .stampCounter = 3}));
        // The balance in the answer is 4 while the session starts at 3, so the text at the end can
        // tell a card that follows the load from one still showing the stored count.
        h.backend.onPost(kLoadPath, 201,
                         R"({"goalAchieved":false,"balanceScore":4,"programGoal":10})");
        // Here the session is loaded up front, because the home screen requests nothing itself and
        // offers the loyalty tile only once a profile is present.
        QVERIFY(h.signIn());
        QWidget* home = h.open(Routes::home);
        QTest::mouseClick(home->findChild<LinkTile*>(QStringLiteral("loyaltyProgramScannerTile")),
                          Qt::LeftButton);
        QCOMPARE(h.router().currentRoute(), QStringLiteral("/programscapture"));
        auto* page = h.router().currentScreen()->findChild<HomePrograms*>();
        QVERIFY(page);
        // The new screen must be showing before it is clicked, as simulated mouse input is meant
        // for visible widgets.
        QTRY_VERIFY(page->isVisible());

        QTest::mouseClick(page->findChild<ProgramTile*>(QStringLiteral("cardNumberTile")),
                          Qt::LeftButton);
        // The capture page is itself the router's screen, so a cast is enough where the home page
        // needs a search below the wrapper.
        auto* card = qobject_cast<CardCapturePage*>(h.router().currentScreen());
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible());
        auto* field = card->findChild<QLineEdit*>(QStringLiteral("cardNumberField"));
        QTest::keyClicks(field, QStringLiteral("4000123412340002"));
        // Return in the field submits the number; the overlay awaited next is the sign that the
        // submission has been answered.
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(h.overlays().count(), 1);
        h.overlays().dismissTop();
        // The overlay has to be gone completely before the drawer is opened, so that the two do
        // not stack.
        QTRY_COMPARE(h.overlays().count(), 0);

        card->openDrawer();
        QTRY_VERIFY(card->drawer());
        DrawerTile* loyalty = card->drawer()->tile(QStringLiteral("Loyalty Loader"));
        QVERIFY(loyalty);
        QTest::mouseClick(loyalty, Qt::LeftButton);
        QCOMPARE(h.router().currentRoute(), QStringLiteral("/programscapture"));
        // The pointer is assigned again because the first HomePrograms was replaced by the capture
        // page; the old value must not be used after that.
        page = h.router().currentScreen()->findChild<HomePrograms*>();
        // The new page starts from the session shared by all screens, so the count raised on the
        // capture page appears here without being handed over.
        QTRY_COMPARE(stampsText(page), QStringLiteral("Stamps: 4"));
        QCOMPARE(programText(page), QStringLiteral("Coffee Card"));
    }

    void logoutFromItsDrawerEndsOnLogin() {
        test::AppHarness h(test::staffSession(
            {.profile = test::loyaltyOnly(), .program = test::coffeeCard(), .stampCounter = 3}));
        // Logout ends on this route, so it needs a target before the drawer is used.
        h.stubRoutes({Routes::login});
        QVERIFY(h.signIn());
        HomePrograms* page = openLoyaltyHome(h);
        QTest::mouseClick(page->navbar()->menuButton(), Qt::LeftButton);
        NowDrawer* drawer = page->drawer();
        QVERIFY(drawer);
        // The drawer marks the entry of the page it was opened from, so this also ties the page's
        // currentPage() text to a tile label.
        QVERIFY(drawer->tile(QStringLiteral("Loyalty Loader"))->isSelected());
        QTest::mouseClick(drawer->tile(QStringLiteral("Logout")), Qt::LeftButton);
        QTRY_COMPARE(h.router().currentRoute(), QStringLiteral("/login"));
        // The drawer is an overlay above the screens and could outlast the change of route, so its
        // removal is checked separately.
        QTRY_VERIFY(!h.overlays().top());
    }
};

QTEST_MAIN(HomeProgramsTest)
#include "test_home_programs.moc"
