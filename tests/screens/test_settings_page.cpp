// The settings screen against the local HTTP fixture: what it shows for each pair of list
// states, the selection marks, taps, and closing it while both lists are in flight.

#include "screens/settings/program_event_selection.h"
#include "screens/settings/settings_page.h"
#include "support/app_harness.h"
#include "support/settle.h"
#include "widgets/progress_spinner.h"
#include "widgets/theme.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QLabel>
#include <QMainWindow>
#include <QtTest>

using namespace tavrin;

namespace {

// Scripts the fixture's answer to a GET of `path`.
void script(test::FakeBackend& backend, const QString& path, int status, QByteArray body,
            int delayMs = 0) {
    // A later script for the same path replaces the earlier one, and a path left unscripted is
    // answered with 404 and an empty body.
    backend.on("GET", path.toUtf8(), {status, std::move(body), delayMs});
}

// The 42 in both paths is the organization id that storeProfile puts in the store. The two have to
// agree, or the requests miss the script, get a 404 and both lists show their error.
const QString kProgramsPath = QStringLiteral("/loyalty-program/organization/42");
const QString kEventsPath = QStringLiteral("/events/organization/42");
const QByteArray kPrograms =
    R"([{"id":"p1","name":"Coffee Club"},{"id":"p2","name":"Bakery"},{"id":"p3","name":"Lunch"}])";
const QByteArray kEvents = R"([{"id":"e1","name":"Jazz Night"},{"id":"e2","name":"Food Fair"}])";

// The unnamed parameter only makes the caller show that a TestStores exists before anything is
// written. The two-argument-free overload in test:: does the writing.
void storeProfile(test::TestStores&) {
    test::StoredProfile ann;
    ann.name = QStringLiteral("Ann");
    ann.userId = QStringLiteral("u-1");
    ann.organizationId = 42;
    test::storeProfile(ann);
}

// The selection area on a scope pointed at the fixture, with the session loaded from the store:
// the lists' states alone, without the terminal around them (whose session would end on a
// 401). Both list models run under the model tester from before their first answer.
struct Screen {
    // The profile is fetched and waited for before the area is built, so the area finds the
    // session's answer already there. A wait that runs out does not throw: it leaves `loaded`
    // false and the rest is built all the same.
    explicit Screen(test::FakeBackend& backend) : scope(backend.baseUrl()) {
        scope.get<SessionBloc>().add(FetchUserProfileSession{});
        loaded = QTest::qWaitFor([this] {
            return std::holds_alternative<SessionGlobalState>(scope.get<SessionBloc>().state());
        });
        area = std::make_unique<ProgramEventSelection>(scope);
        // Replies need the event loop, which this constructor does not turn again after creating
        // the area, so the testers see each model change from the first one on. In QtTest mode a
        // broken model rule fails the running test instead of only printing a warning.
        for (QAbstractItemModel* model : {programs()->model(), events()->model()})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::QtTest));
        area->resize(800, 700);
        area->show();
    }
    // Null when no child of that type has the name. The helpers below use the result without a
    // check, so the object names in the widgets are part of what these tests rely on.
    template <typename T> T* find(const char* name) const {
        return area->findChild<T*>(QLatin1String(name));
    }
    // The lookup goes by QListView and the cast is unchecked, so the widget named "programList"
    // must really be a ProgramListView.
    ProgramListView* programs() const {
        return static_cast<ProgramListView*>(find<QListView>("programList"));
    }
    EventListView* events() const {
        return static_cast<EventListView*>(find<QListView>("eventList"));
    }
    // Qt reports a widget as visible only when its ancestors are shown too, which is why the
    // constructor has to show the area first.
    bool visible(const char* name) const { return find<QWidget>(name)->isVisible(); }
    bool spinning() const { return find<ProgressSpinner>("progressSpinner")->isVisible(); }
    bool settled() const {
        // The states are variants, and their first two alternatives count as still loading. Loaded
        // and failed states must therefore stay at index 2 or above; reordering the alternatives
        // would change what settled() means without a compile error.
        auto loading = [](const auto& s) { return s.index() <= 1; };
        return !loading(area->programBloc().state()) && !loading(area->eventBloc().state());
    }
    // Reads the marks from the model's SelectedRole, not from painted pixels. The rows come in
    // ascending order, so a test can compare them with a literal list.
    QList<int> marked(QListView* list) const {
        QList<int> rows;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (list->model()->index(r, 0).data(SelectedRole).toBool()) rows << r;
        return rows;
    }
    // The rows that assistive technology reads as checked; -1 for a row it cannot check.
    QList<int> checkedForScreenReader(QListView* list) const {
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
        QAccessibleTableInterface* table = view ? view->tableInterface() : nullptr;
        // The -2 keeps a missing accessible table apart from a list with nothing checked; an empty
        // result here would let a comparison with an empty list pass.
        if (!table) return {-2};
        QList<int> rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QAccessibleInterface* cell = table->cellAt(r, 0);
            // Because an uncheckable row adds -1, expecting {1} for three rows also proves that
            // rows 0 and 2 are checkable and merely not checked.
            if (!cell || !cell->state().checkable)
                rows << -1;
            else if (cell->state().checked)
                rows << r;
        }
        return rows;
    }
    // visualRect gives viewport coordinates, and an item view takes its mouse events there, so the
    // click goes to the viewport and not to the list. The row must be in view, since nothing
    // scrolls to it.
    void tap(QListView* list, int row) const {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    SessionBloc& session() { return scope.get<SessionBloc>(); }

    // Members are destroyed in reverse order, and this order matters: the testers go before the
    // models they watch, and the area goes before the scope it was built on.
    AppScope scope;
    bool loaded = false; // the session holder has read the stored profile
    std::unique_ptr<ProgramEventSelection> area;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

} // namespace

// Apart from the closing test, which uses AppHarness, each test makes its stores, its backend and
// then its Screen. The screen is thus destroyed first, while the store and the server it talks to
// still exist.
class SettingsPageTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs once before the first test. The colour check in oneListFails compares a label's palette
    // with the theme, so the theme must be in place by then.
    void initTestCase() { TavrinApp::applyTheme(); }

    void bothListsLoaded() {
        test::TestStores stores;
        storeProfile(stores);
        test::FakeBackend backend;
        script(backend, kProgramsPath, 200, kPrograms);
        script(backend, kEventsPath, 200, kEvents);
        // Stored profile and scripted answers come first, because building the Screen reads the
        // store and sets the list requests going.
        Screen screen(backend);
        QTRY_VERIFY(screen.settled());
        QVERIFY(!screen.spinning());
        for (const char* shown : {"programsHeading", "programList", "eventsHeading", "eventList"})
            QVERIFY2(screen.visible(shown), shown);
        QVERIFY(!screen.visible("programError") && !screen.visible("eventError"));
        QCOMPARE(screen.find<QLabel>("programsHeading")->text(), QStringLiteral("Programs"));
        QCOMPARE(screen.find<QLabel>("eventsHeading")->text(), QStringLiteral("Events"));
        QCOMPARE(screen.programs()->model()->rowCount(), 3);
        QCOMPARE(screen.programs()->model()->index(1, 0).data().toString(),
                 QStringLiteral("Bakery"));
        QCOMPARE(screen.events()->model()->rowCount(), 2);
        // Order in the column, and the two lists sharing the height.
        QVERIFY(screen.find<QWidget>("programsHeading")->y() < screen.programs()->y());
        QVERIFY(screen.programs()->y() < screen.find<QWidget>("eventsHeading")->y());
        QVERIFY(screen.find<QWidget>("eventsHeading")->y() < screen.events()->y());
        // One pixel of difference is allowed because an odd height cannot be halved: 601 pixels
        // become 300 and 301.
        QVERIFY(qAbs(screen.programs()->height() - screen.events()->height()) <= 1);
        // One request for each list, so neither was asked for twice.
        QCOMPARE(backend.requestCount(), 2);
    }

    // While one list has arrived and the other is still loading, only the spinner shows.
    void spinnerUntilBothSettle() {
        test::TestStores stores;
        storeProfile(stores);
        test::FakeBackend backend;
        script(backend, kProgramsPath, 200, kPrograms);
        // The 600 ms delay opens the window in which programs have arrived and events have not.
        script(backend, kEventsPath, 200, kEvents, 600);
        Screen screen(backend);
        QTRY_VERIFY(std::holds_alternative<ProgramLoaded>(screen.area->programBloc().state()));
        // This check and the two after it do not turn the event loop, so the state seen by the
        // wait above cannot move on between them.
        QVERIFY(std::holds_alternative<EventLoading>(screen.area->eventBloc().state()));
        QVERIFY(screen.spinning());
        QVERIFY(!screen.programs()->isVisible());
        QTRY_VERIFY(screen.visible("eventList"));
        QVERIFY(!screen.spinning());
    }

    // One list failing does not stop the other; the failed one's text comes below, in red,
    // and its heading is missing.
    void oneListFails_data() {
        // An empty text column means that list is expected to load; any other value is the exact
        // error text it must show.
        QTest::addColumn<int>("programStatus");
        QTest::addColumn<int>("eventStatus");
        QTest::addColumn<QString>("programText");
        QTest::addColumn<QString>("eventText");
        QTest::newRow("events fail") << 200 << 500 << QString() << "Failed to load Events";
        QTest::newRow("programs fail") << 401 << 200 << "Failed to load programs" << QString();
        // The 201 answer carries a valid list and is still expected to fail, so success here means
        // status 200 and not the whole 2xx range.
        QTest::newRow("both fail") << 201 << 404 << "Failed to load programs"
                                   << "Failed to load Events";
    }
    void oneListFails() {
        QFETCH(int, programStatus);
        QFETCH(int, eventStatus);
        QFETCH(QString, programText);
        QFETCH(QString, eventText);
        test::TestStores stores;
        storeProfile(stores);
        test::FakeBackend backend;
        // Failing answers carry the same valid body as good ones, so it is the status alone that
        // makes a list fail.
        script(backend, kProgramsPath, programStatus, kPrograms);
        script(backend, kEventsPath, eventStatus, kEvents);
        Screen screen(backend);
        QTRY_VERIFY(screen.settled());
        QCOMPARE(screen.visible("programsHeading"), programText.isEmpty());
        QCOMPARE(screen.visible("programList"), programText.isEmpty());
        QCOMPARE(screen.visible("eventsHeading"), eventText.isEmpty());
        QCOMPARE(screen.visible("eventList"), eventText.isEmpty());
        QCOMPARE(screen.visible("programError"), !programText.isEmpty());
        QCOMPARE(screen.visible("eventError"), !eventText.isEmpty());
        // The text is compared even when the label is hidden: a list that loaded must leave its
        // error text empty.
        QCOMPARE(screen.find<QLabel>("programError")->text(), programText);
        QCOMPARE(screen.find<QLabel>("eventError")->text(), eventText);
        for (const char* name : {"programError", "eventError"}) {
            auto* label = screen.find<QLabel>(name);
            if (!label->isVisible()) continue;
            QVERIFY(label->alignment() & Qt::AlignHCenter);
            // The one error red of the theme.
            QCOMPARE(label->palette().color(QPalette::WindowText), theme::colors.error);
            // The error must sit below whichever list did load. When both fail no list is visible,
            // and only alignment and colour are checked.
            for (const char* list : {"programList", "eventList"})
                if (screen.visible(list)) QVERIFY(label->y() > screen.find<QWidget>(list)->y());
        }
    }

    void noProfileShowsRestartTwiceAndAsksNothing() {
        test::TestStores stores;
        test::FakeBackend backend;
        Screen screen(backend);
        QTRY_VERIFY(screen.settled());
        QCOMPARE(screen.find<QLabel>("programError")->text(),
                 QStringLiteral("Error, please restart app."));
        QCOMPARE(screen.find<QLabel>("eventError")->text(),
                 QStringLiteral("Error, please restart app."));
        QVERIFY(!screen.visible("programList") && !screen.visible("eventList"));
        // The backend counts a request before it looks for an answer, so even an unscripted one
        // would show here. Zero means that the error comes from the missing profile and not from a
        // failed reply.
        QCOMPARE(backend.requestCount(), 0);
    }

    void emptyListShowsItsHeadingOnly() {
        test::TestStores stores;
        storeProfile(stores);
        test::FakeBackend backend;
        // An empty array is a successful answer: the model has no rows, but the heading still
        // shows.
        script(backend, kProgramsPath, 200, "[]");
        script(backend, kEventsPath, 200, kEvents);
        Screen screen(backend);
        QTRY_VERIFY(screen.settled());
        QVERIFY(screen.visible("programsHeading"));
        QCOMPARE(screen.programs()->model()->rowCount(), 0);
        QCOMPARE(screen.events()->model()->rowCount(), 2);
    }

    // Marks follow the session's selection by id text, not by instance.
    void marksFollowTheSelectedId_data() {
        QTest::addColumn<QByteArray>("programs");
        QTest::addColumn<QString>("storedId");
        QTest::addColumn<QList<int>>("marked");
        QTest::newRow("nothing selected") << kPrograms << QString() << QList<int>{};
        QTest::newRow("second selected") << kPrograms << "p2" << QList<int>{1};
        QTest::newRow("selected id not in the list") << kPrograms << "gone" << QList<int>{};
        QTest::newRow("two items share the id")
            << QByteArray(R"([{"id":"x","name":"A"},{"id":"y","name":"B"},{"id":"x","name":"C"}])")
            << "x" << QList<int>{0, 2};
    }
    void marksFollowTheSelectedId() {
        QFETCH(QByteArray, programs);
        QFETCH(QString, storedId);
        QFETCH(QList<int>, marked);
        test::TestStores stores;
        storeProfile(stores);
        // The choice has to be in the store before the Screen loads the session. "Stored name"
        // matches no listed program, so a mark that appears proves the name plays no part in the
        // match.
        if (!storedId.isEmpty())
            stores.prefs().setAll(
                {{"programId", storedId}, {"programName", QStringLiteral("Stored name")}});
        test::FakeBackend backend;
        script(backend, kProgramsPath, 200, programs);
        script(backend, kEventsPath, 200, kEvents);
        Screen screen(backend);
        QTRY_VERIFY(screen.settled());
        QCOMPARE(screen.marked(screen.programs()), marked);
        QCOMPARE(screen.marked(screen.events()), QList<int>{});
    }

    // A tap hands the tapped record itself to the session, and does nothing else: no new
    // request, no navigation. The other list's marks stay.
    void tapSelects() {
        test::TestStores stores;
        storeProfile(stores);
        stores.prefs().setAll(
            {{"eventId", QStringLiteral("e2")}, {"eventName", QStringLiteral("Food Fair")}});
        test::FakeBackend backend;
        script(backend, kProgramsPath, 200, kPrograms);
        script(backend, kEventsPath, 200, kEvents);
        Screen screen(backend);
        QTRY_VERIFY(screen.settled());
        QCOMPARE(screen.marked(screen.events()), QList<int>{1});

        screen.tap(screen.programs(), 2);
        // The mark comes back by way of the session's new state, not directly from the click, so
        // it has to be waited for.
        QTRY_COMPARE(screen.marked(screen.programs()), QList<int>{2});
        const auto& global = std::get<SessionGlobalState>(screen.session().state());
        QCOMPARE(global.program, screen.programs()->recordModel()->recordAt(2)); // same instance
        // Read without waiting: the id must already be in the store by the time the mark has
        // moved.
        QCOMPARE(stores.prefs().getString("programId"), QStringLiteral("p3"));
        QCOMPARE(screen.marked(screen.events()), QList<int>{1});

        screen.tap(screen.events(), 0);
        QTRY_COMPARE(screen.marked(screen.events()), QList<int>{0});
        QCOMPARE(screen.marked(screen.programs()), QList<int>{2});
        QCOMPARE(stores.prefs().getString("eventId"), QStringLiteral("e1"));

        // Tapping the selected item again sends the selection again (the store is rewritten).
        stores.prefs().setString("programName", QStringLiteral("stale"));
        // Row 2 is already marked, so the marks cannot show whether this tap did anything. Only a
        // fresh write by the session can turn "stale" back into "Lunch".
        screen.tap(screen.programs(), 2);
        QTRY_COMPARE(stores.prefs().getString("programName"), QStringLiteral("Lunch"));

        // The session and the backend come to rest before the count is read, so that a late extra
        // request would still be noticed.
        QVERIFY(test::waitUntilSettled({test::watched(screen.session())}, &backend));
        QCOMPARE(backend.requestCount(), 2);
        QVERIFY(screen.spinning() == false);
    }

    void keyboardSelects() {
        test::TestStores stores;
        storeProfile(stores);
        test::FakeBackend backend;
        script(backend, kProgramsPath, 200, kPrograms);
        script(backend, kEventsPath, 200, kEvents);
        Screen screen(backend);
        QTRY_VERIFY(screen.settled());
        screen.area->activateWindow();
        screen.programs()->setFocus();
        // A fixed start makes the keys predictable: Down moves from row 0 to row 1 and Return
        // selects it, then Up goes back to row 0 and Space selects that.
        screen.programs()->setCurrentIndex(screen.programs()->model()->index(0, 0));
        QTest::keyClick(screen.programs(), Qt::Key_Down);
        QTest::keyClick(screen.programs(), Qt::Key_Return);
        QTRY_COMPARE(screen.marked(screen.programs()), QList<int>{1});
        QTest::keyClick(screen.programs(), Qt::Key_Up);
        QTest::keyClick(screen.programs(), Qt::Key_Space);
        QTRY_COMPARE(screen.marked(screen.programs()), QList<int>{0});
    }

    // The painted check mark is also what a screen reader hears: the selected row's cell is
    // checked, the others are checkable but not checked, and the state follows a new choice.
    void screenReaderHearsTheSelection() {
        test::TestStores stores;
        storeProfile(stores);
        stores.prefs().setAll(
            {{"programId", QStringLiteral("p2")}, {"programName", QStringLiteral("Bakery")}});
        test::FakeBackend backend;
        script(backend, kProgramsPath, 200, kPrograms);
        script(backend, kEventsPath, 200, kEvents);
        Screen screen(backend);
        QTRY_VERIFY(screen.settled());
        QCOMPARE(screen.checkedForScreenReader(screen.programs()), QList<int>{1});
        QCOMPARE(screen.checkedForScreenReader(screen.events()), QList<int>{});

        screen.tap(screen.programs(), 0);
        QTRY_COMPARE(screen.checkedForScreenReader(screen.programs()), QList<int>{0});
        screen.tap(screen.events(), 1);
        QTRY_COMPARE(screen.checkedForScreenReader(screen.events()), QList<int>{1});
        QCOMPARE(screen.checkedForScreenReader(screen.programs()), QList<int>{0});
        // Being checkable does not let a click toggle the mark off: it selects again.
        screen.tap(screen.events(), 1);
        // Row 1 was checked before this tap, so a retrying comparison could pass before the tap
        // had any effect. Waiting for the session to settle first makes the check below judge the
        // outcome.
        QVERIFY(test::waitUntilSettled({test::watched(screen.session())}, &backend));
        QCOMPARE(screen.checkedForScreenReader(screen.events()), QList<int>{1});
    }

    // The route builds the framed screen; leaving it while both lists are in flight is safe
    // (ASan watches), the holders are closed, and their late results are dropped.
    void closedWhileBothInFlight() {
        // With nullopt the harness stores no session of its own; the profile is written after the
        // application root is built but before the route opens.
        test::AppHarness app(std::nullopt);
        storeProfile(app.stores);
        test::FakeBackend& backend = app.backend;
        // The 300 ms delays leave time to see both requests arrive and to leave the screen before
        // either answer is sent.
        script(backend, kProgramsPath, 200, kPrograms, 300);
        script(backend, kEventsPath, 200, kEvents, 300);
        QVERIFY(app.router().replaceWith(QStringLiteral("/settings")));
        QPointer<SettingsPage> page = qobject_cast<SettingsPage*>(app.router().currentScreen());
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("Settings"));
        QCOMPARE(page->currentPage(), QStringLiteral("Settings"));
        // Weak pointers watch the holders without keeping them alive; a shared pointer here would
        // itself prevent the expiry checked at the end.
        std::weak_ptr<BlocBase> programBloc = page->selection().programBloc().weak_from_this();
        std::weak_ptr<BlocBase> eventBloc = page->selection().eventBloc().weak_from_this();
        // Leaving earlier could close the screen before a request was sent, and then nothing would
        // be in flight.
        QTRY_COMPARE(backend.requestCount(), 2);
        QVERIFY(app.router().replaceWith(QStringLiteral("/onboarding")));
        QTRY_VERIFY(page.isNull());
        // Both answers arrive after the screen is gone; the holder goes with its handler.
        QVERIFY(backend.waitForReplies(2));
        QTRY_VERIFY(programBloc.expired() && eventBloc.expired());
    }
};

// QTEST_MAIN runs the private slots in declaration order, feeding each test the rows of its _data
// slot if it has one. The moc file is included because the Q_OBJECT class is defined in this
// source file.
QTEST_MAIN(SettingsPageTest)
#include "test_settings_page.moc"
