// How the terminal starts as an installed program: without a backend (a line at a shell, a
// window from the menu), as a kiosk, and as the one terminal of its user. The command-line
// cases run the built program itself, as a shell or the menu would.

#include "app/no_backend_notice.h"
#include "app/tavrin_app.h"
#include "platform/backend_origin.h"
#include "platform/single_instance.h"
#include "support/test_env.h"
#include "widgets/button.h"

#include <QDBusConnectionInterface>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <pty.h>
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
        confPath = home.filePath(QStringLiteral("tavrin.conf"));
        if (!conf.isEmpty()) {
            QFile file(confPath);
            if (file.open(QIODevice::WriteOnly)) file.write(conf.toUtf8());
        }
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
    void initTestCase() { TavrinApp::applyTheme(); }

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

    // From the menu: the window says the same, with the two lines to copy, and its one
    // button ends it.
    void noBackendWindowFromTheMenu() {
        const QString path = QStringLiteral("/srv/kiosk/tavrin.conf");
        NoBackendNotice notice(path);
        notice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        QString shown;
        for (const QLabel* label : notice.findChildren<QLabel*>())
            shown += label->text() + u'\n';
        QVERIFY2(shown.contains(QStringLiteral("No backend is set for this terminal")),
                 qPrintable(shown));
        for (const QString& part : {path, QStringLiteral("backend=https://backend.example.net"),
                                    QStringLiteral("backend=http://127.0.0.1:8787")})
            QVERIFY2(shown.contains(part), qPrintable(part));
        QCOMPARE(notice.findChildren<QPushButton*>().size(), 1);
        QCOMPARE(notice.quitButton()->text(), QStringLiteral("Quit"));
        QTest::mouseClick(notice.quitButton(), Qt::LeftButton);
        QTRY_VERIFY(!notice.isVisible());
    }

    // Started from the menu with no backend, the program keeps its window up (it does not
    // end on its own) as the user's one terminal; a second start brings it forward and ends
    // with 0; so does a second start of a terminal that has a backend.
    void secondStartHandsOverAndEnds_data() {
        QTest::addColumn<QString>("conf");
        QTest::newRow("no backend: the notice") << QString();
        QTest::newRow("with a backend: the terminal") << "backend=http://127.0.0.1:9\n";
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

    // Without a session bus, the lock file in the runtime folder: a second run is kept out
    // while the first lives, and the next one starts after it.
    void lockFileWithoutABus_data() {
        QTest::addColumn<bool>("named"); // the folder given, or the user's runtime folder
        QTest::newRow("folder given") << true;
        QTest::newRow("XDG_RUNTIME_DIR") << false;
    }
    void lockFileWithoutABus() {
        QFETCH(bool, named);
        QTemporaryDir runtime; // 0700, as the runtime folder must be
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const auto restore = qScopeGuard([&] {
            if (savedRuntime.isNull())
                qunsetenv("XDG_RUNTIME_DIR");
            else
                qputenv("XDG_RUNTIME_DIR", savedRuntime);
        });
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        const QDBusConnection none(QStringLiteral("no session bus"));
        QVERIFY(!none.isConnected());
        const QString folder = named ? runtime.filePath(QStringLiteral("run/user")) : QString();
        const QString lockFile = QDir(named ? folder : runtime.path())
                                     .filePath(QLatin1String(SingleInstance::kLockFileName));
        {
            SingleInstance first(none, folder);
            QCOMPARE(first.claim(), SingleInstance::Claim::First);
            QVERIFY(QFile::exists(lockFile));
            SingleInstance second(none, folder);
            QCOMPARE(second.claim(), SingleInstance::Claim::OtherRunning);
        }
        SingleInstance next(none, folder);
        QCOMPARE(next.claim(), SingleInstance::Claim::First);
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
};

QTEST_MAIN(TerminalStartTest)
#include "test_terminal_start.moc"
