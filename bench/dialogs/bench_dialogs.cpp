// Goal-reached dialog: time from the success reaction to the painted dialog (target: within
// one frame, 16 ms), and the CPU that its looping animation costs (target: under 15 % of
// one core over 5 s). The ticket verdict dialog likewise: verdict to painted dialog, and two
// stacked looping verdicts (a second scan before the first dialog is closed) over 5 s.
// Run from a release build: build/release/bench/bench_dialogs.

#include "app/tavrin_app.h"
#include "platform/lottie_view.h"
#include "platform/overlay/overlay_host.h"
#include "widgets/capture/goal_reached_modal.h"
#include "widgets/capture/modal_utils.h"
#include "widgets/capture/ticket_validation_modal.h"

#include <QApplication>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace tavrin;

namespace {

// One line for scripts/bench: figure, value, target, met.
void summary(const char* figure, double value, const char* unit, double atMost) {
    // The comparison uses the unrounded value, so 16.04 prints as 16.0 and is still not met.
    std::printf("SUMMARY\t%s\t%.1f %s\t<= %.0f %s\t%s\n", figure, value, unit, atMost, unit,
                value <= atMost ? "met" : "not met");
}

// CPU time of the whole process, all threads added up, so a share worked out from it can exceed
// 100 % of one core. Only the difference between two readings is used.
double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Opens the dialog as the screen's listener does and turns the event loop until the
// dialog and its first animation frame have been painted. Milliseconds.
double openAndPaint(QWidget* screen, Overlay** opened) {
    // Started before the dialog is built, so construction counts as part of the delay.
    QElapsedTimer clock;
    clock.start();
    Overlay* overlay = showGoalReachedDialog(screen, 10, 10);
    auto* modal = qobject_cast<GoalReachedModal*>(overlay->content());
    // Polls without sleeping, so no waiting interval is added to the measured time. The frame
    // counter belongs to this dialog's own animation, so the loop ends at its first rendered
    // frame.
    while (modal->animation()->framesRendered() == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    *opened = overlay;
    return ms;
}

// The same for a ticket verdict, valid and invalid in turn.
double openVerdictAndPaint(QWidget* screen, bool isValid, Overlay** opened) {
    // Measured in the same way as the goal-reached dialog, so the two figures can be compared. The
    // overlay is left open, and the caller has to dismiss it.
    QElapsedTimer clock;
    clock.start();
    Overlay* overlay = showTicketValidationModal(screen, isValid);
    auto* modal = qobject_cast<TicketValidationModal*>(overlay->content());
    while (modal->animation()->framesRendered() == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    *opened = overlay;
    return ms;
}

// CPU share of one core while the event loop runs for 5 s with the open dialogs.
double cpuOverFiveSeconds(double* seconds) {
    // The caller must have the dialogs open and settled already; otherwise the cost of opening
    // them would be counted as animation.
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    {
        // exec() sleeps between events, so only real work uses CPU. Polling with processEvents()
        // as in the opening measurements would keep a core busy and spoil the figure.
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    *seconds = double(wall.elapsed()) / 1000.0;
    // Divided by the measured time, not by a fixed 5 s, because the timer may fire a little late.
    // For example, 0.6 s of CPU over 5.0 s is 12 %.
    return 100.0 * (cpuSeconds() - cpuBefore) / *seconds;
}

// Nearest rank on its own sorted copy, so the caller's order is kept. The list must not be empty,
// since size() - 1 would wrap around. With 50 values p95 takes index 47 (0.95 * 49 + 0.5 = 47.05)
// and the median index 25, the upper of the two middle values.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TavrinApp::applyTheme();
    QMainWindow window;
    auto* host = new OverlayHost(&window);
    auto* screen = new QWidget;
    window.setCentralWidget(screen);
    window.resize(1280, 800);
    window.show();
    // Lets the window appear and do its first painting before anything is timed.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();

    std::printf("platform: %s, audio outputs: %d\n", qPrintable(QGuiApplication::platformName()),
                int(QMediaDevices::audioOutputs().size()));

    Overlay* overlay = nullptr;
    // The first opening is reported on its own and kept out of the percentiles, since it can
    // include work that is done only once.
    const double cold = openAndPaint(screen, &overlay);
    host->dismissTop();
    // Gives the dismissed dialog's remaining events a chance to run here, so they are not charged
    // to the next opening.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();

    std::vector<double> warm;
    for (int i = 0; i < 50; ++i) {
        warm.push_back(openAndPaint(screen, &overlay));
        host->dismissTop();
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
    }
    std::printf("success -> painted goal-reached dialog: first %.2f ms; next 50: median %.2f ms, "
                "p95 %.2f ms, max %.2f ms (target 16 ms)\n",
                cold, percentile(warm, 0.5), percentile(warm, 0.95),
                *std::max_element(warm.begin(), warm.end()));
    summary("goal-reached dialog painted after success, p95", percentile(warm, 0.95), "ms", 16);

    // Opened again only to have a looping animation to watch; the returned time is not used.
    openAndPaint(screen, &overlay);
    auto* modal = qobject_cast<GoalReachedModal*>(overlay->content());
    QElapsedTimer settle;
    settle.start();
    // Waits out 300 ms so that the work of opening is over before the counters are read.
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    // The frame counter runs from the dialog's creation, so the value at the start is subtracted
    // later.
    const quint64 framesBefore = modal->animation()->framesRendered();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    {
        // A real event loop that sleeps between frames, as the application's does.
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const double cpu = cpuSeconds() - cpuBefore;
    const double seconds = double(wall.elapsed()) / 1000.0;
    // Shows that the animation really ran while the CPU was measured; a low share with hardly any
    // frames would prove nothing. For example, 300 frames in 5.0 s are 60 per second, to be set
    // beside the file's own rate.
    const quint64 frames = modal->animation()->framesRendered() - framesBefore;
    std::printf("looping animation over %.1f s: %.1f %% of one core, %llu frames rendered "
                "(%.1f per second; the file runs at %.0f) (target under 15 %%)\n",
                seconds, 100.0 * cpu / seconds, static_cast<unsigned long long>(frames),
                double(frames) / seconds, modal->animation()->frameRate());
    summary("goal-reached looping animation, share of one core", 100.0 * cpu / seconds, "%", 15);
    host->dismissTop();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();

    const double verdictCold = openVerdictAndPaint(screen, true, &overlay);
    host->dismissTop();
    std::vector<double> verdicts;
    for (int i = 0; i < 50; ++i) {
        // Even rounds show a valid verdict and odd rounds an invalid one, 25 of each, so the
        // percentiles cover both kinds.
        verdicts.push_back(openVerdictAndPaint(screen, i % 2 == 0, &overlay));
        host->dismissTop();
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
    }
    std::printf("verdict -> painted ticket dialog: first %.2f ms; next 50: median %.2f ms, "
                "p95 %.2f ms, max %.2f ms (target 16 ms)\n",
                verdictCold, percentile(verdicts, 0.5), percentile(verdicts, 0.95),
                *std::max_element(verdicts.begin(), verdicts.end()));
    summary("ticket verdict dialog painted after verdict, p95", percentile(verdicts, 0.95), "ms",
            16);

    // Opened first and not dismissed, so the second verdict is stacked on top and both animations
    // can run.
    Overlay* beneath = nullptr;
    openVerdictAndPaint(screen, false, &beneath);
    openVerdictAndPaint(screen, true, &overlay);
    settle.restart();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Reads the live counter through the overlay, so both dialogs must stay open until the last
    // printf below has used it.
    const auto framesOf = [](Overlay* o) {
        return qobject_cast<TicketValidationModal*>(o->content())->animation()->framesRendered();
    };
    // Counted separately, to show whether the covered dialog goes on rendering and adds to the
    // cost.
    const quint64 topBefore = framesOf(overlay), beneathBefore = framesOf(beneath);
    double stackedSeconds = 0;
    const double stacked = cpuOverFiveSeconds(&stackedSeconds);
    std::printf("two stacked looping verdict dialogs over %.1f s: %.1f %% of one core "
                "(target under 15 %%); frames rendered: top %llu, beneath %llu\n",
                stackedSeconds, stacked,
                static_cast<unsigned long long>(framesOf(overlay) - topBefore),
                static_cast<unsigned long long>(framesOf(beneath) - beneathBefore));
    summary("two stacked verdict animations, share of one core", stacked, "%", 15);
    // A missed target does not change the exit code; it appears only in the SUMMARY lines.
    return 0;
}
