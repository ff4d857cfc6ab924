// The settings screen with 10,000 programs and 10,000 events from the local fixture.
//
// Prints, for the terminal window at 1280x800 (offscreen):
// - answer to first frame: from the moment the last of the two lists has arrived (answer
//   received and read) to the end of the first frame that shows both lists, median of runs;
// - open to first frame: from opening "/settings" (both requests sent) to that frame;
// - reading one 10,000-element answer (the share of the answer's handling before the state);
// - scrolling the whole program list page by page, each page painted;
// - memory: resident size before the first opening and the peak after it (the growth is what
//   the 20,000 items and the screen cost).
// Targets: first frame within 100 ms of the answer; growth under 20 MB.

#include "app/router.h"
#include "app/tavrin_app.h"
#include "features/catalogue/catalogue_repository.h"
#include "screens/settings/program_event_selection.h"
#include "screens/settings/settings_page.h"
#include "support/fake_backend.h"
#include "support/test_env.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavrin;

namespace {

// Scripts the fixture's answer to a GET of `path`.
void script(test::FakeBackend& backend, const QString& path, int status, QByteArray body,
            int delayMs = 0) {
    backend.on("GET", path.toUtf8(), {status, std::move(body), delayMs});
}

constexpr int kItems = 10000;
constexpr int kRuns = 5;

qint64 procStatusKb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    return -1;
}

QByteArray listBody(const char* idPrefix, const char* namePrefix) {
    QByteArray body = "[";
    for (int i = 0; i < kItems; ++i) {
        if (i) body += ',';
        body += QStringLiteral(
                    R"({"id":"%1-%2","name":"%3 number %2","createdAt":"2024-05-01T10:00:00Z"})")
                    .arg(QLatin1String(idPrefix))
                    .arg(i)
                    .arg(QLatin1String(namePrefix))
                    .toUtf8();
    }
    return body + "]";
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Ends at the end of the first frame painted after `armed` is set: the filter sees the list's
// paint start; the zero timer fires once the whole frame has been painted and flushed.
class FrameWatch : public QObject {
  public:
    bool armed = false;
    bool done = false;
    qint64 doneAtNs = 0;
    QElapsedTimer* clock = nullptr;

    bool eventFilter(QObject*, QEvent* event) override {
        if (armed && !done && event->type() == QEvent::Paint) {
            armed = false;
            QTimer::singleShot(0, this, [this] {
                doneAtNs = clock->nsecsElapsed();
                done = true;
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TavrinApp::applyTheme();
    test::TestStores stores;
    stores.prefs().setAll({{"userName", QStringLiteral("Bench")},
                           {"userId", QStringLiteral("u-1")},
                           {"userEmail", QStringLiteral("bench@example.com")},
                           {"organizationId", qint64(42)},
                           {"programId", QStringLiteral("p-5000")},
                           {"programName", QStringLiteral("p number 5000")}});

    const QByteArray programs = listBody("p", "Loyalty program");
    const QByteArray events = listBody("e", "Event");
    test::FakeBackend backend;
    script(backend, "/loyalty-program/organization/42", 200, programs);
    script(backend, "/events/organization/42", 200, events);

    QElapsedTimer parseClock;
    parseClock.start();
    const auto parsed = parseCatalogueEntries(programs);
    const double parseMs = parseClock.nsecsElapsed() / 1e6;
    if (parsed.size() != std::size_t(kItems)) return 1;

    TavrinApp root(backend.baseUrl());
    root.window().show();
    root.scope().get<SessionBloc>().add(FetchUserProfileSession{});
    QTest::qWait(300);
    const qint64 baselineKb = procStatusKb("VmRSS:");
    qint64 peakAfterFirstKb = 0;

    std::vector<double> answerToFrame, openToFrame, scrollMs;
    QElapsedTimer clock;
    clock.start();
    for (int run = 0; run < kRuns; ++run) {
        FrameWatch watch;
        watch.clock = &clock;
        qint64 answeredAtNs = 0;
        const qint64 openedAtNs = clock.nsecsElapsed();
        root.router().replaceWith(QStringLiteral("/settings"));
        auto* page = qobject_cast<SettingsPage*>(root.router().currentScreen());
        ProgramEventSelection& area = page->selection();
        auto* programList = area.findChild<QListView*>(QStringLiteral("programList"));
        auto* eventList = area.findChild<QListView*>(QStringLiteral("eventList"));
        eventList->viewport()->installEventFilter(&watch);
        auto settled = [&] {
            return std::holds_alternative<ProgramLoaded>(area.programBloc().state()) &&
                   std::holds_alternative<EventLoaded>(area.eventBloc().state());
        };
        auto onState = [&] {
            if (settled() && !answeredAtNs) {
                answeredAtNs = clock.nsecsElapsed();
                watch.armed = true;
            }
        };
        QObject::connect(&area.programBloc(), &BlocBase::stateChanged, &watch, onState);
        QObject::connect(&area.eventBloc(), &BlocBase::stateChanged, &watch, onState);
        if (!QTest::qWaitFor([&] { return watch.done; }, 30000)) {
            std::fprintf(stderr, "no frame with both lists\n");
            return 1;
        }
        if (programList->model()->rowCount() != kItems || eventList->model()->rowCount() != kItems)
            return 1;
        answerToFrame.push_back((watch.doneAtNs - answeredAtNs) / 1e6);
        openToFrame.push_back((watch.doneAtNs - openedAtNs) / 1e6);

        QScrollBar* bar = programList->verticalScrollBar();
        QElapsedTimer scroll;
        scroll.start();
        int frames = 0;
        for (int v = 0; v <= bar->maximum(); v += bar->pageStep()) {
            bar->setValue(v);
            programList->viewport()->repaint();
            ++frames;
        }
        bar->setValue(bar->maximum());
        programList->viewport()->repaint();
        scrollMs.push_back(scroll.nsecsElapsed() / 1e6);
        if (run == 0) {
            peakAfterFirstKb = procStatusKb("VmHWM:");
            std::printf("scroll frames per pass: %d (page %d px, list %d px high)\n", frames + 1,
                        bar->pageStep(), bar->maximum() + bar->pageStep());
        }
        root.router().replaceWith(QStringLiteral("/onboarding"));
        QTest::qWait(50);
    }

    std::printf("items: %d programs + %d events, %d runs, window 1280x800 offscreen\n", kItems,
                kItems, kRuns);
    std::printf("answer to first frame: median %.1f ms (first run %.1f ms)\n",
                median(answerToFrame), answerToFrame[0]);
    std::printf("open to first frame:   median %.1f ms (first run %.1f ms)\n", median(openToFrame),
                openToFrame[0]);
    std::printf("read one 10,000-element answer: %.1f ms\n", parseMs);
    std::printf("scroll whole program list: median %.1f ms\n", median(scrollMs));
    std::printf(
        "memory: resident before %.1f MB, peak after first showing %.1f MB, growth %.1f MB\n",
        baselineKb / 1024.0, peakAfterFirstKb / 1024.0, (peakAfterFirstKb - baselineKb) / 1024.0);
    // No targets of their own: the figures go into the summary for comparison between runs.
    std::printf("SUMMARY\tsettings list: answer to first frame, median\t%.1f ms\t-\t-\n",
                median(answerToFrame));
    std::printf("SUMMARY\tsettings list: scroll whole program list, median\t%.1f ms\t-\t-\n",
                median(scrollMs));
    return 0;
}
