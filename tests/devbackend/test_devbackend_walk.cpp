// The whole terminal against the reference backend, walked through its widgets: every named
// route opens its screen; each demo account signs in on the login screen, sees the tiles and
// drawer entries its rights allow, and every screen it can reach leads where it should (the
// unverified one is refused and stays on the form); the staff account then does a day's work
// (stamps by card, phone and camera, a new customer, two tickets) and reads the counters on
// the homes.

#include "terminal_fixture.h"

#include "app/layout_wrapper.h"
#include "app/router.h"
#include "app/tavrin_app.h"
#include "constants/routes.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "platform/overlay/overlay_host.h"
#include "platform/scanner/camera_choice.h"
#include "screens/home.h"
#include "screens/home_events.h"
#include "screens/home_programs.h"
#include "screens/login.h"
#include "screens/onboard/onboard_customer_page.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "widgets/capture/goal_progress_modal.h"
#include "widgets/capture/ticket_validation_modal.h"
#include "widgets/drawer.h"
#include "widgets/drawer_tile.h"
#include "widgets/phone_field.h"
#include "widgets/screen_frame.h"
#include "widgets/snack_bar.h"
#include "widgets/top_bar.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <map>
#include <memory>

using namespace tavrin;

namespace {

// What a route shows: the screen's class, and the page name its drawer gets (empty for the
// two screens without a frame).
struct ScreenOf {
    // Full class name with its namespace, because the route test hands it to QObject::inherits,
    // which compares the names the meta-objects report. A subclass of the named screen would pass
    // as well.
    const char* className;
    // Must equal a drawer title for that entry to be highlighted. A name such as "CardCapture"
    // matches no title, so on that screen the walk expects every entry to be unselected.
    QString pageName;
};

// Built on the first call and never changed after that, so the iterators and references the tests
// take from it stay valid for the whole run.
const std::map<QString, ScreenOf>& screens() {
    static const std::map<QString, ScreenOf> table = {
        {Routes::onboarding, {"tavrin::Onboarding", {}}},
        {Routes::login, {"tavrin::Login", {}}},
        {Routes::home, {"tavrin::Home", QStringLiteral("Home")}},
        {Routes::programsCapture, {"tavrin::HomePrograms", QStringLiteral("Loyalty Loader")}},
        {Routes::eventsCapture, {"tavrin::HomeEvents", QStringLiteral("Ticket Scanner")}},
        {Routes::settings, {"tavrin::SettingsPage", QStringLiteral("Settings")}},
        {Routes::cardCapture, {"tavrin::CardCapturePage", QStringLiteral("CardCapture")}},
        {Routes::codeCapture, {"tavrin::EntryCodeCapturePage", QStringLiteral("CodeCapture")}},
        {Routes::phoneCapture, {"tavrin::PhoneCapturePage", QStringLiteral("PhoneCapture")}},
        {Routes::scanCapture, {"tavrin::ScanCapturePage", QStringLiteral("ScanCapture")}},
        {Routes::entryScanCapture,
         {"tavrin::EntryScanCapturePage", QStringLiteral("EntryScanCapture")}},
        // The registration form names itself "Home" to its drawer.
        {Routes::onboardCustomer, {"tavrin::OnboardCustomerPage", QStringLiteral("Home")}},
        {Routes::about, {"tavrin::AboutPage", QStringLiteral("About")}},
    };
    return table;
}

// Where each clickable thing of a screen leads, by its object name.
const std::map<QString, QString>& links() {
    // The walk looks up each of these names on every screen and skips the ones it does not find or
    // that are hidden. A clickable thing missing from this table is therefore not walked at all.
    static const std::map<QString, QString> table = {
        {QStringLiteral("eventTicketScannerTile"), Routes::eventsCapture},
        {QStringLiteral("loyaltyProgramScannerTile"), Routes::programsCapture},
        {QStringLiteral("settingsTile"), Routes::settings},
        {QStringLiteral("phoneNumberTile"), Routes::phoneCapture},
        {QStringLiteral("cardNumberTile"), Routes::cardCapture},
        {QStringLiteral("scanTile"), Routes::scanCapture},
        {QStringLiteral("addUserTile"), Routes::onboardCustomer},
        {QStringLiteral("enterCodeCard"), Routes::codeCapture},
        {QStringLiteral("scanCard"), Routes::entryScanCapture},
        {QStringLiteral("homeButton"), Routes::home},
    };
    return table;
}

// "Logout" has no entry here: the walk skips that title before it calls at(), which would throw
// for a title the table does not hold.
const std::map<QString, QString>& drawerTargets() {
    static const std::map<QString, QString> table = {
        {QStringLiteral("Home"), Routes::home},
        {QStringLiteral("Loyalty Loader"), Routes::programsCapture},
        {QStringLiteral("Ticket Scanner"), Routes::eventsCapture},
        {QStringLiteral("Settings"), Routes::settings},
        {QStringLiteral("About"), Routes::about},
    };
    return table;
}

// Kept apart from the other titles because tapping it ends the session, so the walk must leave it
// alone until the test itself taps it as its last step.
const QString kLogout = QStringLiteral("Logout");

// The screen a route shows: a home screen inside its LayoutWrapper, any other one itself.
QWidget* shownScreen(Router& router) {
    // With no current screen the cast yields null and null is returned, so callers check the
    // result before they use it.
    QWidget* current = router.currentScreen();
    if (auto* wrapper = qobject_cast<LayoutWrapper*>(current)) return wrapper->child();
    return current;
}

// The terminal on a fresh preference store and the walk's backend, its window on the
// (offscreen) screen.
struct Terminal : devbackend_test::Terminal {
    explicit Terminal(devbackend_test::Backend& backend)
        : devbackend_test::Terminal(backend, {1100, 820}) {}

    // Null while the session is in some other state. The pointer refers into the session's live
    // state, so callers ask again after each wait instead of keeping it.
    const SessionGlobalState* global() {
        return std::get_if<SessionGlobalState>(&session().state());
    }

    bool showing(const QString& route) {
        // Route and visibility must both hold, and the screen is looked up afresh on each poll
        // because the router may swap it while the event loop runs. Gives up after ten seconds and
        // returns false.
        return QTest::qWaitFor(
            [&] {
                QWidget* screen = shownScreen(router());
                return router().currentRoute() == route && screen && screen->isVisible();
            },
            10000);
    }

    // Searches below the router's own current widget, wrapper included, and gives null when there
    // is no screen, no such name, or a widget of another type than T.
    template <typename T = QWidget> T* find(const QString& name) {
        QWidget* screen = router().currentScreen();
        return screen ? screen->findChild<T*>(name) : nullptr;
    }

    // A missing label reads as an empty string, so a QTRY_COMPARE on it goes on polling while the
    // screen is still filling instead of failing on a null pointer.
    QString label(const char* name) {
        auto* label = find<QLabel>(QLatin1String(name));
        return label ? label->text() : QString();
    }

    // Empty when there is no notice or when it is something other than a SnackBar, which lets a
    // test poll this until the expected message turns up.
    QString notice() {
        auto* bar = qobject_cast<SnackBar*>(app->overlays().notice());
        return bar ? bar->message() : QString();
    }
};

// Every step below checks with QVERIFY; a step that failed ends the test function.
#define STEP(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed()) return;                                                    \
    } while (false)

// Clicks the middle of `widget` once it is shown there (a drawer entry slides in first).
void click(QWidget* widget) {
    // A failed QVERIFY returns from this helper only, not from the test that called it. That is
    // why callers wrap the call in STEP, which looks at the test's failed flag and returns in
    // turn.
    QVERIFY(widget);
    // The middle is mapped into window coordinates because that is where the click lands. An entry
    // still sliding in can be visible while its middle lies outside the window, so visibility
    // alone is not enough.
    QTRY_VERIFY(widget->isVisible() && widget->window()->rect().contains(widget->mapTo(
                                           widget->window(), widget->rect().center())));
    QTest::mouseClick(widget, Qt::LeftButton);
}

void expectRoute(Terminal& t, const QString& route, const QString& how) {
    // showing() has already waited by the time this fails, so the route named at the end of the
    // message is the one the terminal was stuck on.
    QVERIFY2(t.showing(route), qPrintable(how + QStringLiteral(" should lead to ") + route +
                                          QStringLiteral(", shows ") + t.router().currentRoute()));
}

// From the introduction screen through the login form, as a person signs in.
void signIn(Terminal& t, const QString& email) {
    // The walk through the introduction relies on the fresh preference store: each test builds a
    // new Terminal, so it starts here and not on the login form.
    STEP(expectRoute(t, Routes::onboarding, QStringLiteral("starting")));
    STEP(click(t.find(QStringLiteral("getStartedButton"))));
    STEP(expectRoute(t, Routes::login, QStringLiteral("\"Get Started\"")));
    auto* emailField = t.find<QLineEdit>(QStringLiteral("emailField"));
    auto* passwordField = t.find<QLineEdit>(QStringLiteral("passwordField"));
    QVERIFY(emailField && passwordField);
    QTest::keyClicks(emailField, email);
    QTest::keyClicks(passwordField, QString::fromLatin1(devbackend_test::kPassword));
    // Returns right after the click, without waiting for the backend's answer. The caller waits
    // for the outcome it expects: the home screen in signInAndReachHome, the alert dialog for the
    // unverified account.
    STEP(click(t.find(QStringLiteral("loginButton"))));
}

void signInAndReachHome(Terminal& t, const QString& email) {
    STEP(signIn(t, email));
    // Being on the home route is not enough: the profile is awaited separately, so tests that go
    // on from here can rely on both the screen and the signed-in account. The limits are longer
    // than usual because a backend has to answer.
    QTRY_VERIFY_WITH_TIMEOUT(t.router().currentRoute() == Routes::home, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(t.global() && t.global()->profile, 20000);
}

// The menu button of the current screen's bar, then the drawer as it starts to slide in.
NowDrawer* openDrawer(Terminal& t) {
    // Only a ScreenFrame with a bar and a menu button can open a drawer. Any other screen gives
    // null here, and callers turn that into a failure.
    auto* frame = qobject_cast<ScreenFrame*>(shownScreen(t.router()));
    if (!frame || !frame->bar() || !frame->bar()->menuButton()) return nullptr;
    QTest::mouseClick(frame->bar()->menuButton(), Qt::LeftButton);
    // Waits only until the drawer is visible, not until it has stopped moving; click() does the
    // rest of the waiting for the entry it is given.
    const bool open =
        QTest::qWaitFor([&] { return frame->drawer() && frame->drawer()->isVisible(); });
    return open ? frame->drawer() : nullptr;
}

// Puts `route` on display again before the next link is tried from it.
void reopen(Terminal& t, const QString& route) {
    // Two separate conditions: the router has to accept the route, and its screen has to become
    // visible, since a click on a screen not yet shown would prove nothing.
    QVERIFY(t.router().replaceWith(route));
    QVERIFY(t.showing(route));
}

// Clicks every tile, card and "Home" button of every screen reachable from the home screen
// and checks where each leads; collects the routes reached in `reached`. Every drawer on the
// way must list `drawerTitles`, highlight only the screen's own entry and do nothing when
// that entry is tapped. The drawer's other entries are tapped from the home screen, and from
// every screen when `everyDrawer` is set (a drawer slide costs a quarter second).
void walkFromHome(Terminal& t, const QStringList& drawerTitles, bool everyDrawer,
                  QStringList* reached) {
    // A breadth-first search: `queue` holds routes found but not yet walked, `reached` every route
    // found so far. Home is put into both at the start, so the many "home" links never queue it a
    // second time.
    QStringList queue{Routes::home};
    reached->append(Routes::home);
    // Adds a route to `reached` as soon as it is found, not when it is walked. So a screen that
    // several others lead to is queued once, and the loop ends although the screens link to each
    // other in circles.
    const auto arrive = [&](const QString& route) {
        if (!reached->contains(route)) {
            reached->append(route);
            queue.append(route);
        }
    };
    while (!queue.isEmpty()) {
        const QString from = queue.takeFirst();
        STEP(reopen(t, from));
        // The registration form has the page name "Home", so there the drawer's "Home" entry
        // counts as the screen's own: it must be highlighted and must do nothing when tapped. Its
        // way home is the "homeButton" link.
        const QString pageName = screens().at(from).pageName;

        // Only names are collected, not widgets: following a link leaves the screen, and a widget
        // pointer could be dead by the next turn. The loop below reopens the screen and finds each
        // one again by name.
        QStringList present;
        for (const auto& [name, to] : links()) {
            // A link that exists but is hidden is left out, so what an account may not see does
            // not count as reachable.
            if (QWidget* link = t.find(name); link && link->isVisible()) present.append(name);
        }
        for (const QString& name : present) {
            STEP(reopen(t, from));
            STEP(click(t.find(name)));
            STEP(expectRoute(t, links().at(name), from + QStringLiteral(" → ") + name));
            arrive(links().at(name));
        }

        // The last link left this screen, so it is opened again before its drawer is looked at.
        STEP(reopen(t, from));
        NowDrawer* drawer = openDrawer(t);
        QVERIFY2(drawer, qPrintable(from + QStringLiteral(": the drawer does not open")));
        // Compares the order of the entries as well as their titles.
        QCOMPARE(drawer->titles(), drawerTitles);
        for (DrawerTile* tile : drawer->tiles())
            QVERIFY2(tile->isSelected() == (tile->title() == pageName),
                     qPrintable(from + QStringLiteral(": highlight of ") + tile->title() +
                                QString::fromLatin1(tile->isSelected() ? " (on)" : " (off)")));
        // Null on screens whose page name is no drawer title, such as "ScanCapture"; for those
        // there is nothing to tap.
        if (DrawerTile* own = drawer->tile(pageName)) {
            // Only compared later, never dereferenced, so it does no harm if the screen is gone by
            // then. The same pointer afterwards means the screen was neither left nor built anew.
            QWidget* before = t.router().currentScreen();
            STEP(click(own));
            // Without this wait the comparison below would pass at once, before a navigation
            // started by the tap had a chance to happen.
            QVERIFY(test::waitUntilSettled({test::watched(t.session())}));
            QVERIFY2(t.router().currentScreen() == before,
                     qPrintable(from + QStringLiteral(": its own drawer entry left the screen")));
        }
        // Home is always walked in full, because its drawer is the only way to some screens: no
        // link in links() leads to "About", for one.
        if (!everyDrawer && from != Routes::home) continue;
        for (const QString& title : drawerTitles) {
            // "Logout" would end the session in the middle of the walk, and the screen's own entry
            // has just been tried above.
            if (title == kLogout || title == pageName) continue;
            STEP(reopen(t, from));
            // Asked for again after each reopen, as the drawer belongs to the frame of the screen
            // now shown and the earlier pointer may be stale.
            drawer = openDrawer(t);
            QVERIFY(drawer);
            STEP(click(drawer->tile(title)));
            STEP(expectRoute(t, drawerTargets().at(title),
                             from + QStringLiteral(" → drawer \"") + title + QStringLiteral("\"")));
            arrive(drawerTargets().at(title));
        }
    }
}

// Clicks the row of `list` that shows `name`, once the list has been loaded.
void tapRow(QListView* list, const QString& name) {
    QVERIFY(list);
    QModelIndex row;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // Runs again on every poll. While the model is still empty there are no hits and `row`
            // stays invalid; once the name is there, the lambda leaves its index in `row` for the
            // click below.
            const QModelIndexList hits = list->model()->match(
                list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
            row = hits.isEmpty() ? QModelIndex() : hits.first();
            return row.isValid();
        }(),
        20000);
    // Brings the row into view first, since a row scrolled out of sight has its rectangle outside
    // the viewport. The click goes to the viewport because visualRect() is given in its
    // coordinates.
    list->scrollTo(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
}

// A picture of `code` as qrencode prints it.
QString printedCode(QTemporaryDir& dir, const QString& code) {
    // Named after the code, so the two pictures the staff test makes in one directory do not
    // overwrite each other.
    const QString picture = dir.filePath(code + QStringLiteral(".png"));
    QProcess qrencode;
    qrencode.start(QStringLiteral("qrencode"), {QStringLiteral("-s"), QStringLiteral("8"),
                                                QStringLiteral("-o"), picture, code});
    // A missing program, a timeout and an error exit all end in an empty path, which the caller
    // has to check before it gives the path to the camera.
    if (!qrencode.waitForFinished(10000) || qrencode.exitCode() != 0) return {};
    return picture;
}

QString dialogPoints(TavrinApp& app) {
    Overlay* top = app.overlays().top();
    // Without an overlay, or with one that has no such line, the result is empty, so the
    // comparison in the test fails with a readable value instead of crashing.
    auto* line =
        top ? top->content()->findChild<QLabel*>(QStringLiteral("goalPointsLine")) : nullptr;
    return line ? line->text() : QString();
}

} // namespace

class DevBackendWalkTest : public QObject {
    Q_OBJECT
  private:
    // One backend for the whole run, while every test function and data row builds its own
    // Terminal on it. Stamps and scans stay in it, which is why the test that makes them and
    // counts from zero must not be preceded by another that does.
    std::unique_ptr<devbackend_test::Backend> backend_;

  private Q_SLOTS:
    void initTestCase() {
        backend_ = std::make_unique<devbackend_test::Backend>();
        // When this fails Qt Test runs none of the test functions, so they can use backend_
        // without a check.
        QVERIFY2(backend_->started(), qPrintable(backend_->error()));
    }

    // The camera choice is global, not part of a Terminal. Qt Test calls this after each function
    // and data row, failed ones too, so a test that returns early cannot leave its choice to the
    // next.
    void cleanup() { CameraChoice::useSystem(); }

    void everyNamedRouteOpensItsScreen() {
        CameraChoice::useNone();
        Terminal t(*backend_);
        STEP(signInAndReachHome(t, QStringLiteral("owner@example.com")));
        const QStringList routes = t.router().routes();
        // A set drops duplicates, so the two sizes differ as soon as one route is listed twice.
        QCOMPARE(QSet<QString>(routes.begin(), routes.end()).size(), routes.size());
        // Goes by the router's own list: a route newly added there fails until screens() has an
        // entry for it. The reverse, an entry in screens() that the router does not list, is not
        // noticed here.
        for (const QString& route : routes) {
            const auto expected = screens().find(route);
            QVERIFY2(expected != screens().end(),
                     qPrintable(route + QStringLiteral(": no screen expected for this route")));
            QVERIFY2(t.router().has(route),
                     qPrintable(route + QStringLiteral(" is not registered")));
            QVERIFY2(t.router().replaceWith(route),
                     qPrintable(route + QStringLiteral(" did not open")));
            // Looked at directly after replaceWith, with no wait in between. That is how the login
            // screen can still be checked here before it moves on.
            QWidget* screen = shownScreen(t.router());
            QVERIFY(screen);
            QVERIFY2(screen->inherits(expected->second.className),
                     qPrintable(route + QStringLiteral(" shows ") +
                                QString::fromLatin1(screen->metaObject()->className())));
            // The signed-in login screen moves on to "/home" by itself.
            if (route != Routes::login) QVERIFY(t.showing(route));
        }
    }

    // Tiles and drawer titles are compared in the order given; `reachable` may be in any order,
    // because the test sorts it and the walk's result first.
    void eachAccountSeesWhatItsRightsAllow_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QStringList>("tiles");
        QTest::addColumn<QStringList>("drawer");
        QTest::addColumn<QStringList>("reachable");
        QTest::addColumn<bool>("everyDrawer");

        const QString ticketTile = Home::eventTile();
        const QString loyaltyTile = Home::loyaltyTile();
        const QString settingsTile = Home::settingsTile();
        // Eleven of the thirteen routes in screens(): the introduction and the login form are left
        // out, since no link leads there and the walk does not tap "Logout".
        const QStringList everything{
            Routes::home,        Routes::programsCapture, Routes::eventsCapture,
            Routes::settings,    Routes::about,           Routes::phoneCapture,
            Routes::cardCapture, Routes::scanCapture,     Routes::onboardCustomer,
            Routes::codeCapture, Routes::entryScanCapture};
        const QStringList fullDrawer{
            QStringLiteral("Home"),           QStringLiteral("Loyalty Loader"),
            QStringLiteral("Ticket Scanner"), QStringLiteral("Settings"),
            QStringLiteral("About"),          kLogout};

        // The one account with the full drawer for which it is tried from every screen. Manager
        // and staff expect the same screens and tap the other drawer entries from home only, to
        // save time.
        QTest::newRow("owner") << QStringLiteral("owner@example.com")
                               << QStringList{ticketTile, loyaltyTile, settingsTile} << fullDrawer
                               << everything << true;
        QTest::newRow("manager") << QStringLiteral("manager@example.com")
                                 << QStringList{ticketTile, loyaltyTile, settingsTile} << fullDrawer
                                 << everything << false;
        QTest::newRow("staff") << QStringLiteral("staff@example.com")
                               << QStringList{ticketTile, loyaltyTile, settingsTile} << fullDrawer
                               << everything << false;
        // Without the loyalty tile and drawer entry, the loyalty home and the four screens behind
        // it drop out, which leaves six of the eleven routes.
        QTest::newRow("door")
            << QStringLiteral("door@example.com") << QStringList{ticketTile, settingsTile}
            << QStringList{QStringLiteral("Home"), QStringLiteral("Ticket Scanner"),
                           QStringLiteral("Settings"), QStringLiteral("About"), kLogout}
            << QStringList{Routes::home,  Routes::eventsCapture, Routes::settings,
                           Routes::about, Routes::codeCapture,   Routes::entryScanCapture}
            << false;
        // Only "Settings" has a tile here; "About" is reached through the drawer. With three
        // screens in all, trying every drawer costs little.
        QTest::newRow("trainee") << QStringLiteral("trainee@example.com")
                                 << QStringList{settingsTile}
                                 << QStringList{QStringLiteral("Home"), QStringLiteral("Settings"),
                                                QStringLiteral("About"), kLogout}
                                 << QStringList{Routes::home, Routes::settings, Routes::about}
                                 << true;
    }

    void eachAccountSeesWhatItsRightsAllow() {
        QFETCH(QString, email);
        QFETCH(QStringList, tiles);
        QFETCH(QStringList, drawer);
        QFETCH(QStringList, reachable);
        QFETCH(bool, everyDrawer);
        CameraChoice::useNone();
        Terminal t(*backend_);
        STEP(signInAndReachHome(t, email));
        auto* home = qobject_cast<Home*>(shownScreen(t.router()));
        QVERIFY(home);
        // Polled, because the tiles may still be changing when the home screen is first shown.
        QTRY_COMPARE(home->tileLabels(), tiles);

        QStringList reached;
        STEP(walkFromHome(t, drawer, everyDrawer, &reached));
        // The walk lists routes in the order it found them, so both lists are sorted and only the
        // set of screens is compared.
        std::sort(reached.begin(), reached.end());
        std::sort(reachable.begin(), reachable.end());
        QCOMPARE(reached, reachable);

        // "Logout" ends the session, and the home screen's wrapper leaves for the login form.
        STEP(reopen(t, Routes::home));
        NowDrawer* menu = openDrawer(t);
        QVERIFY(menu);
        STEP(click(menu->tile(kLogout)));
        STEP(expectRoute(t, Routes::login, QStringLiteral("\"Logout\"")));
        // The route changes before the form is sure to be on display, so its visibility is awaited
        // separately.
        QTRY_VERIFY(t.find(QStringLiteral("loginForm")) &&
                    t.find(QStringLiteral("loginForm"))->isVisible());
    }

    void anUnverifiedAccountStaysOnTheLoginForm() {
        CameraChoice::useNone();
        Terminal t(*backend_);
        STEP(signIn(t, QStringLiteral("unverified@example.com")));
        QWidget* dialog = nullptr;
        // The assignment is part of the polled condition, so `dialog` is set once this passes. The
        // search starts at the window, as the dialog need not be a child of the current screen.
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = t.app->window().findChild<QWidget*>(QStringLiteral("alertDialog"))), 20000);
        auto* message = dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"));
        QVERIFY(message);
        QCOMPARE(message->text(), Login::errorMessage());
        STEP(click(dialog->findChild<QWidget*>(QStringLiteral("dialogButton_OK"))));
        // Waits until the dialog is really gone, not just clicked; `dialog` must not be used from
        // here on.
        QTRY_VERIFY(!t.app->window().findChild<QWidget*>(QStringLiteral("alertDialog")));
        QCOMPARE(t.router().currentRoute(), Routes::login);
        QVERIFY(t.find(QStringLiteral("loginForm"))->isVisible());
        // Either the session has no global state at all, or it has one without a profile. Both
        // mean that nobody is signed in.
        QVERIFY(!t.global() || !t.global()->profile);
    }

    // The steps depend on their order: each expected number builds on the stamps and scans made
    // before it, so a step added or moved changes the figures after it.
    void theStaffDoesADaysWork() {
        QElapsedTimer clock;
        clock.start();
        QTemporaryDir dir;
        const QString thandisCard = printedCode(dir, QStringLiteral("4000123412340001"));
        const QString ticket = printedCode(dir, QStringLiteral("JAZZVALID0000002"));
        // Checked before the terminal is built, so a machine without the tool fails at once and
        // not halfway through the day.
        QVERIFY2(!thandisCard.isEmpty() && !ticket.isEmpty(), "qrencode is needed");

        Terminal t(*backend_);
        STEP(signInAndReachHome(t, QStringLiteral("staff@example.com")));

        // Settings: the program and the event this terminal works for, by clicking them.
        STEP(click(t.find(QStringLiteral("settingsTile"))));
        STEP(expectRoute(t, Routes::settings, QStringLiteral("\"Settings\"")));
        STEP(tapRow(t.find<QListView>(QStringLiteral("programList")),
                    QStringLiteral("Coffee Card")));
        STEP(tapRow(t.find<QListView>(QStringLiteral("eventList")),
                    QStringLiteral("Jazz on the Lawn")));
        // Both choices have to arrive in the session before the names are compared; the names then
        // show that the clicks hit the intended rows.
        QTRY_VERIFY(t.global() && t.global()->program && t.global()->event);
        QCOMPARE(t.global()->program->name, QStringLiteral("Coffee Card"));
        QCOMPARE(t.global()->event->name, QStringLiteral("Jazz on the Lawn"));

        // STEP and QVERIFY inside a lambda return from the lambda only, so each call to it is
        // wrapped in STEP once more. The same goes for dismissDialog.
        const auto toLoyaltyHome = [&] {
            NowDrawer* drawer = openDrawer(t);
            QVERIFY(drawer);
            STEP(click(drawer->tile(QStringLiteral("Loyalty Loader"))));
            STEP(expectRoute(t, Routes::programsCapture, QStringLiteral("\"Loyalty Loader\"")));
        };
        const auto dismissDialog = [&] {
            // A click on the dim barrier beside the dialog, as a person closes it.
            Overlay* top = t.app->overlays().top();
            QVERIFY(top);
            // Five pixels in from the bottom left corner, away from the dialog's content. The wait
            // for zero overlays matters: the next click would otherwise meet the barrier instead
            // of the screen.
            QTest::mouseClick(top, Qt::LeftButton, {}, QPoint(5, top->height() - 5));
            QTRY_COMPARE(t.app->overlays().count(), 0);
        };

        // By card: Thandi has 3 of 10.
        STEP(toLoyaltyHome());
        // Zero holds only because the earlier staff row of the rights test walked the screens
        // without stamping a card.
        QTRY_COMPARE(t.label("scoreCounterCount"), QStringLiteral("Stamps: 0"));
        STEP(click(t.find(QStringLiteral("cardNumberTile"))));
        STEP(expectRoute(t, Routes::cardCapture, QStringLiteral("\"Card Number\"")));
        auto* card = t.find<QLineEdit>(QStringLiteral("cardNumberField"));
        QVERIFY(card);
        QTest::keyClicks(card, QStringLiteral("4000123412340001"));
        QTest::keyClick(card, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(t.app->overlays().count(), 1, 20000);
        // Checks the kind of dialog first, since an error message would also count as one overlay.
        // The stamp just made is included in its figure: 3 + 1 gives "4 / 10 points".
        QVERIFY(qobject_cast<GoalProgressModal*>(t.app->overlays().top()->content()));
        QCOMPARE(dialogPoints(*t.app), QStringLiteral("4 / 10 points"));
        STEP(dismissDialog());
        STEP(click(t.find(QStringLiteral("homeButton"))));
        STEP(expectRoute(t, Routes::home, QStringLiteral("\"Home\"")));

        // By phone: Aisha (South Africa, the field's default country) has 0 of 10.
        STEP(click(t.find(QStringLiteral("loyaltyProgramScannerTile"))));
        STEP(expectRoute(t, Routes::programsCapture, QStringLiteral("the loyalty tile")));
        // Counts the stamps made by this account, not the customer's points: one so far, although
        // Thandi's card stands at 4.
        QTRY_COMPARE(t.label("scoreCounterCount"), QStringLiteral("Stamps: 1"));
        STEP(click(t.find(QStringLiteral("phoneNumberTile"))));
        STEP(expectRoute(t, Routes::phoneCapture, QStringLiteral("\"Phone Number\"")));
        auto* phone = t.router().currentScreen()->findChild<PhoneNumberField*>();
        QVERIFY(phone);
        // Typed without a country code or leading zero; the field has to supply the country itself
        // for the backend to find Aisha.
        QTest::keyClicks(phone->input(), QStringLiteral("721234567"));
        QTest::keyClick(phone->input(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(t.app->overlays().count(), 1, 20000);
        QCOMPARE(dialogPoints(*t.app), QStringLiteral("1 / 10 points"));
        STEP(dismissDialog());
        STEP(click(t.find(QStringLiteral("homeButton"))));
        STEP(expectRoute(t, Routes::home, QStringLiteral("\"Home\"")));

        // By the camera: Thandi's printed card, now 4 of 10.
        CameraChoice::useFile(thandisCard);
        STEP(click(t.find(QStringLiteral("loyaltyProgramScannerTile"))));
        STEP(expectRoute(t, Routes::programsCapture, QStringLiteral("the loyalty tile")));
        QTRY_COMPARE(t.label("scoreCounterCount"), QStringLiteral("Stamps: 2"));
        STEP(click(t.find(QStringLiteral("scanTile"))));
        STEP(expectRoute(t, Routes::scanCapture, QStringLiteral("\"Scan\"")));
        // Nothing is clicked or typed on the scan screen: the dialog has to come from the picture
        // alone. The file must therefore be chosen before this screen opens.
        QTRY_COMPARE_WITH_TIMEOUT(t.app->overlays().count(), 1, 20000);
        // The picture holds the number typed earlier, so the same customer goes from 4 to 5 and
        // does not start again at 1.
        QCOMPARE(dialogPoints(*t.app), QStringLiteral("5 / 10 points"));
        STEP(dismissDialog());
        STEP(click(t.find(QStringLiteral("homeButton"))));
        STEP(expectRoute(t, Routes::home, QStringLiteral("\"Home\"")));

        // A new customer on Coffee Card.
        STEP(click(t.find(QStringLiteral("loyaltyProgramScannerTile"))));
        STEP(expectRoute(t, Routes::programsCapture, QStringLiteral("the loyalty tile")));
        STEP(click(t.find(QStringLiteral("addUserTile"))));
        STEP(expectRoute(t, Routes::onboardCustomer, QStringLiteral("\"Add User\"")));
        auto* form = qobject_cast<OnboardCustomerPage*>(shownScreen(t.router()));
        QVERIFY(form);
        QTest::keyClicks(form->nameController(), QStringLiteral("Nomsa Khumalo"));
        QTest::keyClicks(form->phoneField()->input(), QStringLiteral("791234567"));
        STEP(click(form->findChild<QWidget*>(QStringLiteral("submitButton"))));
        // The notice shows up only after the backend has answered, so it is polled; until then
        // notice() gives an empty string or an older message.
        QTRY_COMPARE_WITH_TIMEOUT(t.notice(), QStringLiteral("Customer successfully onboarded!"),
                                  20000);
        STEP(click(t.find(QStringLiteral("homeButton"))));
        STEP(expectRoute(t, Routes::home, QStringLiteral("\"Home\"")));
        STEP(click(t.find(QStringLiteral("loyaltyProgramScannerTile"))));
        STEP(expectRoute(t, Routes::programsCapture, QStringLiteral("the loyalty tile")));
        // Three stamps: card, phone and camera. Registering a customer adds none.
        QTRY_COMPARE(t.label("scoreCounterCount"), QStringLiteral("Stamps: 3"));

        // A ticket by its code.
        NowDrawer* drawer = openDrawer(t);
        QVERIFY(drawer);
        STEP(click(drawer->tile(QStringLiteral("Home"))));
        STEP(expectRoute(t, Routes::home, QStringLiteral("drawer \"Home\"")));
        STEP(click(t.find(QStringLiteral("eventTicketScannerTile"))));
        STEP(expectRoute(t, Routes::eventsCapture, QStringLiteral("the ticket tile")));
        // Scans are counted apart from stamps, so this starts at 0 although three stamps have been
        // made.
        QTRY_COMPARE(t.label("ticketCounterCount"), QStringLiteral("Scans: 0"));
        STEP(click(t.find(QStringLiteral("enterCodeCard"))));
        STEP(expectRoute(t, Routes::codeCapture, QStringLiteral("\"Enter Code\"")));
        auto* code = t.find<QLineEdit>(QStringLiteral("eventCodeField"));
        QVERIFY(code);
        // Not the code on the printed picture, which ends in 2, so each of the two checks has a
        // ticket of its own.
        QTest::keyClicks(code, QStringLiteral("JAZZVALID0000001"));
        QTest::keyClick(code, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(t.app->overlays().count(), 1, 20000);
        auto* verdict = qobject_cast<TicketValidationModal*>(t.app->overlays().top()->content());
        QVERIFY(verdict && verdict->isValid());
        STEP(dismissDialog());
        STEP(click(t.find(QStringLiteral("homeButton"))));
        STEP(expectRoute(t, Routes::home, QStringLiteral("\"Home\"")));

        // A ticket by the camera.
        CameraChoice::useFile(ticket);
        STEP(click(t.find(QStringLiteral("eventTicketScannerTile"))));
        STEP(expectRoute(t, Routes::eventsCapture, QStringLiteral("the ticket tile")));
        QTRY_COMPARE(t.label("ticketCounterCount"), QStringLiteral("Scans: 1"));
        STEP(click(t.find(QStringLiteral("scanCard"))));
        STEP(expectRoute(t, Routes::entryScanCapture, QStringLiteral("\"Scan\"")));
        QTRY_COMPARE_WITH_TIMEOUT(t.app->overlays().count(), 1, 20000);
        // Fetched again, because the earlier verdict belonged to a dialog that has since been
        // closed.
        verdict = qobject_cast<TicketValidationModal*>(t.app->overlays().top()->content());
        QVERIFY(verdict && verdict->isValid());
        STEP(dismissDialog());
        STEP(click(t.find(QStringLiteral("homeButton"))));
        STEP(expectRoute(t, Routes::home, QStringLiteral("\"Home\"")));

        // The counters on both homes.
        STEP(click(t.find(QStringLiteral("eventTicketScannerTile"))));
        STEP(expectRoute(t, Routes::eventsCapture, QStringLiteral("the ticket tile")));
        QTRY_COMPARE(t.label("ticketCounterCount"), QStringLiteral("Scans: 2"));
        STEP(toLoyaltyHome());
        // Still 3: the two ticket scans raised only the other counter.
        QTRY_COMPARE(t.label("scoreCounterCount"), QStringLiteral("Stamps: 3"));

        qInfo("the staff walk took %lld ms", qint64(clock.elapsed()));
    }
};

// Supplies a QApplication, which widgets need; the moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(DevBackendWalkTest)
#include "test_devbackend_walk.moc"
