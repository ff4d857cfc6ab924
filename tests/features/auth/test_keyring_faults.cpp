// The keyring fails in the middle of a run: its daemon is killed or stopped, or its
// collection is locked. The next sign-in must keep the token in memory for the run (one
// console line says so), write it nowhere on disk, and the terminal must go on loading
// stamps with it. A daemon that comes back is used again. A daemon that is frozen (it holds
// its bus name but answers nothing) costs each keyring call no more than its deadline.
//
// scripts/test shares one keyring daemon between the tests it runs side by side, and this
// test stops its daemon, so it brings its own: main() starts a private D-Bus session before
// anything in the process talks to D-Bus, with HOME and the XDG folders in a temporary
// folder, and each case starts a gnome-keyring-daemon on that bus. Everything the run
// writes (keyring files, preference file) lands under that HOME, where the token is looked
// for afterwards.

#include "features/auth/bloc/login_bloc/login_bloc.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "features/auth/repositories/auth_repository.h"
#include "features/stamp_capture/bloc/stamp_capture_bloc.h"
#include "features/stamp_capture/repositories/stamp_capture_repository.h"
#include "helpers/session_store.h"
#include "helpers/utils.h"
#include "platform/credentials.h"
#include "platform/preferences.h"
#include "support/await_task.h"
#include "support/fake_backend.h"
#include "support/jwt_builder.h"
#include "support/stderr_capture.h"
#include "support/test_env.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

const QString kSecretsName = QStringLiteral("org.freedesktop.secrets");

// The daemons the test starts end with it, also when it crashes or is killed on a timeout.
void endsWithTest(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// A D-Bus session of this process alone. Made before the application object, so the
// process's first D-Bus connection (QtKeychain's libsecret, through GLib) goes to it.
class PrivateSession {
  public:
    PrivateSession() {
        for (const char* tool : {"dbus-daemon", "dbus-send", "gnome-keyring-daemon"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                missing_ += (missing_.isEmpty() ? "" : ", ") + QString::fromLatin1(tool);
        }
        if (!missing_.isEmpty()) return;
        if (!home_.isValid()) {
            failure_ = QStringLiteral("no temporary folder for the private HOME");
            return;
        }
        const QDir home(home_.path());
        home.mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", home_.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral(".local/share")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral(".cache")).toLocal8Bit());
        // The keyring daemon finds a running one through its control folder under the
        // runtime folder (or GNOME_KEYRING_CONTROL): both must lead to nothing shared.
        qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")).toLocal8Bit());
        qunsetenv("GNOME_KEYRING_CONTROL");
        qunsetenv("SSH_AUTH_SOCK");

        // No service folders: a name without an owner is never started on demand, so the
        // stopped daemon stays stopped instead of being activated again.
        QFile config(home.filePath(QStringLiteral("bus.conf")));
        config.open(QIODevice::WriteOnly);
        config.write(QStringLiteral("<busconfig>\n"
                                    "  <type>session</type>\n"
                                    "  <listen>unix:tmpdir=%1</listen>\n"
                                    "  <auth>EXTERNAL</auth>\n"
                                    "  <policy context=\"default\">\n"
                                    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                    "    <allow eavesdrop=\"true\"/>\n"
                                    "    <allow own=\"*\"/>\n"
                                    "  </policy>\n"
                                    "</busconfig>\n")
                         .arg(home.filePath(QStringLiteral("runtime")))
                         .toUtf8());
        config.close();

        // Not forked: a child of the test that dies with it (see endsWithTest), so even a
        // crashed run leaves no bus behind.
        endsWithTest(bus_);
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config.fileName(),
                    QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QByteArray address;
        while (!address.endsWith('\n') && bus_.waitForReadyRead(10000))
            address += bus_.readAllStandardOutput();
        if (address.trimmed().isEmpty()) {
            failure_ = QStringLiteral("dbus-daemon did not start: ") +
                       QString::fromLocal8Bit(bus_.readAllStandardError());
            return;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
    }
    ~PrivateSession() {
        if (bus_.state() == QProcess::NotRunning) return;
        ::kill(pid_t(bus_.processId()), SIGTERM);
        bus_.waitForFinished(5000);
    }

    // Why the test cannot run here; empty when it can.
    QString missingTools() const { return missing_; }
    QString failure() const { return failure_; }
    QString home() const { return home_.path(); }

  private:
    QTemporaryDir home_;
    QProcess bus_;
    QString missing_;
    QString failure_;
};

PrivateSession* g_session = nullptr;

bool secretServiceRunning() {
    QProcess ask;
    ask.start(QStringLiteral("dbus-send"),
              {QStringLiteral("--session"), QStringLiteral("--print-reply"),
               QStringLiteral("--dest=org.freedesktop.DBus"),
               QStringLiteral("/org/freedesktop/DBus"),
               QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
               QStringLiteral("string:") + kSecretsName});
    return ask.waitForFinished(5000) && ask.readAllStandardOutput().contains("boolean true");
}

// One gnome-keyring-daemon (secrets only) on the private bus, a child of the test, ended by
// its pid.
class KeyringDaemon {
  public:
    ~KeyringDaemon() { end(SIGKILL); }

    // Unlocked: the newline answers the unlock prompt (the empty password of the login
    // keyring made on the first start).
    bool start() {
        endsWithTest(process_);
        process_.start(QStringLiteral("gnome-keyring-daemon"),
                       {QStringLiteral("--foreground"), QStringLiteral("--components=secrets"),
                        QStringLiteral("--unlock")});
        if (!process_.waitForStarted(10000)) return false;
        process_.write("\n");
        process_.closeWriteChannel();
        return QTest::qWaitFor(secretServiceRunning, 10000);
    }

    // Sends `signal` to the daemon without waiting for anything: SIGSTOP freezes it (its name
    // stays on the bus, its messages queue up unanswered), SIGCONT lets it run on.
    bool send(int signal) {
        return process_.state() != QProcess::NotRunning &&
               ::kill(pid_t(process_.processId()), signal) == 0;
    }

    // Ends the daemon with `signal` and waits until the bus has seen it go.
    bool end(int signal) {
        if (process_.state() == QProcess::NotRunning) return true;
        ::kill(pid_t(process_.processId()), signal);
        return process_.waitForFinished(10000) &&
               QTest::qWaitFor([] { return !secretServiceRunning(); }, 10000);
    }

  private:
    QProcess process_;
};

// Locks the login collection through the Secret Service, as a screen lock does; whether the
// service reported it locked.
bool lockLoginCollection() {
    QProcess ask;
    ask.start(QStringLiteral("dbus-send"),
              {QStringLiteral("--session"), QStringLiteral("--print-reply"),
               QStringLiteral("--dest=") + kSecretsName, QStringLiteral("/org/freedesktop/secrets"),
               QStringLiteral("org.freedesktop.Secret.Service.Lock"),
               QStringLiteral("array:objpath:/org/freedesktop/secrets/collection/login")});
    return ask.waitForFinished(5000) && ask.exitCode() == 0 &&
           ask.readAllStandardOutput().contains("/org/freedesktop/secrets/collection/login");
}

// The staff token of one sign-in; `session` makes each sign-in's token its own.
QByteArray tokenFor(const char* session) {
    auto claims = staffClaims();
    claims["userId"] = session;
    return makeJwt(claims);
}

// The first file under `folder` holding the token or its claims part; empty when none.
QString fileHolding(const QString& folder, const QByteArray& token) {
    const QByteArray claims = token.split('.').value(1);
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) continue; // sockets
        const QByteArray bytes = file.readAll();
        if (bytes.contains(token) || bytes.contains(claims)) return file.fileName();
    }
    return {};
}

enum class Fault { Killed, Stopped, Locked, Restarted };

} // namespace

Q_DECLARE_METATYPE(Fault)

class KeyringFaultsTest : public QObject {
    Q_OBJECT
  private:
    // A service name of its own, as the keyring files of the private HOME outlive a case.
    const QString service_ =
        QStringLiteral("Tavrin-faults-%1").arg(QCoreApplication::applicationPid());

    // Signs in through the holder the login screen uses; whether it succeeded in time. A
    // sign-in that hangs on the keyring is a fault, so the wait is bounded.
    static bool signIn(const QString& baseUrl, int withinMs = 30000) {
        auto bloc = LoginBloc::create(std::make_shared<AuthRepository>(baseUrl));
        StateRecorder recorder(*bloc);
        bloc->add(SubmitLoginEvent{QStringLiteral("ana@shop.test"), QStringLiteral("pw")});
        const bool ended = QTest::qWaitFor([&] { return recorder.states.size() == 2; }, withinMs);
        bloc->close();
        return ended && is<SubmissionSuccess>(recorder.states.back().formStatus);
    }

  private Q_SLOTS:
    void initTestCase() {
        if (!g_session->missingTools().isEmpty())
            QSKIP(qPrintable(QStringLiteral("needs %1 (packages dbus, gnome-keyring)")
                                 .arg(g_session->missingTools())));
        QVERIFY2(g_session->failure().isEmpty(), qPrintable(g_session->failure()));
    }

    void cleanup() {
        Preferences::registerInstance(nullptr);
        CredentialStore::registerInstance(nullptr);
    }

    void signInAfterKeyringFault_data() {
        QTest::addColumn<Fault>("fault");
        // What the console line gives as the keyring's reason; none when the keyring takes
        // the token.
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("daemon killed") << Fault::Killed << QByteArray("org.freedesktop.secrets");
        QTest::newRow("daemon stopped") << Fault::Stopped << QByteArray("org.freedesktop.secrets");
        QTest::newRow("collection locked") << Fault::Locked << QByteArray("locked collection");
        // A keyring daemon started again (its session restarted, a crash recovered) does not
        // know the connection of the last one: the store connects afresh and uses it.
        QTest::newRow("daemon restarted") << Fault::Restarted << QByteArray();
    }

    void signInAfterKeyringFault() {
        QFETCH(Fault, fault);
        QFETCH(QByteArray, reason);
        const QString dataFolder = QDir(g_session->home()).filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(dataFolder));
        Preferences::registerInstance(
            std::make_unique<Preferences>(QDir(dataFolder).filePath(QStringLiteral("prefs.json"))));
        CredentialStore::registerInstance(std::make_unique<RunFallbackCredentialStore>(
            std::make_unique<KeychainCredentialStore>(service_)));
        auto* credentials = static_cast<RunFallbackCredentialStore*>(CredentialStore::registered());

        // The run starts with a working keyring: the first sign-in's token goes into it.
        KeyringDaemon daemon;
        QVERIFY(daemon.start());
        FakeBackend backend;
        const QByteArray first = tokenFor("first");
        backend.onPost("/auth/login", 200, loginAnswer(first));
        QVERIFY(signIn(backend.baseUrl()));
        QVERIFY2(!credentials->holdsInMemory(PrefKeys::userToken),
                 "the working keyring did not take the first token");

        switch (fault) {
        case Fault::Killed:
            QVERIFY(daemon.end(SIGKILL));
            break;
        case Fault::Stopped:
            QVERIFY(daemon.end(SIGTERM));
            break;
        case Fault::Locked:
            QVERIFY(lockLoginCollection());
            break;
        case Fault::Restarted:
            QVERIFY(daemon.end(SIGKILL));
            QVERIFY(daemon.start());
            break;
        }

        const QByteArray second = tokenFor("second");
        backend.onPost("/auth/login", 200, loginAnswer(second));
        QByteArray console;
        {
            StderrCapture capture;
            const bool signedIn = signIn(backend.baseUrl());
            console = capture.text();
            QVERIFY2(signedIn, console.constData());
        }
        KeychainCredentialStore nextStart(service_);
        if (reason.isEmpty()) {
            QVERIFY2(console.isEmpty(), console.constData());
            QVERIFY(!credentials->holdsInMemory(PrefKeys::userToken));
            QCOMPARE(awaitTask(nextStart.read(PrefKeys::userToken), 30000),
                     std::optional<QString>(QString::fromLatin1(second)));
        } else {
            QVERIFY2(credentials->holdsInMemory(PrefKeys::userToken), console.constData());
            QCOMPARE(console.count('\n'), 1);
            QVERIFY2(console.contains("kept in memory for this run only"), console.constData());
            QVERIFY2(console.contains(reason), console.constData());
            QVERIFY(!console.contains(second.split('.').value(1)));
            // The keyring as the next start meets it: a read answers (nothing) at once
            // instead of waiting for an unlock prompt that no one can answer.
            QCOMPARE(awaitTask(nextStart.read(PrefKeys::userToken), 30000), std::nullopt);
        }

        // The terminal goes on: a stamp load carries the token of the second sign-in.
        Preferences::open().setAll({{PrefKeys::programId, QStringLiteral("prog-1")},
                                    {PrefKeys::programName, QStringLiteral("Coffee Card")}});
        backend.onPost("/loyalty-client/load", 201,
                       R"({"goalAchieved":false,"balanceScore":3,"programGoal":10})");
        auto load =
            StampCaptureBloc::create(std::make_shared<StampCaptureRepository>(backend.baseUrl()));
        StateRecorder loaded(*load);
        load->add(SubmitCardCaptureEvent{QStringLiteral("4000123412340001"), 1});
        QVERIFY(QTest::qWaitFor([&] { return loaded.states.size() == 2; }, 20000));
        QVERIFY(std::holds_alternative<SuccessCardCaptureState>(loaded.states.back()));
        QCOMPARE(backend.lastRequest().header("Authorization"), "Bearer " + second);
        load->close();

        // Nothing under HOME holds either token in the clear: not the preference file, not
        // the keyring's files, not anything else the run wrote.
        QVERIFY(Preferences::open().flush());
        const QString withSecond = fileHolding(g_session->home(), second);
        QVERIFY2(withSecond.isEmpty(), qPrintable(withSecond));
        const QString withFirst = fileHolding(g_session->home(), first);
        QVERIFY2(withFirst.isEmpty(), qPrintable(withFirst));
    }

    // The daemon frozen with SIGSTOP after a first sign-in: D-Bus would hold each call for
    // about 25 s a message. With a short deadline, the logout ends (token kept, the removal
    // left pending), the next start's check ends, and a sign-in works for this run and is
    // not remembered, each within seconds. Once the daemon runs on, the late answers to the
    // abandoned calls come and are dropped without touching anything freed (ASan).
    void frozenKeyringAnswersWithinSeconds() {
        const QString dataFolder = QDir(g_session->home()).filePath(QStringLiteral("frozen"));
        QVERIFY(QDir().mkpath(dataFolder));
        Preferences::registerInstance(
            std::make_unique<Preferences>(QDir(dataFolder).filePath(QStringLiteral("prefs.json"))));
        constexpr std::chrono::milliseconds deadline{400};
        CredentialStore::registerInstance(std::make_unique<RunFallbackCredentialStore>(
            std::make_unique<KeychainCredentialStore>(service_, deadline)));
        auto* credentials = static_cast<RunFallbackCredentialStore*>(CredentialStore::registered());
        // Well past the deadline, well short of what D-Bus waits for a frozen daemon.
        constexpr qint64 withinMs = 3000;

        KeyringDaemon daemon;
        QVERIFY(daemon.start());
        FakeBackend backend;
        backend.onPost("/auth/login", 200, loginAnswer(tokenFor("before")));
        QVERIFY(signIn(backend.baseUrl()));
        QVERIFY(!credentials->holdsInMemory(PrefKeys::userToken));
        QCOMPARE(KeychainCredentialStore::jobsPastDeadline(), 0);

        QVERIFY(daemon.send(SIGSTOP));
        QElapsedTimer clock;

        // "Logout": the token stays in the keyring, the rest is gone, the user is told.
        auto session = SessionBloc::create();
        StateRecorder states(*session);
        clock.start();
        session->add(SubmitLogoutEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(!states.states.empty(), 30000);
        QVERIFY2(clock.elapsed() < withinMs, qPrintable(QString::number(clock.elapsed())));
        const auto* logout = std::get_if<SessionLogout>(&states.states.back());
        QVERIFY(logout);
        QVERIFY(!logout->tokenRemoved);
        QCOMPARE(Preferences::open().getBool(PrefKeys::tokenRemovalPending), std::optional(true));
        session->close();

        // The next start: the pending removal fails in time and the form is offered.
        clock.restart();
        QCOMPARE(awaitTask(SessionStore::admitStoredLogin(backend.baseUrl()), 30000),
                 StoredSession::Verdict::NotSignedIn);
        QVERIFY2(clock.elapsed() < withinMs, qPrintable(QString::number(clock.elapsed())));

        // A sign-in: the token serves this run from memory, and the login is not remembered.
        const QByteArray during = tokenFor("during");
        backend.onPost("/auth/login", 200, loginAnswer(during));
        clock.restart();
        {
            StderrCapture capture;
            QVERIFY(signIn(backend.baseUrl(), 30000));
        }
        QVERIFY2(clock.elapsed() < withinMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(credentials->holdsInMemory(PrefKeys::userToken));
        QVERIFY(!SessionStore::remembersSignIn());
        QCOMPARE(awaitTask(CredentialStore::open().read(PrefKeys::userToken)),
                 std::optional<QString>(QString::fromLatin1(during)));
        QVERIFY(KeychainCredentialStore::jobsPastDeadline() > 0);

        // The daemon runs on: every abandoned call gets its answer and its job goes.
        QVERIFY(daemon.send(SIGCONT));
        QTRY_COMPARE_WITH_TIMEOUT(KeychainCredentialStore::jobsPastDeadline(), 0, 60000);
        // And the keyring is used again by the next call.
        QVERIFY(awaitTask(CredentialStore::open().remove(PrefKeys::userToken), 30000));
    }
};

int main(int argc, char** argv) {
    PrivateSession session;
    g_session = &session;
    QCoreApplication app(argc, argv);
    KeyringFaultsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_keyring_faults.moc"
