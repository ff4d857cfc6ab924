// Program and event lists, client and holder together, against the local HTTP fixture.
// The two lists are twins, so every case runs for both ("programs" and "events").

#include "app/app_scope.h"
#include "features/events/bloc/event_bloc.h"
#include "features/programs/bloc/program_bloc.h"
#include "platform/http/api_exception.h"
#include "support/fake_backend.h"
#include "support/settle.h"
#include "support/stored_session.h"
#include "support/test_env.h"

#include <QtTest>

using namespace tavrin;

namespace {

// Scripts the fixture's answer to a GET of `path`.
void script(test::FakeBackend& backend, const QString& path, int status, QByteArray body,
            int delayMs = 0) {
    // The delay is in milliseconds and is 0 unless a case needs the answer to come late.
    backend.on("GET", path.toUtf8(), {status, std::move(body), delayMs});
}

// What a holder went through, the same for both twins: the kinds of the states it emitted
// (by position in the state variant: 1 loading, 2 loaded, 3 error), the ids and names of the
// loaded list, the error text.
struct Outcome {
    // The order of emission is kept, so a comparison with a list checks the sequence as well as
    // the kinds.
    QList<int> kinds;
    QStringList ids;
    QStringList names;
    // Stays empty unless an error state was emitted.
    QString message;
};

// Runs one fetch from start to end: builds the holder on the scope's shared repository, records
// its states, and folds them into an Outcome. A timeout returns an empty Outcome, which fails the
// caller's comparison of kinds instead of hanging the test.
template <typename BlocT, typename RepositoryT> Outcome fetchOnce(AppScope& scope) {
    auto bloc = BlocT::create(scope.shared<RepositoryT>());
    test::StateRecorder recorder(*bloc);
    // Each holder takes its own event type. The branch not chosen is discarded at compile time, so
    // it need not fit the other holder.
    if constexpr (std::is_same_v<BlocT, ProgramBloc>)
        bloc->add(FetchPrograms{});
    else
        bloc->add(FetchEvents{});
    // Two states make a full run, loading and then a result. The limit is 10 seconds.
    if (!QTest::qWaitFor([&] { return recorder.states.size() >= 2; }, 10000)) return {};
    if (!test::waitUntilSettled({bloc})) return {}; // nothing more may follow
    Outcome out;
    for (const auto& state : recorder.states) {
        out.kinds << int(state.index());
        // The lambda is compiled for every alternative of the state variant, so the members it
        // reads must be guarded by if constexpr. A state with neither list nor message adds only
        // its index.
        std::visit(
            [&out](const auto& s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, ProgramLoaded> || std::is_same_v<S, EventLoaded>) {
                    // A lambda called on the spot picks the member by type. Its return type is a
                    // reference, so the list is not copied; it refers into the state, which
                    // outlives the visit.
                    const auto& list = [&s]() -> const auto& {
                        if constexpr (std::is_same_v<S, ProgramLoaded>)
                            return s.programs;
                        else
                            return s.events;
                    }
                    ();
                    // Copies the texts out, because the recorder and its states are gone once the
                    // function returns.
                    for (const auto& r : list) {
                        out.ids << r->id;
                        out.names << r->name;
                    }
                } else if constexpr (std::is_same_v<S, ProgramError> ||
                                     std::is_same_v<S, EventError>) {
                    out.message = s.message;
                }
            },
            state);
    }
    return out;
}

// Turns the row's text into a choice of template. Any text other than "programs" means events,
// here and in the two helpers below, so a misspelt kind would run the events case.
Outcome fetchOnce(const QString& kind, AppScope& scope) {
    return kind == QLatin1String("programs") ? fetchOnce<ProgramBloc, ProgramRepository>(scope)
                                             : fetchOnce<EventBloc, EventRepository>(scope);
}

// Only the start of the path; the cases append "/organization/" and the number, as in
// "/events/organization/42".
QString pathPrefix(const QString& kind) {
    return kind == QLatin1String("programs") ? QStringLiteral("/loyalty-program")
                                             : QStringLiteral("/events");
}

// The texts are compared exactly, and they differ in case: "programs" is small, "Events" has a
// capital.
QString loadFailedText(const QString& kind) {
    return kind == QLatin1String("programs") ? QStringLiteral("Failed to load programs")
                                             : QStringLiteral("Failed to load Events");
}

// The stores parameter is not used in the body, as test::storeProfile takes the profile alone. The
// cases call this after building their TestStores and before the fetch that reads the profile.
void storeProfile(test::TestStores&, qint64 organizationId) {
    test::StoredProfile ann;
    ann.name = QStringLiteral("Ann");
    ann.userId = QStringLiteral("u-1");
    ann.organizationId = organizationId;
    test::storeProfile(ann);
}

// The text form of the ApiException a client call ends with; empty when it succeeds.
template <typename T> QString failureText(QCoro::Task<T> call) {
    // The task is handed over as a parameter and not captured, so it is moved into the coroutine's
    // own frame and lives as long as the coroutine does.
    return test::awaitTask([](QCoro::Task<T> task) -> QCoro::Task<QString> {
        try {
            // The list itself is dropped; only the way the call ends matters. Exceptions of other
            // types are not caught here, so they are not mistaken for a client failure.
            co_await std::move(task);
        } catch (const ApiException& e) {
            co_return e.toString();
        }
        co_return QString();
    }(std::move(call)));
}

// These must match the order of the alternatives in both state variants, because the kinds are
// taken from index(). Reordering either variant breaks the comparisons.
constexpr int kLoading = 1, kLoaded = 2, kError = 3;

} // namespace

class CatalogueListsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void loadsTheListInAnswerOrder_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("organizationId");
        QTest::newRow("programs, organization 42") << "programs" << qint64(42);
        QTest::newRow("events, organization 42") << "events" << qint64(42);
        // Organization 0 is asked for like any other number, with a path ending in
        // "/organization/0"; it does not count as a missing organization.
        QTest::newRow("programs, organization 0") << "programs" << qint64(0);
        QTest::newRow("events, organization 0") << "events" << qint64(0);
    }
    void loadsTheListInAnswerOrder() {
        QFETCH(QString, kind);
        QFETCH(qint64, organizationId);
        test::TestStores stores;
        storeProfile(stores, organizationId);
        QVERIFY(test::awaitTask(
            stores.credentials().write(QStringLiteral("userToken"), QStringLiteral("tok-1"))));
        test::FakeBackend backend;
        // The stored origin equals the address given to the scope. This is the only case that sets
        // it, and also the only one that stores a token and checks the Authorization header.
        stores.prefs().setString(PrefKeys::backendOrigin, backend.baseUrl());
        const QString path = pathPrefix(kind) + "/organization/" + QString::number(organizationId);
        // The answer lists "b" before "a", so sorting by id would be noticed. It also has an
        // unknown key, keys in a different order and letters outside ASCII, none of which may
        // disturb the result.
        script(backend, path, 200,
               R"([{"id":"b","name":"Bakery","extra":1},{"name":"Árvíztűrő ✓","id":"a"}])");
        AppScope scope(backend.baseUrl());

        const Outcome out = fetchOnce(kind, scope);
        QCOMPARE(out.kinds, (QList<int>{kLoading, kLoaded}));
        QCOMPARE(out.ids, (QStringList{"b", "a"}));
        QCOMPARE(out.names, (QStringList{"Bakery", QStringLiteral("Árvíztűrő ✓")}));

        // One fetch makes one request, with no retry or second page. The check also guards the
        // call to first() below.
        QCOMPARE(backend.requestCount(), 1);
        const auto& request = backend.requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, path.toUtf8());
        QCOMPARE(request.header("Accept"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));
        // The request states a content type although its body is empty.
        QVERIFY(request.body.isEmpty());
    }

    void emptyArrayIsAnEmptyList_data() { kinds(); }
    void emptyArrayIsAnEmptyList() {
        QFETCH(QString, kind);
        test::TestStores stores;
        storeProfile(stores, 7);
        test::FakeBackend backend;
        script(backend, pathPrefix(kind) + "/organization/7", 200, "[]");
        AppScope scope(backend.baseUrl());
        const Outcome out = fetchOnce(kind, scope);
        // An empty array counts as loaded. The ids are empty after an error too, so only the kinds
        // tell the two apart.
        QCOMPARE(out.kinds, (QList<int>{kLoading, kLoaded}));
        QVERIFY(out.ids.isEmpty());
    }

    // Every fault ends in the holder's one text, whatever the answer said; no partial list.
    void faultsEndInTheLoadFailedText_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // A list that would load with status 200. The rows that reuse it with another status can
        // therefore fail only because of that status.
        const QByteArray good = R"([{"id":"1","name":"One"}])";
        for (const char* kind : {"programs", "events"}) {
            // Puts the kind in front of the row name, as in "events: status 500", so rows of the
            // twins stay distinct in the test output.
            const auto row = [kind](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", kind, name);
            };
            row("object, not an array") << kind << 200 << QByteArray(R"({"id":"1","name":"One"})");
            // The first element is valid and the second is not: one bad element rejects the whole
            // list.
            row("numeric id") << kind << 200
                              << QByteArray(R"([{"id":"1","name":"One"},{"id":2,"name":"Two"}])");
            row("element without name")
                << kind << 200 << QByteArray(R"([{"id":"1","name":"One"},{"id":"2"}])");
            row("null name") << kind << 200 << QByteArray(R"([{"id":"1","name":null}])");
            row("element not an object") << kind << 200 << QByteArray(R"([["1","One"]])");
            row("not JSON") << kind << 200 << QByteArray("<html>oops</html>");
            row("empty body") << kind << 200 << QByteArray();
            // Success means exactly 200 here; another status of the 2xx range is a failure even
            // with a good body.
            row("status 201 with a good list") << kind << 201 << good;
            row("status 401 with a good list") << kind << 401 << good;
            row("status 500") << kind << 500 << QByteArray(R"({"message":"boom"})");
            row("status 400 with a good list") << kind << 400 << good;
            // An ignored key still counts for the one depth limit of every parsed text.
            row("ignored key nested 65 deep") << kind << 200
                                              << (R"([{"id":"1","name":"One","x":)" +
                                                  QByteArray(63, '[') + QByteArray(63, ']') + "}]");
        }
    }
    // In the row with deep nesting, the 63 brackets under "x" plus the object and the outer array
    // make 65 levels, one more than the limit allows.
    void faultsEndInTheLoadFailedText() {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        test::TestStores stores;
        storeProfile(stores, 42);
        test::FakeBackend backend;
        script(backend, pathPrefix(kind) + "/organization/42", status, body);
        AppScope scope(backend.baseUrl());
        const Outcome out = fetchOnce(kind, scope);
        QCOMPARE(out.kinds, (QList<int>{kLoading, kError}));
        QCOMPARE(out.message, loadFailedText(kind));
        QVERIFY(out.ids.isEmpty());
    }

    void refusedConnection_data() { kinds(); }
    void refusedConnection() {
        QFETCH(QString, kind);
        test::TestStores stores;
        storeProfile(stores, 42);
        // Declared outside the block because the address is needed after the fixture that supplied
        // it is gone.
        QString closedUrl;
        {
            test::FakeBackend gone; // bound, then closed: nothing listens on its port any more
            closedUrl = gone.baseUrl();
        }
        AppScope scope(closedUrl);
        const Outcome out = fetchOnce(kind, scope);
        QCOMPARE(out.kinds, (QList<int>{kLoading, kError}));
        QCOMPARE(out.message, loadFailedText(kind));
    }

    // Without a complete stored profile nothing is requested.
    void noProfileNoRequest_data() {
        QTest::addColumn<QString>("kind");
        // True fills in part of the session, false leaves the store empty.
        QTest::addColumn<bool>("onlySelection");
        for (const char* kind : {"programs", "events"}) {
            QTest::addRow("%s: empty store", kind) << kind << false;
            QTest::addRow("%s: selection but no user id", kind) << kind << true;
        }
    }
    void noProfileNoRequest() {
        QFETCH(QString, kind);
        QFETCH(bool, onlySelection);
        test::TestStores stores;
        // Name, mail, organization 42 and a program are stored, but no user id. Knowing the
        // organization must not be enough to send the request.
        if (onlySelection)
            stores.prefs().setAll({{"userName", QStringLiteral("Ann")},
                                   {"userEmail", QStringLiteral("ann@example.com")},
                                   {"organizationId", qint64(42)},
                                   {"programId", QStringLiteral("p")},
                                   {"programName", QStringLiteral("P")}});
        test::FakeBackend backend;
        AppScope scope(backend.baseUrl());
        const Outcome out = fetchOnce(kind, scope);
        QCOMPARE(out.kinds, (QList<int>{kLoading, kError}));
        // A different text from the load failure, so a missing profile can be told from a fetch
        // that went wrong.
        QCOMPARE(out.message, QStringLiteral("Error, please restart app."));
        // The fixture is running and its address is the one in use, so a request sent by mistake
        // would be counted.
        QCOMPARE(backend.requestCount(), 0);
    }

    // A preference store that cannot be opened breaks the stored-session read: a load
    // failure, no request.
    void unreadableStoredSession_data() { kinds(); }
    void unreadableStoredSession() {
        QFETCH(QString, kind);
        test::TestStores stores;
        // Takes away the registered preferences before the fetch, so the session read has no store
        // to use.
        Preferences::registerInstance(nullptr);
        test::FakeBackend backend;
        AppScope scope(backend.baseUrl());
        const Outcome out = fetchOnce(kind, scope);
        QCOMPARE(out.kinds, (QList<int>{kLoading, kError}));
        // Contrast with an empty store, which ends in the restart text: here the read itself fails
        // and is reported like any failed load.
        QCOMPARE(out.message, loadFailedText(kind));
        QCOMPARE(backend.requestCount(), 0);
    }

    // The clients' own failure texts never reach the screen, but they are what the holder sees.
    void clientFailureTexts() {
        test::TestStores stores;
        test::FakeBackend backend;
        // The body is a valid empty list, so the status alone causes the failure.
        script(backend, "/loyalty-program/organization/5", 500, "[]");
        script(backend, "/events/organization/5", 404, "[]");
        // The repositories are called directly, without a holder that would replace their text.
        // They take the organization as an argument, so no profile has to be stored.
        ProgramRepository programs(backend.baseUrl());
        EventRepository events(backend.baseUrl());
        QCOMPARE(failureText(programs.getPrograms(QStringLiteral("5"))),
                 QStringLiteral("Exception: Failed to fetch programs"));
        QCOMPARE(failureText(events.getEvents(QStringLiteral("5"))),
                 QStringLiteral("Exception: Failed to fetch events"));
    }

    // A 400 is an answer like any other status, not a transport failure: the client's own text.
    void clientFailureTextOnABadRequest_data() {
        QTest::addColumn<int>("status");
        // Both statuses must give the same text, which shows that 400 gets no treatment of its
        // own.
        QTest::newRow("400") << 400;
        QTest::newRow("418") << 418;
    }
    void clientFailureTextOnABadRequest() {
        QFETCH(int, status);
        test::TestStores stores;
        test::FakeBackend backend;
        // The "bad" in the answer must not turn up in the exception text.
        script(backend, "/loyalty-program/organization/5", status, R"({"message":"bad"})");
        script(backend, "/events/organization/5", status, R"({"message":"bad"})");
        ProgramRepository programs(backend.baseUrl());
        EventRepository events(backend.baseUrl());
        QCOMPARE(failureText(programs.getPrograms(QStringLiteral("5"))),
                 QStringLiteral("Exception: Failed to fetch programs"));
        QCOMPARE(failureText(events.getEvents(QStringLiteral("5"))),
                 QStringLiteral("Exception: Failed to fetch events"));
    }

    // A holder closed while its request is in flight: the handler ends later, nothing is
    // emitted after the close, nothing freed is touched (ASan watches).
    void closedWhileInFlight_data() { kinds(); }
    void closedWhileInFlight() {
        QFETCH(QString, kind);
        test::TestStores stores;
        storeProfile(stores, 42);
        test::FakeBackend backend;
        // The last argument holds the answer back for 200 ms, which leaves time to close the
        // holder while the request is pending.
        script(backend, pathPrefix(kind) + "/organization/42", 200, R"([{"id":"1","name":"One"}])",
               200);
        // Lives outside the block because the listeners write to it by reference and the holder
        // can outlast the block.
        std::vector<int> kindsSeen;
        // Watches the holder without owning it. A shared pointer here would keep it alive, and the
        // wait for its release would never end.
        std::weak_ptr<BlocBase> running;
        {
            AppScope scope(backend.baseUrl());
            if (kind == QLatin1String("programs")) {
                auto bloc = ProgramBloc::create(scope.shared<ProgramRepository>());
                bloc->listen(bloc.get(),
                             [&](const ProgramState& s) { kindsSeen.push_back(int(s.index())); });
                bloc->add(FetchPrograms{});
                // Closing is allowed only once the request has reached the fixture. Closed
                // earlier, the holder might never have sent it, and the case would test nothing in
                // flight.
                QTRY_COMPARE(backend.requestCount(), 1);
                bloc->close();
                running = bloc;
            } else {
                // The same steps for the twin, written out because the holder, event and state
                // types all differ.
                auto bloc = EventBloc::create(scope.shared<EventRepository>());
                bloc->listen(bloc.get(),
                             [&](const EventState& s) { kindsSeen.push_back(int(s.index())); });
                bloc->add(FetchEvents{});
                QTRY_COMPARE(backend.requestCount(), 1);
                bloc->close();
                running = bloc;
            }
        } // holder and scope dropped here; the handler still owns what it uses
        // The running handler owns the holder: once it is freed, the answer has been handled.
        QVERIFY(backend.waitForReplies(1));
        QTRY_VERIFY(running.expired());
        // Loading came before the close. A 2 or 3 after it would mean that the late answer was
        // still emitted.
        QCOMPARE(kindsSeen, (std::vector<int>{kLoading}));
    }

  private:
    // Shared rows for cases that vary only by kind. It is private and no slot, so Qt Test does not
    // run it as a case; it has to be called from a _data function, while that case's table is
    // being filled.
    void kinds() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("programs") << "programs";
        QTest::newRow("events") << "events";
    }
};

// Runs on a QCoreApplication, which gives the event loop that the waits need without requiring a
// display.
QTEST_GUILESS_MAIN(CatalogueListsTest)
#include "test_catalogue_lists.moc"
