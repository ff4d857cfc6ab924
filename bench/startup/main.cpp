// Start-up cost of the terminal beside an empty Qt Widgets window built the same way.
//
// The parent starts itself as a child process, several times in each mode, and reads what
// the child prints when its window has painted its first frame: the time since the process
// started (from /proc, so dynamic loading counts) and the peak resident memory.
//
//   bench_startup [runs]        (default 7; children run with QT_QPA_PLATFORM=offscreen
//                                unless a platform is set)

#include "app/tavrin_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Milliseconds since this process was started by the kernel.
double msSinceProcessStart() {
    QFile stat("/proc/self/stat");
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 of the whole line
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

long peakRssKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Reports once, after the first frame of `widget` has been painted.
class FirstFrame : public QObject {
  public:
    explicit FirstFrame(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, [] {
                std::printf("%.2f %ld\n", msSinceProcessStart(), peakRssKb());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

  private:
    bool done_ = false;
};

int child(int argc, char** argv, bool tavrin) {
    QApplication app(argc, argv);
    if (tavrin) {
        tavrin::TavrinApp::applyTheme();
        tavrin::registerPlatform();
        tavrin::TavrinApp root;
        FirstFrame probe(root.window().centralWidget());
        root.window().show();
        return app.exec();
    }
    QMainWindow window;
    window.setWindowTitle("empty");
    window.resize(1280, 800);
    auto* body = new QWidget;
    window.setCentralWidget(body);
    FirstFrame probe(body);
    window.show();
    return app.exec();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 &&
        (qstrcmp(argv[1], "--child-tavrin") == 0 || qstrcmp(argv[1], "--child-empty") == 0))
        return child(argc, argv, qstrcmp(argv[1], "--child-tavrin") == 0);

    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QCoreApplication app(argc, argv);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");

    std::vector<double> ms[2], kb[2];
    const char* modes[2] = {"--child-empty", "--child-tavrin"};
    for (int i = 0; i < runs; ++i) {
        for (int m = 0; m < 2; ++m) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QCoreApplication::applicationFilePath(), {modes[m]});
            if (!p.waitForFinished(60000)) {
                std::fprintf(stderr, "child %s did not finish\n", modes[m]);
                return 1;
            }
            const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
            ms[m].push_back(out.value(0).toDouble());
            kb[m].push_back(out.value(1).toDouble());
        }
    }
    const double t0 = median(ms[0]), t1 = median(ms[1]), m0 = median(kb[0]), m1 = median(kb[1]);
    std::printf("runs each: %d\n", runs);
    std::printf("empty window:  first frame %.1f ms, peak RSS %.1f MB\n", t0, m0 / 1024);
    std::printf("tavrin intro:  first frame %.1f ms, peak RSS %.1f MB\n", t1, m1 / 1024);
    std::printf("ratio %.2f (target <= 1.3), extra memory %.1f MB (target <= 25)\n", t1 / t0,
                (m1 - m0) / 1024);
    return 0;
}
