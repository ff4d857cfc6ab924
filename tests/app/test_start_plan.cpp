// What a start does, from its arguments, where it runs and the configuration file: answer and
// end, show the setup window, or run the terminal. The built program's own starts, and how
// each ends, are in test_terminal_start.

#include "app/terminal_start.h"
#include "support/config_file.h"

#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace tavrin;

namespace {

// Checks the decision a start comes to, without starting the program or opening a window. Each row
// of plan_data holds the inputs of one start (arguments, file text, built-in backend,
// surroundings) and the plan expected from them. For each row, plan() turns the inputs into a
// StartEnvironment with a file path in a fresh folder, calls planStart once and compares the
// fields of the result. Expected lines that name the file are completed there, as its path is not
// known before.
const QString kNoFile = QStringLiteral("<none>");
// A marker in the line column: the expected text depends on the file's path, so plan() asks
// noBackendLine for it.
const QString kNoBackend = QStringLiteral("<no backend>");
const QString kShop = QStringLiteral("https://shop.example.net");
const QString kLoopback = QStringLiteral("http://127.0.0.1:9");

// Stands for two flags of StartEnvironment: AtAShell has a terminal and a display, FromTheMenu a
// display only, NoDisplay neither.
enum Where { AtAShell, FromTheMenu, NoDisplay };

} // namespace

// Qt Test keeps column values as QVariant, so these types must be declared before addColumn and
// QFETCH can use them.
Q_DECLARE_METATYPE(StartPlan::Step)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(Where)

class StartPlanTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Values are matched to columns by position and type, so a new column needs a value at the
    // same place in every row.
    void plan_data() {
        QTest::addColumn<QStringList>("arguments"); // after the program's name
        QTest::addColumn<QString>("conf");          // the file's text, or kNoFile
        QTest::addColumn<QString>("buildDefault");
        QTest::addColumn<Where>("where");
        QTest::addColumn<StartPlan::Step>("step");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line"); // %1 for the file; kNoBackend for noBackendLine
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<std::optional<QString>>("cameraFile");
        using Step = StartPlan::Step;
        const QString none;
        const std::optional<QString> noCamera;
        const QString shopConf = "backend=" + kShop + "\n";
        const QString refusedConf = QStringLiteral("backend=%1\ncolour=teal\n").arg(kShop);
        const QString refusedLine = QStringLiteral(
            "tavrin: %1 line 2 has the unknown key 'colour' (only backend=, "
            "camera=, scanner-keyboard=, fullscreen=, scan-frames=, country= and language= are "
            "read).");

        // Asked of an installed package on a machine that has no settings and no display.
        QTest::newRow("--help, refused file")
            << QStringList{"--help"} << refusedConf << none << NoDisplay << Step::Help << 0 << none
            << none << false << noCamera;
        QTest::newRow("-v, no file") << QStringList{"-v"} << kNoFile << none << NoDisplay
                                     << Step::Version << 0 << none << none << false << noCamera;
        // Help wins even when --version comes first.
        QTest::newRow("--version --help")
            << QStringList{"--version", "--help"} << kNoFile << none << AtAShell << Step::Help << 0
            << none << none << false << noCamera;

        QTest::newRow("set up, at a shell") << QStringList() << shopConf << none << AtAShell
                                            << Step::Run << 0 << none << kShop << false << noCamera;
        QTest::newRow("set up, from the menu")
            << QStringList() << shopConf << none << FromTheMenu << Step::Run << 0 << none << kShop
            << false << noCamera;
        // With no file, the backend built into the program is enough to run.
        QTest::newRow("built-in origin, no file")
            << QStringList() << kNoFile << kLoopback << FromTheMenu << Step::Run << 0 << none
            << kLoopback << false << noCamera;
        // Qt's own options are judged by the QApplication, later.
        QTest::newRow("an option of Qt")
            << QStringList{"-platform", "offscreen"} << shopConf << none << NoDisplay << Step::Run
            << 0 << none << kShop << false << noCamera;
        // Read as single letters, these would hold -v and -h.
        QTest::newRow("-reverse, of Qt")
            << QStringList{"-reverse"} << shopConf << none << FromTheMenu << Step::Run << 0 << none
            << kShop << false << noCamera;
        // The option's value is a separate argument, and it must not stop the start either.
        QTest::newRow("-stylesheet, of Qt")
            << QStringList{"-stylesheet", "shop.qss"} << shopConf << none << FromTheMenu
            << Step::Run << 0 << none << kShop << false << noCamera;

        QTest::newRow("no backend, at a shell")
            << QStringList() << kNoFile << none << AtAShell << Step::Answer << 1 << kNoBackend
            << none << false << noCamera;
        // The window needs a display and no terminal; the other two places get the line as an
        // answer, also with status 1. The file's fullscreen setting is kept although the backend
        // is missing.
        QTest::newRow("no backend, from the menu") << QStringList() << "fullscreen=true\n"
                                                   << none << FromTheMenu << Step::SetupWindow << 1
                                                   << kNoBackend << none << true << noCamera;
        QTest::newRow("no backend, no display")
            << QStringList() << kNoFile << none << NoDisplay << Step::Answer << 1 << kNoBackend
            << none << false << noCamera;
        QTest::newRow("refused file, at a shell")
            << QStringList() << refusedConf << none << AtAShell << Step::Answer << 1 << refusedLine
            << none << false << noCamera;
        QTest::newRow("refused file, from the menu")
            << QStringList() << refusedConf << none << FromTheMenu << Step::SetupWindow << 1
            << refusedLine << none << false << noCamera;
        QTest::newRow("refused file, no display")
            << QStringList() << refusedConf << none << NoDisplay << Step::Answer << 1 << refusedLine
            << none << false << noCamera;

        // --backend takes the place of the file's backend= line, and only of it.
        QTest::newRow("--backend over the file's")
            << QStringList{"--backend", kLoopback} << shopConf + "fullscreen=true\n"
            << none << FromTheMenu << Step::Run << 0 << none << kLoopback << true << noCamera;
        QTest::newRow("--backend, no file")
            << QStringList{"--backend=" + kLoopback} << kNoFile << none << AtAShell << Step::Run
            << 0 << none << kLoopback << false << noCamera;
        // A refused option does not fall back to the file's backend, valid as that is here.
        QTest::newRow("--backend refused")
            << QStringList{"--backend", "http://shop.example.net"} << shopConf << none << AtAShell
            << Step::Answer << 1
            << "tavrin: --backend 'http://shop.example.net' is refused: use https://host[:port] "
               "without a path, or http:// only for a loopback host (127.0.0.0/8, [::1], "
               "localhost)."
            << none << false << noCamera;
        // A valid --backend does not excuse a bad line about something else: the start is refused
        // and the origin stays empty.
        QTest::newRow("--backend, refused line elsewhere")
            << QStringList{"--backend", kLoopback} << "fullscreen=yes\n"
            << none << FromTheMenu << Step::SetupWindow << 1
            << "tavrin: %1 line 1: fullscreen is 'true' or 'false', not 'yes'." << none << false
            << noCamera;

        QTest::newRow("--fullscreen")
            << QStringList{"--fullscreen"} << shopConf << none << FromTheMenu << Step::Run << 0
            << none << kShop << true << noCamera;
        QTest::newRow("--camera-file")
            << QStringList{"--camera-file", "/srv/codes.mp4"} << shopConf << none << FromTheMenu
            << Step::Run << 0 << none << kShop << false
            << std::optional<QString>(QStringLiteral("/srv/codes.mp4"));
    }

    void plan() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, conf);
        QFETCH(QString, buildDefault);
        QFETCH(Where, where);
        QFETCH(StartPlan::Step, step);
        QFETCH(int, status);
        QFETCH(QString, line);
        QFETCH(QString, origin);
        QFETCH(bool, fullscreen);
        QFETCH(std::optional<QString>, cameraFile);
        QTemporaryDir dir;
        StartEnvironment environment;
        environment.onATerminal = where == AtAShell;
        environment.hasDisplay = where != NoDisplay;
        environment.buildDefault = buildDefault;
        // Without a file the path is still set, to a name in the empty folder, because the
        // no-backend line has to name it.
        environment.configPath = conf == kNoFile ? dir.filePath(QStringLiteral("tavrin.conf"))
                                                 : test::writeConfigFile(dir, conf.toUtf8());
        QVERIFY(!environment.configPath.isEmpty());

        // planStart expects the program's name first, which the rows leave out.
        const StartPlan plan =
            planStart(QStringList{QStringLiteral("tavrin")} + arguments, environment);
        QCOMPARE(plan.step, step);
        QCOMPARE(plan.status, status);
        // Three cases: the marker, a text with %1 to fill in, and a text compared as it is.
        // Calling arg() on a text without %1 would only draw a warning from Qt.
        QCOMPARE(plan.line, line == kNoBackend ? noBackendLine(environment.configPath)
                            : line.contains(QLatin1String("%1")) ? line.arg(environment.configPath)
                                                                 : line);
        // For these two steps the settings are not compared: the answer is the same whatever the
        // file says, as the --help row with a refused file shows.
        if (step == StartPlan::Step::Help || step == StartPlan::Step::Version) return;
        QCOMPARE(plan.settings.origin, origin);
        // A missing backend is not an error in the settings. The file with only fullscreen=true
        // leads to the setup window yet is ok(), while the one with the unknown key is not.
        QCOMPARE(plan.settings.ok(), step == StartPlan::Step::Run || line == kNoBackend);
        QCOMPARE(plan.settings.fullscreen, fullscreen);
        QCOMPARE(plan.cameraFile, cameraFile);
    }
};

// Runs with a QCoreApplication only, so the test itself needs no display, and the NoDisplay rows
// are just a flag.
QTEST_GUILESS_MAIN(StartPlanTest)
#include "test_start_plan.moc"
