// Scanner figures on 1280x720 frames: decode time with and without a code, the time
// from a frame entering the video sink to the report on the GUI thread, and the longest
// GUI-thread stall while frames arrive at 30 per second; then end to end on the ticket scan
// screen with a picture file as the camera: from the first frame showing a code to the verify
// request arriving at a local HTTP server, at 1280x720 and 1920x1080, with the longest
// GUI-thread turn meanwhile; and the whole process's CPU share while each scan screen of
// the application receives camera frames at 30 a second. Run from a release build:
//   build/release/bench/bench_scanner [gui-stall | end-to-end | cpu]
#include "app/router.h"
#include "app/tavrin_app.h"
#include "constants/routes.h"
#include "platform/overlay/overlay_host.h"
#include "platform/scanner/barcode_decoder.h"
#include "platform/scanner/camera_choice.h"
#include "platform/scanner/file_camera_source.h"
#include "platform/scanner/scanner_view.h"
#include "screens/entry_capture/entry_scan_capture_page.h"
#include "support/app_harness.h"
#include "support/barcode_frames.h"
#include "support/fake_camera.h"

#include <QMainWindow>
#include <QTemporaryDir>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QVideoSink>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace tavrin;

using PF = QVideoFrameFormat::PixelFormat;

namespace {

struct Stats {
    double median, p95, max;
};

Stats stats(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * (v.size() - 1) + 0.5))]; };
    return {at(0.5), at(0.95), v.back()};
}

void print(const char* what, const Stats& s, const char* unit = "ms") {
    std::printf("%-44s median %7.2f %s   p95 %7.2f %s   max %7.2f %s\n", what, s.median, unit,
                s.p95, unit, s.max, unit);
}

QImage codeImage(int i) {
    const std::string text = "4000123412" + std::to_string(340000 + i);
    return BarcodeFrames::composeFrame(
        BarcodeFrames::renderCode(ZXing::BarcodeFormat::QRCode, text, 4),
        {QPointF(260 + (i % 5) * 180, 180 + (i % 3) * 150), (i % 4) * 90, 20, quint32(i)});
}

void decodeTimes() {
    constexpr int kFrames = 40;
    for (PF pf : {PF::Format_NV12, PF::Format_BGRX8888}) {
        std::vector<QVideoFrame> withCode, without;
        for (int i = 0; i < kFrames; ++i) {
            withCode.push_back(BarcodeFrames::toVideoFrame(codeImage(i), pf));
            without.push_back(BarcodeFrames::toVideoFrame(
                BarcodeFrames::emptyFrame({1280, 720}, 20, quint32(i)), pf));
        }
        const char* name = pf == PF::Format_NV12 ? "NV12" : "BGRX";
        for (bool code : {true, false}) {
            std::vector<double> ms;
            int found = 0;
            for (const QVideoFrame& f : code ? withCode : without) {
                QElapsedTimer t;
                t.start();
                found += BarcodeDecoder::decode(MediaFrame::wrap(f)).has_value();
                ms.push_back(t.nsecsElapsed() / 1e6);
            }
            char label[96];
            std::snprintf(label, sizeof label, "decode %s frame %s code (%d/%d read)", name,
                          code ? "with" : "without", found, kFrames);
            print(label, stats(ms));
        }
    }
}

void reportLatency() {
    constexpr int kTrials = 30;
    ScannerView view(nullptr, RepeatFilter{});
    view.resize(1024, 614);
    view.show();
    std::vector<QVideoFrame> frames;
    for (int i = 0; i < kTrials; ++i)
        frames.push_back(BarcodeFrames::toVideoFrame(codeImage(i), PF::Format_NV12));
    std::vector<double> ms;
    for (const QVideoFrame& f : frames) {
        QElapsedTimer t;
        QEventLoop loop;
        bool reported = false;
        auto c = QObject::connect(&view, &ScannerView::codeScanned, &loop, [&] {
            ms.push_back(t.nsecsElapsed() / 1e6);
            reported = true;
            loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        t.start();
        view.videoSink()->setVideoFrame(f);
        loop.exec();
        QObject::disconnect(c);
        if (!reported) std::printf("  (a code was not reported)\n");
        QCoreApplication::processEvents(); // let the paint of that frame happen
    }
    print("frame into sink -> report on GUI thread", stats(ms));
}

// Event-loop turns a probe may record: a zero timer turns some 250 000 times a second on an
// idle loop. Reserved, not touched: only the pages used become resident.
constexpr size_t kTurnCapacity = 16'000'000;

void guiStall() {
    constexpr int kSeconds = 6;
    ScannerView view(nullptr, RepeatFilter{});
    view.resize(1024, 614);
    view.show();
    std::vector<QVideoFrame> frames;
    for (int i = 0; i < 30; ++i)
        frames.push_back(BarcodeFrames::toVideoFrame(
            i % 3 ? BarcodeFrames::emptyFrame({1280, 720}, 20, quint32(i)) : codeImage(i),
            PF::Format_NV12));
    int reports = 0, decodes = 0;
    QObject::connect(&view, &ScannerView::codeScanned, [&] { ++reports; });
    QObject::connect(&view, &ScannerView::frameDecoded, [&] { ++decodes; });

    view.videoSink()->setVideoFrame(frames.back());
    view.repaint();
    int next = 0, pushed = 0;
    QTimer camera;
    camera.setTimerType(Qt::PreciseTimer);
    QObject::connect(&camera, &QTimer::timeout, [&] {
        view.videoSink()->setVideoFrame(frames[size_t(next++ % frames.size())]);
        ++pushed;
    });
    // A zero timer runs once per event-loop turn: the gaps between its ticks are the
    // times the GUI thread was busy with something else (frame hand-over, painting).
    // Wall time includes the times the OS ran other processes; the thread's own CPU time
    // per turn is the work this thread did, so both are given.
    auto threadCpuNs = [] {
        timespec ts;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    };
    // Room for every turn up front: a vector that grows doubles in one turn, and copying
    // some 10 MB of samples into fresh pages was itself the longest turn measured.
    std::vector<double> gaps, cpu;
    gaps.reserve(kTurnCapacity);
    cpu.reserve(kTurnCapacity);
    QElapsedTimer clock;
    qint64 last = -1, lastCpu = 0;
    double longestCpu = 0, longestCpuAt = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed(), nowCpu = threadCpuNs();
        if (last >= 0) {
            gaps.push_back((now - last) / 1e6);
            cpu.push_back((nowCpu - lastCpu) / 1e6);
            if (cpu.back() > longestCpu) {
                longestCpu = cpu.back();
                longestCpuAt = now / 1e6;
            }
        }
        last = now;
        lastCpu = nowCpu;
    });
    clock.start();
    camera.start(33);
    probe.start(0);
    QEventLoop loop;
    QTimer::singleShot(kSeconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    camera.stop();
    probe.stop();
    const Stats s = stats(gaps);
    const auto over = std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 16; });
    std::printf("GUI thread at 30 fps for %d s: %d frames in, %d decoded, %d reported\n", kSeconds,
                pushed, decodes, reports);
    const Stats c = stats(cpu);
    const auto overCpu = std::count_if(cpu.begin(), cpu.end(), [](double g) { return g > 16; });
    std::printf("%-44s p95 %7.3f ms   longest stall %7.2f ms   turns over 16 ms: %d\n",
                "  event-loop turn, wall time", s.p95, s.max, int(over));
    std::printf("%-44s p95 %7.3f ms   longest turn  %7.2f ms   turns over 16 ms: %d\n",
                "  event-loop turn, GUI thread CPU time", c.p95, c.max, int(overCpu));
    std::printf("  (the longest ended %.0f ms after the camera started)\n", longestCpuAt);
    std::printf("SUMMARY\tlongest GUI-thread turn at 30 fps, thread CPU time\t%.1f ms\t<= 16 "
                "ms\t%s\n",
                c.max, c.max <= 16 ? "met" : "not met");
    std::printf("SUMMARY\tlongest GUI-thread turn at 30 fps, wall time\t%.1f ms\t<= 16 ms\t%s\n",
                s.max, s.max <= 16 ? "met" : "not met");
}

qint64 threadCpuNs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Measures the GUI thread's event-loop turns while `recording`: wall time between turns of
// a zero timer and the thread's own CPU time in them, as in guiStall().
struct TurnProbe {
    std::vector<double> gaps, cpu;
    QElapsedTimer clock;
    qint64 last = -1, lastCpu = 0;
    bool recording = false;
    QTimer timer;
    TurnProbe() {
        gaps.reserve(kTurnCapacity); // see guiStall()
        cpu.reserve(kTurnCapacity);
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        clock.start();
        timer.start(0);
    }
    void tick() {
        const qint64 now = clock.nsecsElapsed(), nowCpu = threadCpuNs();
        if (last >= 0 && recording) {
            gaps.push_back((now - last) / 1e6);
            cpu.push_back((nowCpu - lastCpu) / 1e6);
        }
        last = now;
        lastCpu = nowCpu;
    }
    void start() {
        recording = true;
        last = clock.nsecsElapsed();
        lastCpu = threadCpuNs();
    }
    void report() const {
        for (bool wall : {true, false}) {
            const auto& v = wall ? gaps : cpu;
            if (v.empty()) continue;
            const Stats g = stats(v);
            const auto over = std::count_if(v.begin(), v.end(), [](double x) { return x > 16; });
            std::printf("%-44s p95 %7.3f ms   longest turn  %7.2f ms   turns over 16 ms: %d\n",
                        wall ? "  GUI thread turns meanwhile, wall time"
                             : "  GUI thread turns meanwhile, CPU time",
                        g.p95, g.max, int(over));
        }
    }
};

void endToEnd(QSize frameSize) {
    constexpr int kTrials = 20;
    QTemporaryDir dir;
    tavrin::test::StoredSession session;
    session.profile->email = QStringLiteral("door@example.com");
    session.profile->organizationId = 1001;
    session.event = tavrin::test::StoredChoice{QStringLiteral("e-1"), QStringLiteral("Jazz")};
    // The screen opens once, on no camera; each trial's file camera then feeds the view's sink
    // as a device would, so the figures hold the scanning path and not the opening of a screen.
    CameraChoice::useNone();
    tavrin::test::AppHarness h(session, {1024, 768});
    h.backend.onPost("/events-customer/verify", 201, R"({"valid":false,"expired":false})");
    h.signIn();
    auto* page = h.open<tavrin::ScanCaptureScreen>(tavrin::Routes::entryScanCapture);
    CameraChoice::useSystem();
    if (!page) {
        std::printf("  (no scan screen)\n");
        return;
    }
    QTest::qWait(200);
    std::vector<double> ms;
    TurnProbe probe;
    for (int i = 0; i < kTrials; ++i) {
        const std::string text = "JAZZBENCH" + std::to_string(1000000 + i);
        const QString file = dir.filePath(QStringLiteral("code%1.png").arg(i));
        BarcodeFrames::composeFrame(
            BarcodeFrames::renderCode(ZXing::BarcodeFormat::QRCode, text, 4),
            {QPointF(frameSize.width() / 2.0, frameSize.height() / 2.0), 0, 20, quint32(i)},
            frameSize)
            .save(file);
        while (h.overlays().dismissTop()) {
        }
        QTest::qWait(100); // the dialog gone, the previous camera's last frames handled
        const int before = h.backend.requestCount();
        FileCameraSource camera(file);
        QElapsedTimer t;
        bool started = false;
        QEventLoop loop;
        QObject::connect(page->scannerView()->videoSink(), &QVideoSink::videoFrameChanged, &loop,
                         [&] {
                             if (started) return;
                             t.start();
                             started = true;
                             probe.start();
                         });
        QObject::connect(&h.backend, &tavrin::test::FakeBackend::requestReceived, &loop, [&] {
            if (started && h.backend.requestCount() > before) {
                ms.push_back(t.nsecsElapsed() / 1e6);
                probe.recording = false;
                loop.quit();
            }
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        camera.setVideoSink(page->scannerView()->videoSink());
        camera.start();
        loop.exec();
        probe.recording = false;
        camera.stop();
        camera.setVideoSink(nullptr);
        if (h.backend.requestCount() == before) std::printf("  (no request for trial %d)\n", i);
    }
    probe.timer.stop();
    char label[96];
    std::snprintf(label, sizeof label, "file camera %dx%d: code shown -> verify request",
                  frameSize.width(), frameSize.height());
    if (!ms.empty()) print(label, stats(ms));
    probe.report();
}

qint64 processCpuNs() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Counts the paints of one widget.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The whole process while a scan screen of the application root shows a camera: pre-made
// 1280x720 NV12 frames (as a driver hands them over: no video decoding is counted) reach
// the screen's sink 30 times a second through a camera that the screen started, first
// with no code in view, then with one code held in the cut-out. The figure is the
// process's CPU time over wall time, in per cent of one core.
void cpuShare(int seconds) {
    constexpr int kDistinct = 30; // a camera's noise differs from frame to frame
    std::vector<QVideoFrame> empty, held;
    const QImage code =
        BarcodeFrames::renderCode(ZXing::BarcodeFormat::QRCode, "JAZZBENCH1000001", 4);
    for (int i = 0; i < kDistinct; ++i) {
        empty.push_back(BarcodeFrames::toVideoFrame(
            BarcodeFrames::emptyFrame({1280, 720}, 20, quint32(i)), PF::Format_NV12));
        held.push_back(BarcodeFrames::toVideoFrame(
            BarcodeFrames::composeFrame(code, {QPointF(640, 360), 0, 20, quint32(100 + i)}),
            PF::Format_NV12));
    }
    struct Screen {
        const char* name;
        QString route;
    };
    for (const Screen& screen : {Screen{"loyalty scan", tavrin::Routes::scanCapture},
                                 Screen{"ticket scan", tavrin::Routes::entryScanCapture}}) {
        // The screen makes a new camera after each result (its view goes while it waits).
        QPointer<FakeCamera> camera;
        CameraChoice::useFactory([&camera] {
            auto made = std::make_unique<FakeCamera>();
            camera = made.get();
            return made;
        });
        tavrin::test::AppHarness h(tavrin::test::staffSession({.program = tavrin::test::coffee(),
                                                               .event = tavrin::test::jazz()}),
                                   {1280, 800});
        // A refused card: a loaded stamp would take the loyalty screen back home, and the
        // phase is about a screen that goes on scanning.
        h.backend.onPost("/loyalty-client/load", 404, R"({"message":"unknown card"})");
        h.backend.onPost("/events-customer/verify", 201, R"({"valid":true,"expired":false})");
        h.signIn();
        QPointer<tavrin::ScanCaptureScreen> page = h.open<tavrin::ScanCaptureScreen>(screen.route);
        CameraChoice::useSystem();
        if (!page || !QTest::qWaitFor([&] { return camera && camera->isActive(); })) {
            std::printf("  (%s: no running camera)\n", screen.name);
            continue;
        }
        PaintCounter painted;
        int decoded = 0;
        QPointer<ScannerView> view;
        const auto follow = [&] {
            if (!page || page->scannerView() == view || !page->scannerView()) return;
            view = page->scannerView();
            view->installEventFilter(&painted);
            QObject::connect(view, &ScannerView::frameDecoded, view, [&] { ++decoded; });
        };
        follow();
        for (bool withCode : {false, true}) {
            const auto& frames = withCode ? held : empty;
            decoded = 0;
            painted.paints = 0;
            int pushed = 0;
            QTimer feed;
            feed.setTimerType(Qt::PreciseTimer);
            QObject::connect(&feed, &QTimer::timeout, [&] {
                // The person at the counter closes the result and holds the code on: the
                // screen goes back to scanning a code it has already sent.
                if (h.overlays().count() > 0) h.overlays().dismissTop();
                follow();
                const QVideoFrame& frame = frames[size_t(pushed++ % frames.size())];
                if (camera) camera->deliver(frame);
            });
            QElapsedTimer wall;
            const qint64 cpuBefore = processCpuNs();
            wall.start();
            feed.start(33);
            QTest::qWait(seconds * 1000);
            feed.stop();
            const double share =
                100.0 * double(processCpuNs() - cpuBefore) / double(wall.nsecsElapsed());
            std::printf("%s, %s: %.1f %% of one core; %d frames in, %d decoded, %d painted; "
                        "%d requests\n",
                        screen.name, withCode ? "a code held in view" : "no code in view", share,
                        pushed, decoded, painted.paints, h.backend.requestCount());
            const double target = withCode ? 20 : 15;
            std::printf("SUMMARY\tscanner CPU at 30 fps 1280x720, %s, %s\t%.1f %%\t<= %.0f "
                        "%%\t%s\n",
                        screen.name, withCode ? "code held" : "no code", share, target,
                        share <= target ? "met" : "not met");
        }
        while (h.overlays().dismissTop()) {
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // "gui-stall": only the GUI thread at 30 frames a second.
    if (app.arguments().contains(QStringLiteral("gui-stall"))) {
        guiStall();
        return 0;
    }
    // "cpu": only the process's CPU share on the scan screens (seconds per phase after it).
    if (const qsizetype at = app.arguments().indexOf(QStringLiteral("cpu")); at > 0) {
        const int seconds = app.arguments().value(at + 1, QStringLiteral("20")).toInt();
        cpuShare(seconds > 0 ? seconds : 20);
        return 0;
    }
    // "end-to-end": only the file camera figures.
    if (app.arguments().contains(QStringLiteral("end-to-end"))) {
        endToEnd({1280, 720});
        endToEnd({1920, 1080});
        return 0;
    }
    std::printf("Scanner benchmark, 1280x720 frames, QR code about 130 px wide, noise +-20\n");
    decodeTimes();
    reportLatency();
    guiStall();
    endToEnd({1280, 720});
    endToEnd({1920, 1080});
    cpuShare(20);
    return 0;
}
