// Start-up cost of the terminal beside two floors built as executables of their own that link
// Qt Widgets only (next to this one): an empty window (bench_startup_empty), what any Qt
// Widgets program pays, and a window showing one line in the bundled semi-bold face
// (bench_startup_text), what a program that shows branded text pays.
//
// The parent starts the three as child processes, alternately, and reads what each prints when
// its window has painted its first frame: the time since the process started (from /proc, so
// dynamic loading counts) and the peak resident memory. Targets, against the text window: the
// terminal's median at most 1.2 times its median, and at most 10 MiB more peak memory. The
// empty window's figures are shown beside them.
//
//   bench_startup [runs]        (default 10; children run with QT_QPA_PLATFORM=offscreen
//                                unless a platform is set)

#include "first_frame.h"

#include "app/tavrin_app.h"
#include "app/terminal_start.h"
#include "platform/translation.h"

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
    tavrin::installTranslation(tavrin::chooseLanguage(QString(), QLocale::system().uiLanguages()));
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
    const QDir here(QCoreApplication::applicationDirPath());
    const QString floors[] = {here.filePath(QStringLiteral("bench_startup_empty")),
                              here.filePath(QStringLiteral("bench_startup_text"))};
    for (const QString& floor : floors) {
        if (!QFile::exists(floor)) {
            std::fprintf(stderr, "%s is missing: build the bench_startup target\n",
                         qPrintable(floor));
            return 1;
        }
    }

    std::printf("run   empty window          text window           tavrin introduction\n");
    enum { Empty, Text, Tavrin };
    std::vector<double> ms[3], kb[3];
    for (int i = 0; i < runs; ++i) {
        const std::pair<double, double> one[3] = {
            runChild(floors[Empty], {}, env), runChild(floors[Text], {}, env),
            runChild(self, {QStringLiteral("--child-tavrin")}, env)};
        for (int c = 0; c < 3; ++c) {
            if (one[c].first < 0) {
                std::fprintf(stderr, "a child did not report its first frame\n");
                return 1;
            }
            ms[c].push_back(one[c].first);
            kb[c].push_back(one[c].second);
        }
        std::printf("%3d   %6.1f ms %6.1f MiB   %6.1f ms %6.1f MiB   %6.1f ms %6.1f MiB\n", i + 1,
                    one[Empty].first, one[Empty].second / 1024, one[Text].first,
                    one[Text].second / 1024, one[Tavrin].first, one[Tavrin].second / 1024);
    }
    double t[3], m[3];
    for (int c = 0; c < 3; ++c) {
        t[c] = median(ms[c]);
        m[c] = median(kb[c]) / 1024;
    }
    const double ratio = t[Tavrin] / t[Text], extra = m[Tavrin] - m[Text];
    std::printf("median    %6.1f ms %6.1f MiB   %6.1f ms %6.1f MiB   %6.1f ms %6.1f MiB   (%d runs "
                "each)\n",
                t[Empty], m[Empty], t[Text], m[Text], t[Tavrin], m[Tavrin], runs);
    std::printf("ratio to the text window %.2f (target <= 1.2), to the empty window %.2f; extra "
                "peak memory over the text window %.1f MiB (target <= 10)\n",
                ratio, t[Tavrin] / t[Empty], extra);
    std::printf("SUMMARY\tstart-up to first frame vs text window\t%.2fx (%.1f vs %.1f ms; empty "
                "window %.1f ms, %.2fx)\t<= 1.2x\t%s\n",
                ratio, t[Tavrin], t[Text], t[Empty], t[Tavrin] / t[Empty],
                ratio <= 1.2 ? "met" : "not met");
    std::printf("SUMMARY\tpeak memory at first frame over text window\t+%.1f MiB (%.1f vs %.1f; "
                "empty window %.1f)\t<= +10 MiB\t%s\n",
                extra, m[Tavrin], m[Text], m[Empty], extra <= 10 ? "met" : "not met");
    return 0;
}
