// Soak: a long day at the counter in one process. The terminal (the real application root,
// offscreen) and the reference backend (in-process, over loopback HTTP) run side by side;
// the card screen loads a stamp per card number typed and Enter, the ticket code screen
// checks a code per code typed and Enter, and every result dialog is opened by the screen
// and closed by a click on the barrier beside it, as a person closes it. The two screens
// take turns in rounds, so the screens themselves are built and torn down all day too.
//
// Reported: resident memory after the warm-up and at the end (growth <= 5 MB), the points
// and entries the backend stored against what the terminal counted and what the backend's
// rules say it must hold (nothing lost, nothing doubled), and requests per second. Each
// figure also as a line `SUMMARY<TAB>figure<TAB>value<TAB>target<TAB>met`.
//
//   build/release/bench/bench_soak [--count N]     (N card loads and N ticket checks)

#include "../card_rule.h"
#include "devbackend/devbackend_fixture.h"

#include "app/router.h"
#include "app/tavrin_app.h"
#include "constants/routes.h"
#include "features/auth/bloc/login_bloc/login_bloc.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "features/auth/repositories/auth_repository.h"
#include "features/events/repositories/event_repository.h"
#include "features/programs/repositories/program_repository.h"
#include "platform/overlay/overlay_host.h"
#include "screens/capture/card_capture_page.h"
#include "screens/entry_capture/entry_code_capture_page.h"
#include "store.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "widgets/capture/error_dialog.h"
#include "widgets/capture/goal_progress_modal.h"
#include "widgets/capture/goal_reached_modal.h"
#include "widgets/capture/ticket_validation_modal.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

using namespace tavrin;

namespace {

constexpr char kProgram[] = "prog-coffee";
constexpr char kEvent[] = "evt-jazz";
constexpr char kUnknownCard[] = "4000999999999999";
// Every this many loads, a card the backend does not know: the error dialog is part of the day.
constexpr int kUnknownCardEvery = 100;
constexpr double kGrowthTargetMb = 5.0;

// AddressSanitizer holds freed memory in its quarantine, so resident memory grows in a
// sanitised build whatever the program does: the growth is shown there but not judged.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

double residentMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1
               ? double(fields[1].toLongLong()) * double(::sysconf(_SC_PAGESIZE)) / 1e6
               : 0;
}

// Turns the event loop until `done` holds; false after `timeoutMs`. Unlike QTest::qWaitFor it
// never sleeps between turns (which would cap the run at one round trip per 10 ms), and,
// like it, it deletes what was left to deleteLater, as the application's own loop would.
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 30000) {
    const QDeadlineTimer deadline(timeoutMs);
    QTimer wake; // a blocking turn always ends within 50 ms
    wake.start(50);
    for (;;) {
        // Before blocking: a closed dialog waits for its deletion, and a turn that blocks
        // would not deliver it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done()) return true;
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

struct Card {
    QString number;
    devbackend::Store::CustomerBalance before;
    qint64 goal = 10;
    qint64 sent = 0;
    qint64 progressDialogs = 0;
    qint64 goalDialogs = 0;
};

// 16 characters, as the ticket screen expects a code to be.
QString ticketCode(int index) {
    return QStringLiteral("SOAK%1").arg(index, 12, 10, QLatin1Char('0'));
}

// Soak tickets of one entry each, written beside the seeded ones before the day starts.
bool addTickets(const QString& dbPath, int count) {
    bool ok = false;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("soak-setup"));
        db.setDatabaseName(dbPath);
        if (db.open() && db.transaction()) {
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral(
                "INSERT INTO tickets (code, event_id, holder, entries_allowed, entries_used,"
                " expires_at) VALUES (?, ?, 'Soak guest', 1, 0, NULL)"));
            ok = true;
            for (int i = 0; ok && i < count; ++i) {
                insert.addBindValue(ticketCode(i));
                insert.addBindValue(QString::fromLatin1(kEvent));
                ok = insert.exec();
            }
            ok = ok && db.commit();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("soak-setup"));
    return ok;
}

// What the backend holds for the soak tickets: entries used, entry records.
std::pair<qint64, qint64> storedEntries(const QString& dbPath) {
    std::pair<qint64, qint64> out{-1, -1};
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("soak-check"));
        db.setDatabaseName(dbPath);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COALESCE(SUM(entries_used), 0) FROM tickets WHERE "
                                      "code LIKE 'SOAK%'")) &&
                q.next())
                out.first = q.value(0).toLongLong();
            if (q.exec(QStringLiteral(
                    "SELECT COUNT(*) FROM ticket_entries WHERE code LIKE 'SOAK%'")) &&
                q.next())
                out.second = q.value(0).toLongLong();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("soak-check"));
    return out;
}

class Day {
  public:
    Day(devbackend_test::Backend& backend, TavrinApp& app) : backend_(backend), app_(app) {}

    QString failure;

    // Signs the staff member in as the login screen does and chooses the program and event
    // as the settings screen does.
    bool open() {
        auto login = LoginBloc::create(app_.scope().shared<AuthRepository>());
        test::StateRecorder signedIn(*login);
        login->add(SubmitLoginEvent{QStringLiteral("staff@example.com"),
                                    QString::fromLatin1(devbackend_test::kPassword)});
        if (!spinUntil([&] { return signedIn.states.size() == 2; }) ||
            !std::holds_alternative<SubmissionSuccess>(signedIn.states.back().formStatus))
            return fail("sign-in");
        login->close();
        session().add(FetchUserProfileSession{});
        if (!spinUntil([this] { return session().profile() != nullptr; })) return fail("profile");
        const QString organization = QString::number(session().profile()->organizationId);
        const auto programs =
            test::awaitTask(app_.scope().get<ProgramRepository>().getPrograms(organization));
        const auto events =
            test::awaitTask(app_.scope().get<EventRepository>().getEvents(organization));
        const auto program = std::find_if(programs.begin(), programs.end(), [](const auto& p) {
            return p->id == QLatin1String(kProgram);
        });
        const auto event = std::find_if(events.begin(), events.end(), [](const auto& e) {
            return e->id == QLatin1String(kEvent);
        });
        if (program == programs.end() || event == events.end()) return fail("catalogue");
        session().add(SetSelectedProgramEvent{*program});
        session().add(SetSelectedEventEvent{*event});
        if (!spinUntil([this] {
                const auto* g = global();
                return g && g->program && g->event;
            }))
            return fail("selection");

        for (const char* number : {"4000123412340001", "4000123412340002", "4000123412340003"}) {
            Card card;
            card.number = QString::fromLatin1(number);
            const auto stored = backend_.backend().store().balanceByCard(
                QString::fromLatin1(kProgram), card.number);
            if (!stored) return fail("seeded card");
            card.before = *stored;
            cards_.push_back(card);
        }
        stampsBefore_ = global()->stampCounter.value_or(0);
        ticketsBefore_ = global()->ticketCounter.value_or(0);
        return true;
    }

    // Loads [from, to) on the card screen.
    bool loadCards(int from, int to) {
        auto* screen = show<CardCapturePage>(Routes::cardCapture);
        auto* field =
            screen ? screen->findChild<QLineEdit*>(QStringLiteral("cardNumberField")) : nullptr;
        if (!field) return fail("card screen");
        for (int i = from; i < to; ++i) {
            const bool unknown = i % kUnknownCardEvery == kUnknownCardEvery - 1;
            Card* card = unknown ? nullptr : &cards_[size_t(i) % cards_.size()];
            if (card) ++card->sent;
            QWidget* dialog =
                submit(field, card ? card->number : QString::fromLatin1(kUnknownCard));
            if (!dialog) return fail("no dialog after a card load");
            if (!card) {
                if (!qobject_cast<ErrorDialog*>(dialog)) ++unexpectedDialogs_;
                ++errorDialogs_;
            } else if (qobject_cast<GoalReachedModal*>(dialog)) {
                ++card->goalDialogs;
            } else if (qobject_cast<GoalProgressModal*>(dialog)) {
                ++card->progressDialogs;
            } else {
                ++unexpectedDialogs_;
            }
            if (!closeDialog()) return fail("card dialog did not close");
        }
        return true;
    }

    // Checks [from, to) on the ticket code screen: check 2k admits soak ticket k, check
    // 2k + 1 shows the same ticket again, used up by then.
    bool checkTickets(int from, int to) {
        auto* screen = show<EntryCodeCapturePage>(Routes::codeCapture);
        auto* field =
            screen ? screen->findChild<QLineEdit*>(QStringLiteral("eventCodeField")) : nullptr;
        if (!field) return fail("ticket screen");
        for (int i = from; i < to; ++i) {
            auto* verdict = qobject_cast<TicketValidationModal*>(submit(field, ticketCode(i / 2)));
            if (!verdict) return fail("no verdict after a ticket check");
            const bool admitted = verdict->isValid();
            if (admitted != (i % 2 == 0)) ++unexpectedDialogs_;
            admitted ? ++validVerdicts_ : ++refusedVerdicts_;
            if (!closeDialog()) return fail("verdict did not close");
        }
        return true;
    }

    // Compares what the backend stored with what the terminal counted and with what the
    // backend's rules say; prints the table and the two SUMMARY lines. Whether both agree.
    bool settle(const QString& dbPath, int loads, int checks) {
        qint64 successes = 0;
        for (const Card& c : cards_)
            successes += c.progressDialogs + c.goalDialogs;
        const int admitted = (checks + 1) / 2;
        // The session's counters advance in their own handlers, after the dialogs.
        spinUntil(
            [&] {
                const auto* g = global();
                return g && g->stampCounter.value_or(0) - stampsBefore_ == successes &&
                       g->ticketCounter.value_or(0) - ticketsBefore_ == validVerdicts_;
            },
            5000);
        const qint64 stamps = global()->stampCounter.value_or(0) - stampsBefore_;
        const qint64 tickets = global()->ticketCounter.value_or(0) - ticketsBefore_;

        bool pointsAgree = unexpectedDialogs_ == 0;
        qint64 storedPoints = 0;
        std::printf("\n  %-17s %6s %8s %8s %10s %10s\n", "card", "loads", "stored+", "dialogs",
                    "balance", "goals+");
        for (const Card& c : cards_) {
            const auto after =
                backend_.backend().store().balanceByCard(QString::fromLatin1(kProgram), c.number);
            const CardExpectation e = expectedAfter(c.before.balance, c.goal, c.sent);
            const qint64 added = after ? after->lifetimePoints - c.before.lifetimePoints : -1;
            const qint64 goals = after ? after->goalsReached - c.before.goalsReached : -1;
            const bool ok =
                after && added == c.sent && c.progressDialogs + c.goalDialogs == c.sent &&
                after->balance == e.balance && goals == e.goals && c.goalDialogs == e.goals;
            pointsAgree = pointsAgree && ok;
            storedPoints += std::max<qint64>(added, 0);
            std::printf("  %-17s %6lld %8lld %8lld %4lld/%-5lld %4lld/%-5lld %s\n",
                        qPrintable(c.number), c.sent, added, c.progressDialogs + c.goalDialogs,
                        after ? after->balance : -1, e.balance, goals, e.goals,
                        ok ? "ok" : "MISMATCH");
        }
        const qint64 unknown = loads / kUnknownCardEvery;
        pointsAgree = pointsAgree && stamps == successes && storedPoints == successes &&
                      errorDialogs_ == unknown && successes + unknown == loads;
        std::printf("  loads %d: stored +%lld points, terminal +%lld stamps, %lld error "
                    "dialogs for %lld unknown cards\n",
                    loads, storedPoints, stamps, errorDialogs_, unknown);

        const auto [entriesUsed, entryRecords] = storedEntries(dbPath);
        const bool ticketsAgree = unexpectedDialogs_ == 0 && entriesUsed == admitted &&
                                  entryRecords == admitted && tickets == admitted &&
                                  validVerdicts_ == admitted &&
                                  refusedVerdicts_ == checks - admitted;
        std::printf("  checks %d: backend %lld entries used (%lld records), terminal +%lld "
                    "tickets, %lld valid / %lld refused verdicts, expected %d admitted\n",
                    checks, entriesUsed, entryRecords, tickets, validVerdicts_, refusedVerdicts_,
                    admitted);
        if (unexpectedDialogs_) std::printf("  unexpected dialogs: %lld\n", unexpectedDialogs_);

        std::printf("SUMMARY\tloyalty points stored vs terminal counter (%d loads)\t"
                    "+%lld stored, +%lld counted, %lld expected\tequal, as the backend's rule "
                    "says\t%s\n",
                    loads, storedPoints, stamps, successes, pointsAgree ? "met" : "not met");
        std::printf("SUMMARY\tticket entries stored vs terminal counter (%d checks)\t"
                    "%lld stored, +%lld counted, %d expected\tequal\t%s\n",
                    checks, entriesUsed, tickets, admitted, ticketsAgree ? "met" : "not met");
        return pointsAgree && ticketsAgree;
    }

  private:
    SessionBloc& session() { return app_.scope().get<SessionBloc>(); }
    const SessionGlobalState* global() {
        const auto& state = session().state();
        return std::get_if<SessionGlobalState>(&state);
    }

    bool fail(const char* step) {
        if (failure.isEmpty()) failure = QString::fromLatin1(step);
        return false;
    }

    template <typename Screen> Screen* show(const QString& route) {
        if (!app_.router().replaceWith(route)) return nullptr;
        Screen* screen = nullptr;
        spinUntil([&] {
            QWidget* current = app_.router().currentScreen();
            screen = current ? qobject_cast<Screen*>(current) : nullptr;
            if (!screen && current) screen = current->findChild<Screen*>();
            return screen && screen->isVisible();
        });
        return screen;
    }

    // Types `text` over whatever the field holds and presses Enter, as a scanner does; the
    // content of the dialog the screen opened for the answer, nullptr when none came.
    QWidget* submit(QLineEdit* field, const QString& text) {
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        OverlayHost& overlays = app_.overlays();
        if (!spinUntil([&] { return overlays.count() > 0; })) return nullptr;
        QWidget* dialog = overlays.top()->content();
        grabFirstOfKind(dialog);
        return dialog;
    }

    // With TAVRIN_SOAK_GRAB=<folder>, the window with the first dialog of each kind is saved
    // there, to see that the run shows what a person at the counter sees.
    void grabFirstOfKind(QWidget* dialog) {
        static const QString folder = qEnvironmentVariable("TAVRIN_SOAK_GRAB");
        if (folder.isEmpty()) return;
        QString kind = QString::fromLatin1(dialog->metaObject()->className()).section(u':', -1);
        if (auto* verdict = qobject_cast<TicketValidationModal*>(dialog))
            kind += verdict->isValid() ? QStringLiteral("-valid") : QStringLiteral("-invalid");
        if (grabbed_.contains(kind)) return;
        grabbed_.insert(kind);
        app_.window().grab().save(QDir(folder).filePath(QStringLiteral("soak-%1.png").arg(kind)));
    }

    // A click on the dim barrier beside the dialog; true once the layer is gone.
    bool closeDialog() {
        OverlayHost& overlays = app_.overlays();
        Overlay* top = overlays.top();
        QTest::mouseClick(top, Qt::LeftButton, {}, QPoint(5, top->height() - 5));
        return spinUntil([&] { return overlays.count() == 0; });
    }

    devbackend_test::Backend& backend_;
    TavrinApp& app_;
    std::vector<Card> cards_;
    qint64 stampsBefore_ = 0;
    qint64 ticketsBefore_ = 0;
    qint64 errorDialogs_ = 0;
    qint64 validVerdicts_ = 0;
    qint64 refusedVerdicts_ = 0;
    qint64 unexpectedDialogs_ = 0;
    QSet<QString> grabbed_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Soak: card loads and ticket checks"));
    parser.addHelpOption();
    const QCommandLineOption countOption(
        QStringLiteral("count"), QStringLiteral("Card loads, and ticket checks (default 10000)."),
        QStringLiteral("N"), QStringLiteral("10000"));
    parser.addOption(countOption);
    parser.process(application);
    bool countOk = false;
    const int count = parser.value(countOption).toInt(&countOk);
    if (!countOk || count < 10) {
        std::fprintf(stderr, "bench_soak: --count wants a number of at least 10\n");
        return 2;
    }
    // The backend's request lines would be most of the run's output.
    QLoggingCategory::setFilterRules(QStringLiteral("tavrin.devbackend.requests.info=false"));

    // Rounds of loads then checks; the first two rounds are the warm-up.
    const int round = std::clamp(count / 10, 1, 500);
    const int warmUp = std::min(count, 2 * round);

    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("soak.sqlite"));
    devbackend_test::Backend backend(dbPath);
    if (!backend.started()) {
        std::fprintf(stderr, "bench_soak: backend did not start: %s\n",
                     qPrintable(backend.error()));
        return 1;
    }
    if (!addTickets(dbPath, (count + 1) / 2)) {
        std::fprintf(stderr, "bench_soak: the soak tickets could not be written\n");
        return 1;
    }
    test::TestStores stores;
    TavrinApp app(backend.baseUrl());
    app.window().resize(1000, 760);
    app.window().show();
    Day day(backend, app);
    if (!day.open()) {
        std::fprintf(stderr, "bench_soak: %s failed\n", qPrintable(day.failure));
        return 1;
    }

    std::printf("soak: %d card loads and %d ticket checks in rounds of %d, warm-up %d + %d\n",
                count, count, round, warmUp, warmUp);
    std::printf("  %7s %9s %8s\n", "done", "RSS MB", "req/s");
    QElapsedTimer wall;
    wall.start();
    QElapsedTimer lap;
    lap.start();
    double afterWarmUp = 0;
    double peak = 0;
    for (int from = 0; from < count; from += round) {
        const int to = std::min(count, from + round);
        if (!day.loadCards(from, to) || !day.checkTickets(from, to)) {
            std::fprintf(stderr, "bench_soak: %s (at %d)\n", qPrintable(day.failure), from);
            return 1;
        }
        const double rss = residentMb();
        peak = std::max(peak, rss);
        if (to == warmUp) afterWarmUp = rss;
        std::printf("  %7d %9.1f %8.0f\n", to, rss,
                    2.0 * (to - from) * 1e3 / double(lap.restart()));
        std::fflush(stdout);
    }
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const double atEnd = residentMb();
    const double perSecond = 2.0 * count / seconds;

    const bool agree = day.settle(dbPath, count, count);
    const double growth = atEnd - afterWarmUp;
    const bool growthMet = kSanitized || growth <= kGrowthTargetMb;
    std::printf("  %d requests in %.1f s: %.0f per second (each: type, Enter, answer, dialog "
                "opened and closed)\n",
                2 * count, seconds, perSecond);
    std::printf("  resident memory: %.1f MB after the warm-up, %.1f MB at the end (peak %.1f): "
                "%+.1f MB\n",
                afterWarmUp, atEnd, peak, growth);
    std::printf("SUMMARY\tresident memory growth after warm-up (%d+%d to %d+%d)\t%+.1f MB (%.1f "
                "-> %.1f MB)\t<= +%.0f MB\t%s\n",
                warmUp, warmUp, count, count, growth, afterWarmUp, atEnd, kGrowthTargetMb,
                kSanitized ? "not judged under AddressSanitizer" : (growthMet ? "met" : "not met"));
    std::printf("SUMMARY\tsoak requests per second (load or check, dialog opened and closed)\t"
                "%.0f\t-\t-\n",
                perSecond);
    return agree && growthMet ? 0 : 1;
}
