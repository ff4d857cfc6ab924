// Start-up cost of the terminal beside an empty Qt Widgets window built as its own executable
// (bench_startup_empty, next to this one, linking Qt Widgets only): the floor any Qt Widgets
// program pays.
//
// The parent starts both as child processes, alternately, and reads what each prints when its
// window has painted its first frame: the time since the process started (from /proc, so
// dynamic loading counts) and the peak resident memory. Targets: the terminal's median at most
// 1.3 times the empty window's, and at most 15 MiB more peak memory.
//
//   bench_startup [runs]        (default 10; children run with QT_QPA_PLATFORM=offscreen
//                                unless a platform is set)

#include "first_frame.h"

#include "app/tavrin_app.h"
#include "app/terminal_start.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int tavrinChild(int argc, char** argv) {
    // The start of tavrin's main, without its command line.
    QApplication app(argc, argv);
    const auto firstScreen = tavrin::TavrinApp::prepareFirstScreen();
    tavrin::TavrinApp::applyTheme();
    tavrin::registerPlatform();
    tavrin::TavrinApp root;
    bench::FirstFrame probe(root.window().centralWidget());
    root.window().show();
    return app.exec();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0;
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// One child run: {ms, peak kB}, or {-1, -1} when it failed.
std::pair<double, double> runChild(const QString& program, const QStringList& arguments,
                                   const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s", p.readAllStandardError().constData());
        return {-1, -1};
    }
    const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
    return {out.value(0).toDouble(), out.value(1).toDouble()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "--child-tavrin") == 0) return tavrinChild(argc, argv);

    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    QCoreApplication app(argc, argv);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
    const QString self = QCoreApplication::applicationFilePath();
    const QString empty = QDir(QCoreApplication::applicationDirPath())
                              .filePath(QStringLiteral("bench_startup_empty"));
    if (!QFile::exists(empty)) {
        std::fprintf(stderr, "%s is missing: build the bench_startup_empty target\n",
                     qPrintable(empty));
        return 1;
    }

    std::printf("run   empty window          tavrin introduction\n");
    std::vector<double> ms[2], kb[2];
    for (int i = 0; i < runs; ++i) {
        const auto [e, ek] = runChild(empty, {}, env);
        const auto [t, tk] = runChild(self, {QStringLiteral("--child-tavrin")}, env);
        if (e < 0 || t < 0) {
            std::fprintf(stderr, "a child did not report its first frame\n");
            return 1;
        }
        ms[0].push_back(e);
        kb[0].push_back(ek);
        ms[1].push_back(t);
        kb[1].push_back(tk);
        std::printf("%3d   %6.1f ms %6.1f MiB   %6.1f ms %6.1f MiB\n", i + 1, e, ek / 1024, t,
                    tk / 1024);
    }
    const double t0 = median(ms[0]), t1 = median(ms[1]);
    const double m0 = median(kb[0]) / 1024, m1 = median(kb[1]) / 1024;
    const double ratio = t1 / t0, extra = m1 - m0;
    std::printf("median    %6.1f ms %6.1f MiB   %6.1f ms %6.1f MiB   (%d runs each)\n", t0, m0, t1,
                m1, runs);
    std::printf("ratio %.2f (target <= 1.3), extra peak memory %.1f MiB (target <= 15)\n", ratio,
                extra);
    std::printf("SUMMARY\tstart-up to first frame vs empty window\t%.2fx (%.1f vs %.1f ms)\t"
                "<= 1.3x\t%s\n",
                ratio, t1, t0, ratio <= 1.3 ? "met" : "not met");
    std::printf("SUMMARY\tpeak memory at first frame over empty window\t+%.1f MiB (%.1f vs "
                "%.1f)\t<= +15 MiB\t%s\n",
                extra, m1, m0, extra <= 15 ? "met" : "not met");
    return 0;
}
