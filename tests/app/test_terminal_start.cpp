// How the terminal starts as an installed program: without a backend or with a refused
// configuration (a line at a shell, a window from the menu), as a kiosk, and as the one
// terminal of its user. The command-line cases run the built program itself, as a shell or
// the menu would; the window cases run it on a private X server.

#include "app/setup_notice.h"
#include "app/tavrin_app.h"
#include "app/terminal_start.h"
#include "platform/installation_settings.h"
#include "platform/single_instance.h"
#include "screens/onboarding.h"
#include "support/config_file.h"
#include "support/test_env.h"
#include "support/wait_until.h"
#include "widgets/button.h"

#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

using namespace tavrin;

namespace {

const QString kProgram = QStringLiteral(TAVRIN_PROGRAM);
// A start under the sanitizers takes seconds; these bound a hang, not a speed.
constexpr int kStartMs = 60000;

// The environment of a user of their own: a fresh home, data, configuration and runtime
// folder, and the settings file `conf` (none for an empty string).
struct UserEnvironment {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString confPath;

    explicit UserEnvironment(const QString& conf = {}) {
        confPath = conf.isEmpty() ? home.filePath(QStringLiteral("tavrin.conf"))
                                  : test::writeConfigFile(home, conf.toUtf8());
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("TAVRIN_CONFIG"), confPath);
    }
};

// The built program with `env`; its standard input the slave side of a new terminal when
// `onATerminal` (a start from a shell), else a pipe, as from a menu.
struct Run {
    QProcess process;
    int master = -1;
    int slave = -1;

    Run(const QProcessEnvironment& env, bool onATerminal, const QStringList& arguments = {}) {
        process.setProcessEnvironment(env);
        if (onATerminal && ::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
            const int terminal = slave;
            process.setChildProcessModifier([terminal] { ::dup2(terminal, STDIN_FILENO); });
        }
        process.start(kProgram, arguments);
        process.waitForStarted(kStartMs);
    }
    ~Run() {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(kStartMs)) process.kill();
        }
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }
};

// A private X server for the starts that show a window, as a desktop session runs them.
struct PrivateX {
    QProcess server;
    QString display;
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1000;

    bool start() {
        // The server takes a display number nobody holds and writes it out once it accepts
        // connections.
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kWidth).arg(kHeight)});
        if (!server.waitForStarted(5000)) return false;
        QByteArray number;
        while (!number.endsWith('\n')) {
            if (!server.waitForReadyRead(10000)) return false;
            number += server.readAllStandardOutput();
        }
        display = u':' + QString::fromLatin1(number.trimmed());
        return true;
    }
    ~PrivateX() {
        if (server.state() == QProcess::NotRunning) return;
        server.terminate();
        server.waitForFinished(5000);
    }

    // `env` with this server as the display of a desktop session.
    QProcessEnvironment on(QProcessEnvironment env) const {
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }
};

// A top-level window of the X server titled "Tavrin" and shown; 0 when there is none.
Window shownTavrinWindow(Display* x, Window parent) {
    Window root = 0;
    Window parentOut = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, parent, &root, &parentOut, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        char* name = nullptr;
        if (XGetWindowAttributes(x, children[i], &attributes) &&
            attributes.map_state == IsViewable && XFetchName(x, children[i], &name) && name) {
            if (QByteArray(name) == "Tavrin") found = children[i];
        }
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}

// The program's shown window on `display`: waits for it, then gives its size or closes it as
// a window manager's close button does.
class XWindows {
  public:
    explicit XWindows(const QString& display) : x_(XOpenDisplay(qPrintable(display))) {
        // A window may go between being listed and being asked about: not worth an exit.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~XWindows() {
        if (x_) XCloseDisplay(x_);
    }
    bool open() const { return x_; }

    Window waitForWindow(const QProcess& program) {
        Window found = 0;
        waitFor(
            [&] {
                found = shownTavrinWindow(x_, DefaultRootWindow(x_));
                return found != 0 || program.state() != QProcess::Running;
            },
            kStartMs);
        return found;
    }
    // Waits until `done()` holds, looking again whenever the server reports a window made,
    // mapped, moved, resized or renamed (or this process has an event of its own), never on
    // a clock.
    template <typename Predicate> bool waitFor(Predicate done, int timeoutMs) {
        const Window root = DefaultRootWindow(x_);
        XSelectInput(x_, root, SubstructureNotifyMask);
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        // A title may be set after its window is made: their property changes are events too.
        if (XQueryTree(x_, root, &parent, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i)
                XSelectInput(x_, children[i], PropertyChangeMask);
            if (children) XFree(children);
        }
        QSocketNotifier server(ConnectionNumber(x_), QSocketNotifier::Read);
        const bool met = test::waitUntil(
            [&] {
                bool holds = false;
                // An answer read for `done` may bring events with it: those are looked at too.
                do {
                    while (XPending(x_) > 0) {
                        XEvent event;
                        XNextEvent(x_, &event);
                        if (event.type == CreateNotify)
                            XSelectInput(x_, event.xcreatewindow.window, PropertyChangeMask);
                    }
                    holds = done();
                } while (!holds && XEventsQueued(x_, QueuedAlready) > 0);
                return holds;
            },
            timeoutMs);
        XSelectInput(x_, root, NoEventMask);
        return met;
    }
    QSize size(Window w) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(x_, w, &attributes)) return {};
        return {attributes.width, attributes.height};
    }
    void close(Window w) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(x_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(x_, w, False, NoEventMask, &event);
        XFlush(x_);
    }

  private:
    Display* x_;
};

// Whether a process holds the kernel lock on `path` (taken and let go at once when free).
bool lockHeld(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// An environment without a session bus to reach.
void withoutABus(QProcessEnvironment& env) {
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=/nonexistent/tavrin-test-bus"));
}

// The labels of a window, one a line, in their order.
QString shownText(const QWidget& window) {
    QString shown;
    for (const QLabel* label : window.findChildren<QLabel*>())
        shown += label->text() + u'\n';
    return shown;
}

// Puts XDG_RUNTIME_DIR and XDG_DATA_HOME back as they were when it goes.
auto environmentRestorer() {
    std::vector<std::pair<const char*, QByteArray>> saved;
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_DATA_HOME"})
        saved.emplace_back(name, qgetenv(name));
    return qScopeGuard([saved] {
        for (const auto& [name, value] : saved) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    });
}

bool busNameTaken(const QDBusConnection& bus) {
    return bus.interface()->isServiceRegistered(QString::fromLatin1(SingleInstance::kServiceName));
}

// Records the size of a widget's window the first time `type` reaches the widget.
class FirstSeen : public QObject {
  public:
    FirstSeen(QWidget* widget, QEvent::Type type) : type_(type) {
        widget->installEventFilter(this);
    }
    std::optional<QSize> size;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == type_ && !size)
            size = static_cast<QWidget*>(watched)->window()->size();
        return false;
    }

  private:
    QEvent::Type type_;
};

} // namespace

class TerminalStartTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        TavrinApp::applyTheme();
        QVERIFY2(x_.start(), "Xvfb did not start");
    }

    // A start that has nowhere to show a window (a shell, or no display) prints the one line
    // and ends with 1, whether no file exists or the file names no backend.
    void noBackendIsOneLineAtAShell_data() {
        QTest::addColumn<QString>("conf");
        QTest::addColumn<bool>("onATerminal");
        QTest::addColumn<bool>("display");
        QTest::newRow("shell, no file") << QString() << true << true;
        QTest::newRow("shell, file without backend")
            << "# backend=https://shop.example.net\nfullscreen=true\n"
            << true << true;
        QTest::newRow("no terminal, no display") << QString() << false << false;
    }
    void noBackendIsOneLineAtAShell() {
        QFETCH(QString, conf);
        QFETCH(bool, onATerminal);
        QFETCH(bool, display);
        UserEnvironment user(conf);
        if (!display) {
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                user.env.remove(QLatin1String(name));
        }
        Run run(user.env, onATerminal);
        QVERIFY(run.process.waitForFinished(kStartMs));
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 1);
        QCOMPARE(QString::fromLocal8Bit(run.process.readAllStandardError()),
                 noBackendLine(user.confPath) + u'\n');
        QVERIFY(run.process.readAllStandardOutput().isEmpty());
    }

    // From the menu: the window asks the person at the screen to fetch whoever set the
    // terminal up, then gives that administrator the file and the two lines to copy; its one
    // button (or Escape) ends it.
    void noBackendWindowFromTheMenu_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Quit") << false;
        QTest::newRow("Escape") << true;
    }
    void noBackendWindowFromTheMenu() {
        QFETCH(bool, byEscape);
        const QString path = QStringLiteral("/srv/kiosk/tavrin.conf");
        SetupNotice notice(InstallationSettings{}, path);
        notice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        const QString shown = shownText(notice);
        QCOMPARE(shown, "Please ask whoever set up this terminal to finish setting it up\n"
                        "That is usually your shop's administrator. Tavrin cannot start until it "
                        "knows which backend to sign in to; what they need is below.\n"
                        "For the administrator: no backend is set for this terminal. Add this line "
                        "to /srv/kiosk/tavrin.conf, with your shop's backend:\n"
                        "backend=https://backend.example.net\n"
                        "For the local demo backend (the tavrin-devbackend package), the line is:\n"
                        "backend=http://127.0.0.1:8787\n"
                        "Then start Tavrin again.\n");
        QCOMPARE(notice.findChildren<QPushButton*>().size(), 1);
        QCOMPARE(notice.quitButton()->text(), QStringLiteral("Quit"));
        QCOMPARE(notice.quitButton()->accessibleName(), QStringLiteral("Quit"));
        if (byEscape)
            QTest::keyClick(&notice, Qt::Key_Escape);
        else
            QTest::mouseClick(notice.quitButton(), Qt::LeftButton);
        QTRY_VERIFY(!notice.isVisible());
    }

    // A refused configuration from the menu: the same ask first, then the file, the line as
    // written and what is wrong with it.
    void refusedWindowFromTheMenu_data() {
        QTest::addColumn<QByteArray>("conf"); // the file's bytes
        QTest::addColumn<QString>("option");  // --backend, when given
        QTest::addColumn<QString>("where");   // with %1 for the file's path
        QTest::addColumn<QString>("line");    // the line shown as written; empty for none
        QTest::addColumn<QString>("then");
        const QString correctLine =
            QStringLiteral("Correct the line or remove it, then start Tavrin again.");
        QTest::newRow("unknown key")
            << QByteArray("backend=https://shop.example.net\ncolour = teal\n") << QString()
            << "For the administrator: Tavrin refuses line 2 of %1:"
            << "colour = teal" << correctLine;
        QTest::newRow("not UTF-8")
            << QByteArray("camera=Cam\xE9ra\n") << QString()
            << "For the administrator: Tavrin refuses line 1 of %1:" << QString() << correctLine;
        QTest::newRow("too large") << QByteArray(kConfigFileMaxBytes + 1, '#') << QString()
                                   << "For the administrator: Tavrin refuses %1." << QString()
                                   << "Correct it, then start Tavrin again.";
        QTest::newRow("--backend refused")
            << QByteArray() << "http://shop.example.net"
            << "For the administrator: Tavrin refuses the backend it was given." << QString()
            << "Correct it, then start Tavrin again.";
    }
    void refusedWindowFromTheMenu() {
        QFETCH(QByteArray, conf);
        QFETCH(QString, option);
        QFETCH(QString, where);
        QFETCH(QString, line);
        QFETCH(QString, then);
        QTemporaryDir dir;
        const QString path = test::writeConfigFile(dir, conf);
        QVERIFY(!path.isEmpty());
        const InstallationSettings refused = readInstallationSettings(
            QString(), path, option.isEmpty() ? std::nullopt : std::optional(option));
        QVERIFY(!refused.ok());

        SetupNotice notice(refused, path);
        notice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        QStringList expected{
            QStringLiteral("Please ask whoever set up this terminal to correct its settings"),
            QStringLiteral("That is usually your shop's administrator. Tavrin cannot start with "
                           "its settings as they are; what they need is below."),
            where.contains(QLatin1String("%1")) ? where.arg(path) : where};
        if (!line.isEmpty()) expected << line;
        expected << refused.error.mid(QStringLiteral("tavrin: ").size()) << then;
        QCOMPARE(shownText(notice), expected.join(u'\n') + u'\n');
        QCOMPARE(notice.findChildren<QPushButton*>().size(), 1);
        QTest::mouseClick(notice.quitButton(), Qt::LeftButton);
        QTRY_VERIFY(!notice.isVisible());
    }

    // Every start that ends early ends with its status, however often it is tried: nothing
    // it started is still running as the process ends. At a shell (the output read through a
    // pipe, as a supervisor reads it).
    void earlyEndsAtAShell_data() {
        QTest::addColumn<QString>("conf"); // the file's text; "/dev/zero" for that
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("onX"); // a desktop's terminal window, else offscreen
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line"); // stderr's one line, with %1 for the file
        QTest::addColumn<int>("tries");
        const QString refusedKey = QStringLiteral(
            "tavrin: %1 line 2 has the unknown key 'colour' (only backend=, "
            "camera=, scanner-keyboard=, fullscreen=, scan-frames=, country= and language= are "
            "read).\n");
        const QString refusedConf = QStringLiteral("backend=http://127.0.0.1:9\ncolour=teal\n");
        // A sanitizer's report of a thread that outlived the run would follow the line; one
        // start in fifteen or so showed it when the decodes started before the file was read.
        QTest::newRow("refused key, on X")
            << refusedConf << QStringList() << true << 1 << refusedKey << 60;
        QTest::newRow("refused key")
            << refusedConf << QStringList() << false << 1 << refusedKey << 20;
        QTest::newRow("/dev/zero") << "/dev/zero" << QStringList() << true << 1
                                   << "tavrin: %1 is larger than 64 KiB, too large for a "
                                      "settings file.\n"
                                   << 5;
        QTest::newRow("--backend refused")
            << "fullscreen=true\n"
            << QStringList{"--backend", "http://shop.example.net"} << true << 1
            << "tavrin: --backend 'http://shop.example.net' is refused: use https://host[:port] "
               "without a path, or http:// only for a loopback host (127.0.0.0/8, [::1], "
               "localhost).\n"
            << 5;
        QTest::newRow("--backend, refused line elsewhere")
            << "fullscreen=yes\n"
            << QStringList{"--backend", "http://127.0.0.1:9"} << true << 1
            << "tavrin: %1 line 1: fullscreen is 'true' or 'false', not 'yes'.\n"
            << 5;
        QTest::newRow("--version")
            << QString() << QStringList{"--version"} << true << 0 << QString() << 5;
        QTest::newRow("--help") << QString() << QStringList{"--help"} << true << 0 << QString()
                                << 5;
    }
    void earlyEndsAtAShell() {
        QFETCH(QString, conf);
        QFETCH(QStringList, arguments);
        QFETCH(bool, onX);
        QFETCH(int, status);
        QFETCH(QString, line);
        QFETCH(int, tries);
        const bool device = conf == QLatin1String("/dev/zero");
        UserEnvironment user(device ? QString() : conf);
        if (device) user.env.insert(QStringLiteral("TAVRIN_CONFIG"), conf);
        if (!onX) {
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
                user.env.remove(QLatin1String(name));
            user.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        const QString path = device ? conf : user.confPath;
        for (int i = 0; i < tries; ++i) {
            Run run(onX ? x_.on(user.env) : user.env, true, arguments);
            QVERIFY(run.process.waitForFinished(kStartMs));
            QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(run.process.exitCode(), status);
            const QString printed = QString::fromLocal8Bit(run.process.readAllStandardError());
            if (!line.isEmpty())
                QCOMPARE(printed, line.contains(QLatin1String("%1")) ? line.arg(path) : line);
            else
                QCOMPARE(printed, QString());
        }
    }

    // From the menu of a desktop (no terminal, the output to a pipe): a refused file shows
    // its window, which ends the run with 1 when it is closed; a terminal whose window is
    // closed as it starts ends with 0. However often it is tried.
    void earlyEndsFromTheMenu_data() {
        QTest::addColumn<QString>("conf");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line"); // stderr's one line, with %1 for the file
        QTest::addColumn<int>("tries");
        QTest::newRow("refused file: its window")
            << "colour=teal\n"
            << 1
            << "tavrin: %1 line 1 has the unknown key 'colour' (only backend=, camera=, "
               "scanner-keyboard=, fullscreen=, scan-frames=, country= and language= are read).\n"
            << 20;
        QTest::newRow("no backend: its window") << "fullscreen=true\n" << 1 << "no backend" << 5;
        QTest::newRow("the terminal, closed at once") << "backend=http://127.0.0.1:9\n"
                                                      << 0 << QString() << 10;
    }
    void earlyEndsFromTheMenu() {
        QFETCH(QString, conf);
        QFETCH(int, status);
        QFETCH(QString, line);
        QFETCH(int, tries);
        UserEnvironment user(conf);
        if (line == QLatin1String("no backend")) line = noBackendLine(user.confPath) + u'\n';
        // One terminal a user: each try must find no other, whether by bus or by lock.
        withoutABus(user.env);
        user.env.insert(QStringLiteral("XDG_RUNTIME_DIR"), user.home.path());
        XWindows windows(x_.display);
        QVERIFY(windows.open());
        for (int i = 0; i < tries; ++i) {
            Run run(x_.on(user.env), false);
            const Window shown = windows.waitForWindow(run.process);
            // What it printed is read only when there is no window: it is compared below.
            QVERIFY2(shown, shown ? "" : run.process.readAllStandardError().constData());
            windows.close(shown);
            QVERIFY(run.process.waitForFinished(kStartMs));
            QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(run.process.exitCode(), status);
            const QString printed = QString::fromLocal8Bit(run.process.readAllStandardError());
            if (!line.isEmpty())
                QCOMPARE(printed,
                         line.contains(QLatin1String("%1")) ? line.arg(user.confPath) : line);
            else
                QVERIFY2(!printed.contains(QLatin1String("Sanitizer")), qPrintable(printed));
        }
    }

    // --backend takes the place of the file's backend line only: a kiosk's file still makes
    // the window cover the screen.
    void optionKeepsTheKiosk_data() {
        QTest::addColumn<QString>("conf");
        QTest::addColumn<QSize>("size");
        QTest::newRow("fullscreen=true") << "backend=https://shop.example.net\nfullscreen=true\n"
                                         << QSize(PrivateX::kWidth, PrivateX::kHeight);
        QTest::newRow("no fullscreen line") << "backend=https://shop.example.net\n"
                                            << TavrinApp::initialSize;
    }
    void optionKeepsTheKiosk() {
        QFETCH(QString, conf);
        QFETCH(QSize, size);
        UserEnvironment user(conf);
        withoutABus(user.env);
        user.env.insert(QStringLiteral("XDG_RUNTIME_DIR"), user.home.path());
        XWindows windows(x_.display);
        QVERIFY(windows.open());
        Run run(x_.on(user.env), false,
                {QStringLiteral("--backend"), QStringLiteral("http://127.0.0.1:9")});
        const Window shown = windows.waitForWindow(run.process);
        QVERIFY2(shown, run.process.readAllStandardError().constData());
        windows.waitFor([&] { return windows.size(shown) == size; }, kStartMs);
        QTRY_COMPARE_WITH_TIMEOUT(windows.size(shown), size, kStartMs);
        windows.close(shown);
        QVERIFY(run.process.waitForFinished(kStartMs));
        QCOMPARE(run.process.exitCode(), 0);
    }

    // What the start sets off beside the GUI thread ends with the object that holds it: the
    // run makes it only once it goes ahead, and keeps it until the window is gone.
    void firstScreenDecodesEndWithTheirHolder() {
        QCOMPARE(Onboarding::decodesRunning(), 0);
        { const Onboarding::Prepared prepared = TavrinApp::prepareFirstScreen(); }
        QCOMPARE(Onboarding::decodesRunning(), 0);
        // And the screen made while it lives takes them over.
        test::TestStores stores;
        const Onboarding::Prepared prepared = TavrinApp::prepareFirstScreen();
        {
            TavrinApp root(QStringLiteral("http://127.0.0.1:9"));
            QVERIFY(root.window().findChild<Onboarding*>());
        }
        QCOMPARE(Onboarding::decodesRunning(), 0);
    }

    // Started from the menu with no backend, the program keeps its window up (it does not
    // end on its own) as the user's one terminal; a second start brings it forward and ends
    // with 0; so does a second start of a terminal that has a backend.
    void secondStartHandsOverAndEnds_data() {
        QTest::addColumn<QString>("conf");
        QTest::newRow("no backend: the notice") << QString();
        QTest::newRow("with a backend: the terminal") << "backend=http://127.0.0.1:9\n";
        QTest::newRow("refused file: the notice") << "colour=teal\n";
    }
    void secondStartHandsOverAndEnds() {
        QFETCH(QString, conf);
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY2(bus.isConnected(), "needs a session bus (scripts/test starts one)");
        QVERIFY(!busNameTaken(bus));
        UserEnvironment user(conf);
        Run first(user.env, false);
        QTRY_VERIFY_WITH_TIMEOUT(busNameTaken(bus) || first.process.state() == QProcess::NotRunning,
                                 kStartMs);
        QCOMPARE(first.process.state(), QProcess::Running);

        Run second(user.env, false);
        QVERIFY(second.process.waitForFinished(kStartMs));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
        QCOMPARE(first.process.state(), QProcess::Running);

        first.process.terminate();
        QVERIFY(first.process.waitForFinished(kStartMs));
        QTRY_VERIFY_WITH_TIMEOUT(!busNameTaken(bus), kStartMs);
    }

    // The hand-over itself, in one process: two connections to the bus stand for two runs.
    void laterClaimRaisesTheFirst() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY2(bus.isConnected(), "needs a session bus (scripts/test starts one)");
        QTemporaryDir runtime;
        auto connect = [](const char* name) {
            return QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                 QString::fromLatin1(name));
        };
        {
            SingleInstance first(connect("first run"), runtime.path());
            QCOMPARE(first.claim(), SingleInstance::Claim::First);
            QSignalSpy raised(&first, &SingleInstance::activationRequested);

            SingleInstance second(connect("second run"), runtime.path());
            QCOMPARE(second.claim(), SingleInstance::Claim::RaisedOther);
            QCOMPARE(raised.count(), 1);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("first run"));
        QDBusConnection::disconnectFromBus(QStringLiteral("second run"));
        // The name goes with its run: the next start is the first again.
        QTRY_VERIFY(!busNameTaken(bus));
        SingleInstance next(connect("next run"), runtime.path());
        QCOMPARE(next.claim(), SingleInstance::Claim::First);
    }

    // Without a session bus, the kernel lock on a file in the runtime folder: a second run is
    // kept out while the first lives, and the next one starts after it.
    void lockFileWithoutABus_data() {
        QTest::addColumn<bool>("named"); // the folder given, or the user's runtime folder
        QTest::newRow("folder given") << true;
        QTest::newRow("XDG_RUNTIME_DIR") << false;
    }
    void lockFileWithoutABus() {
        QFETCH(bool, named);
        QTemporaryDir runtime; // 0700, as the runtime folder must be
        const auto restore = environmentRestorer();
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        const QDBusConnection none(QStringLiteral("no session bus"));
        QVERIFY(!none.isConnected());
        const QString folder = named ? runtime.filePath(QStringLiteral("run/user")) : QString();
        const QString lockFile = QDir(named ? folder : runtime.path())
                                     .filePath(QLatin1String(SingleInstance::kLockFileName));
        {
            SingleInstance first(none, folder);
            QCOMPARE(first.claim(), SingleInstance::Claim::First);
            QCOMPARE(first.lockFile(), lockFile);
            QVERIFY(first.error().isEmpty());
            QVERIFY(lockHeld(lockFile));
            SingleInstance second(none, folder);
            QCOMPARE(second.claim(), SingleInstance::Claim::OtherRunning);
        }
        QVERIFY(!lockHeld(lockFile));
        SingleInstance next(none, folder);
        QCOMPARE(next.claim(), SingleInstance::Claim::First);
    }

    // A lock file that no live process holds keeps nobody out, whoever wrote it: one left by
    // a run on another host name, or by a run that was killed.
    void leftLockFileDoesNotBlock() {
        QTemporaryDir runtime;
        const QString lockFile = runtime.filePath(QLatin1String(SingleInstance::kLockFileName));
        QFile left(lockFile);
        QVERIFY(left.open(QIODevice::WriteOnly));
        // What a lock file of the same name holds as another machine's run left it.
        left.write(QByteArray::number(QCoreApplication::applicationPid()) +
                   "\nTavrin\nkiosk-before-dhcp\n");
        left.close();
        const QDBusConnection none(QStringLiteral("no session bus"));
        SingleInstance single(none, runtime.path());
        QCOMPARE(single.claim(), SingleInstance::Claim::First);
        QVERIFY(single.error().isEmpty());
    }

    // Two runs of the program without a session bus exclude each other; once the first is
    // killed, the lock it held goes with it.
    void killedRunLeavesNoLock() {
        UserEnvironment user(QStringLiteral("backend=http://127.0.0.1:9\n"));
        withoutABus(user.env);
        QTemporaryDir runtime;
        user.env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        const QString lockFile = runtime.filePath(QLatin1String(SingleInstance::kLockFileName));
        Run first(user.env, false);
        QTRY_VERIFY_WITH_TIMEOUT(lockHeld(lockFile) || first.process.state() != QProcess::Running,
                                 kStartMs);
        QCOMPARE(first.process.state(), QProcess::Running);

        Run second(user.env, false);
        QVERIFY(second.process.waitForFinished(kStartMs));
        QCOMPARE(second.process.exitCode(), 0);
        QVERIFY(second.process.readAllStandardError().contains("already runs"));

        ::kill(pid_t(first.process.processId()), SIGKILL);
        QVERIFY(first.process.waitForFinished(kStartMs));
        QVERIFY(!lockHeld(lockFile));
        const QDBusConnection none(QStringLiteral("no session bus"));
        SingleInstance next(none, runtime.path());
        QCOMPARE(next.claim(), SingleInstance::Claim::First);
    }

    // The lock goes only in a folder of the user's own that no one else may write in (there,
    // anyone could hold it or plant a file), else in the user's data folder; never in a
    // relative path, which would follow wherever the program was started.
    void lockOnlyInAPrivateFolder_data() {
        QTest::addColumn<QString>("runtime"); // XDG_RUNTIME_DIR, with %1 for a scratch folder
        QTest::addColumn<bool>("usesRuntime");
        QTest::newRow("private") << "%1/run" << true;
        QTest::newRow("others may write") << "%1/shared" << false;
        QTest::newRow("relative") << "run" << false;
        QTest::newRow("missing") << "%1/none" << false;
        QTest::newRow("unset") << QString() << false;
    }
    void lockOnlyInAPrivateFolder() {
        QFETCH(QString, runtime);
        QFETCH(bool, usesRuntime);
        QTemporaryDir scratch;
        QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("run")));
        QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("shared")));
        QVERIFY(QFile::setPermissions(scratch.filePath(QStringLiteral("shared")),
                                      QFileDevice::Permissions(0x7777)));
        const auto restore = environmentRestorer();
        const QString runtimeFolder =
            runtime.contains(u'%') ? runtime.arg(scratch.path()) : runtime;
        if (runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtimeFolder.toUtf8());
        qputenv("XDG_DATA_HOME", scratch.filePath(QStringLiteral("data")).toUtf8());

        const QDBusConnection none(QStringLiteral("no session bus"));
        SingleInstance single(none, QString());
        QCOMPARE(single.claim(), SingleInstance::Claim::First);
        QVERIFY2(single.error().isEmpty(), qPrintable(single.error()));
        const QString dataFolder =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY(dataFolder.startsWith(scratch.filePath(QStringLiteral("data"))));
        QCOMPARE(single.lockFile(), QDir(usesRuntime ? runtimeFolder : dataFolder)
                                        .filePath(QLatin1String(SingleInstance::kLockFileName)));
        QVERIFY(!QFile::exists(
            scratch.filePath(QStringLiteral("shared/") + SingleInstance::kLockFileName)));
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("run"))));
    }

    // Asked forward, a minimised window comes back, shown and active, and a kiosk window
    // stays full screen.
    void bringToFrontRestores_data() {
        QTest::addColumn<bool>("kiosk");
        QTest::newRow("window") << false;
        QTest::newRow("kiosk") << true;
    }
    void bringToFrontRestores() {
        QFETCH(bool, kiosk);
        test::TestStores stores;
        TavrinApp root(QStringLiteral("http://127.0.0.1:9"));
        showMainWindow(root.window(), kiosk);
        QVERIFY(QTest::qWaitForWindowExposed(&root.window()));
        root.window().setWindowState(root.window().windowState() | Qt::WindowMinimized);
        bringToFront(root.window());
        QVERIFY(!(root.window().windowState() & Qt::WindowMinimized));
        QVERIFY(root.window().isVisible());
        QCOMPARE(bool(root.window().windowState() & Qt::WindowFullScreen), kiosk);
    }

    // A kiosk window covers the screen and has no frame from its first painted frame; a
    // normal one opens framed at its initial size.
    void kioskFromTheFirstFrame_data() {
        QTest::addColumn<bool>("kiosk");
        QTest::newRow("kiosk") << true;
        QTest::newRow("window") << false;
    }
    void kioskFromTheFirstFrame() {
        QFETCH(bool, kiosk);
        test::TestStores stores;
        TavrinApp root(QStringLiteral("http://127.0.0.1:9"));
        // Shown at its final size (a window system maps it so), and painted at it.
        FirstSeen shown(&root.window(), QEvent::Show);
        FirstSeen painted(root.window().centralWidget(), QEvent::Paint);
        showMainWindow(root.window(), kiosk);
        QTRY_VERIFY(painted.size.has_value());
        const QSize expected =
            kiosk ? root.window().screen()->geometry().size() : TavrinApp::initialSize;
        QCOMPARE(shown.size, std::optional(expected));
        QCOMPARE(*painted.size, expected);
        QCOMPARE(bool(root.window().windowFlags() & Qt::FramelessWindowHint), kiosk);
        QCOMPARE(bool(root.window().windowState() & Qt::WindowFullScreen), kiosk);
    }

  private:
    PrivateX x_;
};

QTEST_MAIN(TerminalStartTest)
#include "test_terminal_start.moc"
