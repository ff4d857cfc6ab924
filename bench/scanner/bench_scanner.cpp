// Scanner figures on 1280x720 frames: decode time with and without a code, the time
// from a frame entering the video sink to the report on the GUI thread, and the longest
// GUI-thread stall while frames arrive at 30 per second; then end to end on the ticket scan
// screen with a picture file as the camera: from the first frame showing a code to the verify
// request arriving at a local HTTP server, at 1280x720 and 1920x1080, with the longest
// GUI-thread turn meanwhile; and the whole process's CPU share while each scan screen of
// the application receives camera frames at 30 a second (a still scene, a busy one, a code
// held), beside a bare widget that only shows the same frames (the floor any preview pays),
// and what each stage costs a frame; and the file camera playing a 1280x720 30 fps video
// beside GStreamer decoding the same video to a null sink. Run from a release build:
//   build/release/bench/bench_scanner [gui-stall | end-to-end | cpu [s] | floor [s] |
//                                      file-camera [s] | breakdown] [every-second]
#include "app/router.h"
#include "app/tavrin_app.h"
#include "constants/routes.h"
#include "platform/media_module_api.h"
#include "platform/overlay/overlay_host.h"
#include "platform/scanner/barcode_decoder.h"
#include "platform/scanner/camera_choice.h"
#include "platform/scanner/decode_worker.h"
#include "platform/scanner/file_camera_source.h"
#include "platform/scanner/preview_renderer.h"
#include "platform/scanner/scan_pipeline.h"
#include "platform/scanner/scanner_overlay.h"
#include "platform/scanner/scanner_view.h"
#include "screens/entry_capture/entry_scan_capture_page.h"
#include "support/app_harness.h"
#include "support/barcode_frames.h"
#include "support/fake_camera.h"

#include <QMainWindow>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QVideoSink>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using namespace tavrin;

using PF = QVideoFrameFormat::PixelFormat;

namespace {

// The scan view's size in the application's 1280x800 window (printed by the cpu phases).
const QSize kAppViewSize(1280, 497);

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

// A camera facing a still counter: one scene, its noise drawn anew for frame `i`.
QVideoFrame stillCounterFrame(int i) {
    static const QImage counter = BarcodeFrames::emptyFrame({1280, 720}, 0, 0);
    return BarcodeFrames::toVideoFrame(BarcodeFrames::withNoise(counter, 20, quint32(i)),
                                       PF::Format_NV12);
}

// Codes around the middle of the frame, where the cut-out of the views below lies.
QImage codeImage(int i) {
    const std::string text = "4000123412" + std::to_string(340000 + i);
    return BarcodeFrames::composeFrame(
        BarcodeFrames::renderCode(ZXing::BarcodeFormat::QRCode, text, 4),
        {QPointF(540 + (i % 5) * 50, 310 + (i % 3) * 50), (i % 4) * 90, 20, quint32(i)});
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
    if (!ms.empty() && frameSize == QSize(1280, 720)) {
        const double p95 = stats(ms).p95;
        std::printf("SUMMARY\tcode shown -> verify request p95, 1280x720\t%.1f ms\t<= 66 ms\t%s\n",
                    p95, p95 <= 66 ? "met" : "not met");
    }
}

qint64 processCpuNs() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// CPU time of the process's live threads (/proc/self/task/*/stat, clock ticks) by thread
// id, with their names, so a phase's time splits into the decoder's thread, the preview's,
// the GUI thread and the rest.
struct ThreadTime {
    QString name;
    double ms = 0;
};
std::map<QString, ThreadTime> threadCpuMs() {
    std::map<QString, ThreadTime> threads;
    const double tick = 1000.0 / double(sysconf(_SC_CLK_TCK));
    for (const QString& tid :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open) continue;
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() < 13) continue;
        threads[tid] = {tid == QString::number(getpid())
                            ? QStringLiteral("GUI thread")
                            : QString::fromUtf8(line.mid(open + 1, close - open - 1)),
                        (fields[11].toDouble() + fields[12].toDouble()) * tick}; // utime + stime
    }
    return threads;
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
// the screen's sink 30 times a second through a camera that the screen started: first with
// no code in view, the camera facing a still counter (one scene, the noise new in each
// frame), then a busy one (things moving everywhere: every frame another scene), then with
// one code held in the cut-out over that busy scene. The figure is the process's CPU time
// over wall time, in per cent of one core. Returns the highest share of the phases.
double cpuShare(int seconds) {
    double highest = 0;
    constexpr int kDistinct = 30; // a camera's noise differs from frame to frame
    std::vector<QVideoFrame> still, busy, held;
    const QImage code =
        BarcodeFrames::renderCode(ZXing::BarcodeFormat::QRCode, "JAZZBENCH1000001", 4);
    for (int i = 0; i < kDistinct; ++i) {
        still.push_back(stillCounterFrame(i));
        busy.push_back(BarcodeFrames::toVideoFrame(
            BarcodeFrames::emptyFrame({1280, 720}, 20, quint32(i)), PF::Format_NV12));
        held.push_back(BarcodeFrames::toVideoFrame(
            BarcodeFrames::composeFrame(code, {QPointF(640, 360), 0, 20, quint32(100 + i)}),
            PF::Format_NV12));
    }
    struct Phase {
        const char* name;   // as printed
        const char* figure; // in the summary
        const std::vector<QVideoFrame>* frames;
        double target;
    };
    const Phase phases[] = {{"no code in view, still scene", "no code, still scene", &still, 15},
                            {"no code in view, busy scene", "no code, busy scene", &busy, 15},
                            {"a code held in view", "code held", &held, 20}};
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
        // The factory stays for the whole screen: the loyalty screen makes a new view, and
        // with it a new camera, after each card it loads.
        const auto restore = qScopeGuard([] { CameraChoice::useSystem(); });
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
        for (const Phase& phase : phases) {
            const auto& frames = *phase.frames;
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
            const auto threadsBefore = threadCpuMs();
            const qint64 cpuBefore = processCpuNs();
            wall.start();
            feed.start(33);
            QTest::qWait(seconds * 1000);
            feed.stop();
            const double share =
                100.0 * double(processCpuNs() - cpuBefore) / double(wall.nsecsElapsed());
            const double totalMs = double(processCpuNs() - cpuBefore) / 1e6;
            // Threads that ended during the phase (a view replaced after a result takes its
            // threads along) count under "other".
            double namedMs = 0;
            std::map<QString, double> byName;
            for (const auto& [tid, t] : threadCpuMs()) {
                if (t.name != QLatin1String("GUI thread") &&
                    !t.name.startsWith(QLatin1String("tavrin-scanner")))
                    continue;
                const auto was = threadsBefore.find(tid);
                const double spent = t.ms - (was != threadsBefore.end() ? was->second.ms : 0.0);
                namedMs += spent;
                byName[t.name] += spent;
            }
            QStringList parts;
            for (const auto& [name, spent] : byName)
                parts << QStringLiteral("%1 %2 ms")
                             .arg(name)
                             .arg(pushed ? spent / pushed : 0.0, 0, 'f', 2);
            parts << QStringLiteral("other %1 ms")
                         .arg(pushed ? (totalMs - namedMs) / pushed : 0.0, 0, 'f', 2);
            if (view)
                std::printf("  view %dx%d, cut-out %d; CPU per frame in: %s\n", view->width(),
                            view->height(), int(view->cutOutRect().width()),
                            qPrintable(parts.join(QStringLiteral(", "))));
            std::printf("%s, %s: %.1f %% of one core; %d frames in, %d decoded, %d painted; "
                        "%d requests\n",
                        screen.name, phase.name, share, pushed, decoded, painted.paints,
                        h.backend.requestCount());
            std::printf("SUMMARY\tscanner CPU at 30 fps 1280x720, %s, %s\t%.1f %%\t<= %.0f "
                        "%%\t%s\n",
                        screen.name, phase.figure, share, phase.target,
                        share <= phase.target ? "met" : "not met");
            highest = std::max(highest, share);
        }
        while (h.overlays().dismissTop()) {
        }
    }
    return highest;
}

// A copy of `frame` with its own pixels.
QVideoFrame ownCopy(const QVideoFrame& frame) {
    QVideoFrame in = frame;
    if (!in.map(QVideoFrame::ReadOnly)) return {};
    QVideoFrame out(in.surfaceFormat());
    if (out.map(QVideoFrame::WriteOnly)) {
        for (int p = 0; p < in.planeCount(); ++p)
            std::memcpy(out.bits(p), in.bits(p),
                        size_t(qMin(in.mappedBytes(p), out.mappedBytes(p))));
        out.unmap();
    }
    in.unmap();
    return out;
}

// Thread CPU time of `run` per call, median of `times` calls, in ms.
template <class F> double cpuPerCall(int times, F&& run) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        const qint64 before = threadCpuNs();
        run(i);
        ms.push_back((threadCpuNs() - before) / 1e6);
    }
    return stats(ms).median;
}

// What each frame costs, stage by stage, on this machine: the 1280x720 NV12 frames of the
// cpu phases (noise, and a code held in the cut-out) at the scan view's size in the
// application's 1280x800 window. The stages of the first design (Qt's conversion of the
// whole frame, a smooth scaling draw and the mask painted over it, the whole frame read
// thoroughly) beside the present ones.
void breakdown(QSize viewSize) {
    constexpr int kDistinct = 30;
    std::vector<MediaFrame> empty, held;
    std::vector<QVideoFrame> keep;
    const QImage code =
        BarcodeFrames::renderCode(ZXing::BarcodeFormat::QRCode, "JAZZBENCH1000001", 4);
    for (int i = 0; i < kDistinct; ++i) {
        keep.push_back(BarcodeFrames::toVideoFrame(
            BarcodeFrames::emptyFrame({1280, 720}, 20, quint32(i)), PF::Format_NV12));
        empty.push_back(MediaFrame::wrap(keep.back()));
        keep.push_back(BarcodeFrames::toVideoFrame(
            BarcodeFrames::composeFrame(code, {QPointF(640, 360), 0, 20, quint32(100 + i)}),
            PF::Format_NV12));
        held.push_back(MediaFrame::wrap(keep.back()));
    }
    const auto* media = tavrin::mediaModule();
    if (!media) {
        std::printf("  (no media module)\n");
        return;
    }
    const QRectF cutOut = ScannerOverlay::cutOutRect(QSizeF(viewSize), ScannerOverlay::kLargeSide);
    const ScanArea area{QSizeF(viewSize), cutOut};
    const QColor accent(0x00, 0x96, 0x88);
    const DecodeRegion region = BarcodeDecoder::regionFor({1280, 720}, area);
    std::printf("Per-frame CPU by stage, view %dx%d, cut-out %d, region read %dx%d step %d "
                "(median ms of thread CPU time)\n",
                viewSize.width(), viewSize.height(), int(cutOut.width()), region.rect.width(),
                region.rect.height(), region.step);
    const int n = 3 * kDistinct;
    auto row = [](const char* stage, double ms) { std::printf("  %-58s %7.2f ms\n", stage, ms); };

    // A frame keeps its converted image: each conversion gets a frame of its own.
    std::vector<MediaFrame> unconverted;
    for (int i = 0; i < kDistinct; ++i)
        unconverted.push_back(MediaFrame::wrap(ownCopy(keep[size_t(2 * i)])));
    std::vector<QImage> converted(kDistinct);
    row("first design: conversion, Qt toImage of the whole frame",
        cpuPerCall(kDistinct, [&](int i) {
            converted[size_t(i)] = media->frameToImage(unconverted[size_t(i)]);
        }));
    QImage target(viewSize, QImage::Format_RGB32);
    row("first design: preview scaling (smooth draw to cover the view)", cpuPerCall(n, [&](int i) {
            QPainter p(&target);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            const QImage& img = converted[size_t(i % kDistinct)];
            p.drawImage(ScannerOverlay::coverRect(img.size(), viewSize), img);
        }));
    row("first design: mask painted over the picture", cpuPerCall(n, [&](int) {
            QPainter p(&target);
            ScannerOverlay::Style style;
            style.corners = accent;
            ScannerOverlay::paint(p, QRectF(QPointF(), viewSize), cutOut, style);
        }));
    for (bool withCode : {false, true}) {
        const auto& frames = withCode ? held : empty;
        char label[96];
        std::snprintf(label, sizeof label, "first design: decoding, whole frame thorough, %s",
                      withCode ? "code" : "no code");
        row(label, cpuPerCall(kDistinct,
                              [&](int i) { BarcodeDecoder::decode(frames[size_t(i)], {}, true); }));
        std::snprintf(label, sizeof label, "decoding, region quick, %s",
                      withCode ? "code" : "no code");
        row(label, cpuPerCall(n, [&](int i) {
                BarcodeDecoder::decode(frames[size_t(i % kDistinct)], area, false);
            }));
        std::snprintf(label, sizeof label, "decoding, region thorough (<= 2/s), %s",
                      withCode ? "code" : "no code");
        row(label, cpuPerCall(kDistinct, [&](int i) {
                BarcodeDecoder::decode(frames[size_t(i)], area, true);
            }));
    }
    FrameReader reader;
    // A still scene: the first frame is read, the rest (noise only) are measured and let go;
    // one moment for all, so no thorough read comes due.
    std::vector<MediaFrame> still;
    for (int i = 0; i < kDistinct; ++i) {
        keep.push_back(stillCounterFrame(i));
        still.push_back(MediaFrame::wrap(keep.back()));
    }
    const auto now = FrameReader::Clock::now();
    reader.read(still[0], area, now);
    row("still scene: measured, not read again", cpuPerCall(n, [&](int i) {
            reader.read(still[size_t(1 + i % (kDistinct - 1))], area, now);
        }));
    PreviewWorker preview;
    QImage shown;
    row("preview: conversion, scaling and mask in one pass", cpuPerCall(n, [&](int i) {
            shown = preview.render(empty[size_t(i % kDistinct)], viewSize, cutOut, accent);
        }));

    ScannerView view(nullptr, RepeatFilter{});
    view.resize(viewSize);
    view.show();
    view.videoSink()->setVideoFrame(keep[0]);
    if (!QTest::qWaitFor([&] { return view.hasPicture(); }, 5000))
        std::printf("  (the view showed no picture)\n");
    row("painting: the view's paint of a rendered picture",
        cpuPerCall(n, [&](int) { view.repaint(); }));
}

// The floor any camera preview pays on this machine: a bare widget that shows each frame
// (Qt's conversion, drawn scaled to cover the widget on the GUI thread) and does nothing
// else; no decoding, no mask, no application. Same frames, rate and size as the cpu phases.
class BarePreview : public QWidget {
  public:
    QImage picture;
    void show(const QVideoFrame& frame) {
        picture = frame.toImage();
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(ScannerOverlay::coverRect(QSizeF(picture.size()), QSizeF(size())), picture);
    }
};

// Returns the bare preview's share.
double previewFloor(int seconds, QSize viewSize) {
    std::vector<QVideoFrame> frames;
    for (int i = 0; i < 30; ++i)
        frames.push_back(BarcodeFrames::toVideoFrame(
            BarcodeFrames::emptyFrame({1280, 720}, 20, quint32(i)), PF::Format_NV12));
    BarePreview pane;
    pane.setAttribute(Qt::WA_OpaquePaintEvent);
    pane.resize(viewSize);
    pane.QWidget::show();
    if (!QTest::qWaitForWindowExposed(&pane)) std::printf("  (the preview was not shown)\n");
    PaintCounter painted;
    pane.installEventFilter(&painted);
    int pushed = 0;
    QTimer feed;
    feed.setTimerType(Qt::PreciseTimer);
    // A frame keeps its converted image: each push is a frame of its own, as a camera's
    // are. The copying is timed and taken off, it is the bench's and not the preview's.
    qint64 copyingNs = 0;
    QObject::connect(&feed, &QTimer::timeout, [&] {
        const qint64 before = threadCpuNs();
        const QVideoFrame frame = ownCopy(frames[size_t(pushed++ % frames.size())]);
        copyingNs += threadCpuNs() - before;
        pane.show(frame);
    });
    QElapsedTimer wall;
    const qint64 cpuBefore = processCpuNs();
    wall.start();
    feed.start(33);
    QTest::qWait(seconds * 1000);
    feed.stop();
    const double share =
        100.0 * double(processCpuNs() - cpuBefore - copyingNs) / double(wall.nsecsElapsed());
    std::printf("bare preview (conversion and painting only), %dx%d: %.1f %% of one core; %d "
                "frames in, %d painted\n",
                viewSize.width(), viewSize.height(), share, pushed, painted.paints);
    std::printf("SUMMARY\tbare camera preview at 30 fps 1280x720 (floor)\t%.1f %%\t-\t-\n", share);
    return share;
}

// A 1280x720 30 fps VP8 video of ten seconds (GStreamer's test pattern `pattern`: "snow" or
// "ball"), encoded once into the build folder. Empty when GStreamer's tools cannot make it.
QString testVideo(const QString& pattern) {
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath("scanner_" + pattern + ".webm");
    if (QFile::exists(path)) return path;
    const QString partial = path + ".part";
    const int made = QProcess::execute(
        "gst-launch-1.0", {"-q", "videotestsrc", "pattern=" + pattern, "num-buffers=300", "!",
                           "video/x-raw,width=1280,height=720,framerate=30/1", "!", "vp8enc",
                           "deadline=1", "!", "webmmux", "!", "filesink", "location=" + partial});
    if (made != 0 || !QFile::rename(partial, path)) {
        QFile::remove(partial);
        return {};
    }
    return path;
}

double childrenCpuNs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e9 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e3;
}

// What decoding the video alone costs: GStreamer playing it at its own rate into a null sink,
// in a process of its own, in per cent of one core.
double gstreamerFloor(const QString& video) {
    const double before = childrenCpuNs();
    QElapsedTimer wall;
    wall.start();
    const int played = QProcess::execute(
        "gst-launch-1.0", {"-q", "filesrc", "location=" + video, "!", "matroskademux", "!",
                           "vp8dec", "!", "videoconvert", "!", "fakesink", "sync=true"});
    if (played != 0) return -1;
    return 100.0 * (childrenCpuNs() - before) / double(wall.nsecsElapsed());
}

// The whole process while the loyalty scan screen of the application root shows the file
// camera playing `video` (in a loop) for `seconds`, in per cent of one core.
double fileCameraShare(const QString& video, int seconds) {
    CameraChoice::useFactory([video] { return std::make_unique<FileCameraSource>(video); });
    const auto restore = qScopeGuard([] { CameraChoice::useSystem(); });
    tavrin::test::AppHarness h(tavrin::test::staffSession({.program = tavrin::test::coffee(),
                                                           .event = tavrin::test::jazz()}),
                               {1280, 800});
    h.signIn();
    QPointer<tavrin::ScanCaptureScreen> page =
        h.open<tavrin::ScanCaptureScreen>(tavrin::Routes::scanCapture);
    if (!page || !page->scannerView()) return -1;
    int frames = 0;
    QObject::connect(page->scannerView()->videoSink(), &QVideoSink::videoFrameChanged,
                     page->scannerView(), [&frames] { ++frames; });
    // The player's start (pipeline, first decoded frames) is not what is compared.
    if (!QTest::qWaitFor([&] { return frames > 30; }, 10000)) return -1;
    frames = 0;
    QElapsedTimer wall;
    const qint64 cpuBefore = processCpuNs();
    wall.start();
    QTest::qWait(seconds * 1000);
    const double share = 100.0 * double(processCpuNs() - cpuBefore) / double(wall.nsecsElapsed());
    std::printf("  the terminal, loyalty scan screen: %.1f %% of one core (%d frames shown in "
                "%d s)\n",
                share, frames, seconds);
    return share;
}

// The file camera against GStreamer decoding the same video: target, at most 1.25 times.
void fileCamera(int seconds) {
    for (const QString pattern : {QStringLiteral("snow"), QStringLiteral("ball")}) {
        const QString video = testVideo(pattern);
        if (video.isEmpty()) {
            std::printf("  (no %s video: GStreamer's gst-launch-1.0 with vp8enc is needed)\n",
                        qPrintable(pattern));
            continue;
        }
        std::printf("file camera, 1280x720 30 fps VP8, %s:\n", qPrintable(pattern));
        const double floor = gstreamerFloor(video);
        std::printf("  GStreamer decoding it alone (vp8dec ! videoconvert ! fakesink sync=true): "
                    "%.1f %% of one core\n",
                    floor);
        const double terminal = fileCameraShare(video, seconds);
        const double ratio = floor > 0 && terminal > 0 ? terminal / floor : -1;
        std::printf("SUMMARY\tfile camera %s video vs GStreamer decoding it\t%.2fx (%.1f vs %.1f "
                    "%%)\t<= 1.25x\t%s\n",
                    qPrintable(pattern), ratio, terminal, floor,
                    ratio > 0 && ratio <= 1.25 ? "met" : "not met");
    }
}

// The terminal's own share: its highest phase less what the bare preview takes.
void aboveTheFloor(double terminal, double floor) {
    const double above = terminal - floor;
    std::printf(
        "SUMMARY\tscanner CPU above the bare preview, highest phase\t%.1f %%\t<= 5 %%\t%s\n", above,
        above <= 5 ? "met" : "not met");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // "every-second": as with scan-frames=every-second in the configuration file.
    if (app.arguments().contains(QStringLiteral("every-second")))
        ScanPipeline::setConfiguredFrameStep(ScanPipeline::FrameStep::EverySecondWhileNone);
    // "gui-stall": only the GUI thread at 30 frames a second.
    if (app.arguments().contains(QStringLiteral("gui-stall"))) {
        guiStall();
        return 0;
    }
    // "cpu": only the process's CPU share on the scan screens and the bare preview's (seconds
    // per phase after it).
    if (const qsizetype at = app.arguments().indexOf(QStringLiteral("cpu")); at > 0) {
        const int seconds = app.arguments().value(at + 1, QStringLiteral("20")).toInt();
        const double terminal = cpuShare(seconds > 0 ? seconds : 20);
        aboveTheFloor(terminal, previewFloor(seconds > 0 ? seconds : 20, kAppViewSize));
        return 0;
    }
    // "floor": only the bare preview's CPU share (seconds after it).
    if (const qsizetype at = app.arguments().indexOf(QStringLiteral("floor")); at > 0) {
        const int seconds = app.arguments().value(at + 1, QStringLiteral("20")).toInt();
        previewFloor(seconds > 0 ? seconds : 20, kAppViewSize);
        return 0;
    }
    // "file-camera": only the file camera against GStreamer's decoding (seconds after it).
    if (const qsizetype at = app.arguments().indexOf(QStringLiteral("file-camera")); at > 0) {
        const int seconds = app.arguments().value(at + 1, QStringLiteral("10")).toInt();
        fileCamera(seconds > 0 ? seconds : 10);
        return 0;
    }
    // "breakdown": only the per-frame cost of each stage.
    if (app.arguments().contains(QStringLiteral("breakdown"))) {
        breakdown(kAppViewSize);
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
    const double terminal = cpuShare(20);
    aboveTheFloor(terminal, previewFloor(20, kAppViewSize));
    fileCamera(10);
    breakdown(kAppViewSize);
    return 0;
}
