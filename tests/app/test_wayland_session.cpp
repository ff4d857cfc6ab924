// The terminal as a native Wayland client on a real compositor: sway, headless, in a private
// runtime folder. A kiosk fills the output from its first frame; a second start hands its
// launcher's activation token to the running window, and the compositor's policy decides
// what becomes of it; a wedge scanner that sends US key positions reads right on a German
// layout. The keys come from a virtual keyboard of this test whose keymap is the German
// layout, pressed by key position with the time stamps a device gives them, as a USB
// scanner's reach the compositor (typed characters would be translated for the layout and
// hide the fault). The tokens are asked of the compositor as a launcher asks for them.

#include "platform/overlay/overlay_host.h"
#include "platform/scanner_keyboard.h"
#include "support/app_harness.h"
#include "support/config_file.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <functional>

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

using namespace tavrin;

namespace {

const QString kProgram = QStringLiteral(TAVRIN_PROGRAM);
// A start under the sanitizers takes seconds; these bound a hang, not a speed.
constexpr int kStartMs = 60000;
constexpr int kOutputWidth = 1280;
constexpr int kOutputHeight = 800;
const QString kAppId = QStringLiteral("app.tavrin.Tavrin");

// The two protocols this test speaks as a client of its own (the core ones come with
// libwayland): the virtual keyboard and xdg-activation, only the requests it sends.
wl_interface g_virtualKeyboardManager{};
wl_interface g_virtualKeyboard{};
wl_interface g_activation{};
wl_interface g_activationToken{};
const wl_interface* g_none[4]{};
const wl_interface* g_createKeyboardTypes[]{&wl_seat_interface, &g_virtualKeyboard};
const wl_interface* g_newTokenTypes[]{&g_activationToken};
const wl_message g_virtualKeyboardManagerRequests[]{
    {"create_virtual_keyboard", "on", g_createKeyboardTypes}};
const wl_message g_virtualKeyboardRequests[]{{"keymap", "uhu", g_none},
                                             {"key", "uuu", g_none},
                                             {"modifiers", "uuuu", g_none},
                                             {"destroy", "", g_none}};
const wl_message g_activationRequests[]{{"destroy", "", g_none},
                                        {"get_activation_token", "n", g_newTokenTypes}};
const wl_message g_activationTokenRequests[]{{"set_serial", "uo", g_none},
                                             {"set_app_id", "s", g_none},
                                             {"set_surface", "o", g_none},
                                             {"commit", "", g_none},
                                             {"destroy", "", g_none}};
const wl_message g_activationTokenEvents[]{{"done", "s", g_none}};

void describeProtocols() {
    g_virtualKeyboardManager = {"zwp_virtual_keyboard_manager_v1", 1, 1,
                                g_virtualKeyboardManagerRequests,  0, nullptr};
    g_virtualKeyboard = {"zwp_virtual_keyboard_v1", 1, 4, g_virtualKeyboardRequests, 0, nullptr};
    g_activation = {"xdg_activation_v1", 1, 2, g_activationRequests, 0, nullptr};
    g_activationToken = {"xdg_activation_token_v1", 1, 5,
                         g_activationTokenRequests, 1, g_activationTokenEvents};
}

// Evdev key codes the scanner presses besides the characters.
constexpr quint32 kEvdevLeftShift = 42;
constexpr quint32 kEvdevEnter = 28;

// The US key position (evdev code and Shift) that types `c`: what a scanner sends for it.
std::pair<quint32, bool> usKeyFor(QChar c) {
    for (quint32 code = 9; code < 110; ++code)
        for (const bool shift : {false, true})
            if (ScannerKeyboard::usCharacter(code, shift) == c) return {code - 8, shift};
    qFatal("no US key for %c", c.toLatin1());
    return {0, false};
}

// A client of the compositor of its own: a keyboard with the German layout, and a launcher's
// requests for activation tokens.
class WaylandClient {
  public:
    bool connect(const QString& socket) {
        display_ = wl_display_connect(qPrintable(socket));
        if (!display_) return false;
        registry_ = wl_display_get_registry(display_);
        static const wl_registry_listener listener{
            [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
                auto* self = static_cast<WaylandClient*>(data);
                const QByteArray named(interface);
                const auto bind = [&](const wl_interface* of) {
                    return static_cast<wl_proxy*>(wl_registry_bind(registry, name, of, 1));
                };
                if (named == "wl_seat")
                    self->seat_ = bind(&wl_seat_interface);
                else if (named == g_virtualKeyboardManager.name)
                    self->keyboards_ = bind(&g_virtualKeyboardManager);
                else if (named == g_activation.name)
                    self->activation_ = bind(&g_activation);
            },
            [](void*, wl_registry*, uint32_t) {}};
        wl_registry_add_listener(registry_, &listener, this);
        wl_display_roundtrip(display_);
        return seat_ && keyboards_ && activation_ && makeKeyboard();
    }
    ~WaylandClient() {
        if (keyboard_) wl_proxy_marshal_flags(keyboard_, 3, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
        if (activation_)
            wl_proxy_marshal_flags(activation_, 0, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
        for (wl_proxy* proxy : {keyboards_, seat_})
            if (proxy) wl_proxy_destroy(proxy);
        if (registry_) wl_registry_destroy(registry_);
        if (display_) wl_display_disconnect(display_);
        if (keymap_) xkb_keymap_unref(keymap_);
        if (context_) xkb_context_unref(context_);
    }

    // `text` and Enter, each character by its US key position, `msPerKey` apart on the
    // keyboard's clock.
    void type(const QString& text, quint32 msPerKey) {
        // Each code a while after the last, on a clock of its own, as a device's is.
        time_ += 10000;
        for (const QChar c : text) {
            const auto [code, shift] = usKeyFor(c);
            if (shift) {
                key(kEvdevLeftShift, true);
                modifiers(shiftMask_);
            }
            key(code, true);
            key(code, false);
            if (shift) {
                key(kEvdevLeftShift, false);
                modifiers(0);
            }
            time_ += msPerKey;
        }
        key(kEvdevEnter, true);
        key(kEvdevEnter, false);
        wl_display_flush(display_);
    }

    // A token as a launcher asks for one before it starts a program; empty when the
    // compositor gives none.
    QString activationToken() {
        auto* token = wl_proxy_marshal_flags(activation_, 1, &g_activationToken, 1, 0, nullptr);
        QString received;
        static struct {
            void (*done)(void*, wl_proxy*, const char*);
        } listener{[](void* data, wl_proxy*, const char* value) {
            *static_cast<QString*>(data) = QString::fromUtf8(value);
        }};
        wl_proxy_add_listener(token, reinterpret_cast<void (**)(void)>(&listener), &received);
        wl_proxy_marshal_flags(token, 3, nullptr, 1, 0); // commit
        for (int i = 0; i < 10 && received.isEmpty(); ++i)
            if (wl_display_roundtrip(display_) < 0) break;
        wl_proxy_marshal_flags(token, 4, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
        wl_display_flush(display_);
        return received;
    }

  private:
    bool makeKeyboard() {
        context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        const xkb_rule_names names{"evdev", "pc105", "de", "", ""};
        keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (!keymap_) return false;
        shiftMask_ = 1u << xkb_keymap_mod_get_index(keymap_, XKB_MOD_NAME_SHIFT);
        char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
        const std::size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("tavrin-test-keymap", MFD_CLOEXEC);
        const bool written = fd >= 0 && ::write(fd, text, size) == ssize_t(size);
        std::free(text);
        if (!written) return false;
        keyboard_ = wl_proxy_marshal_flags(keyboards_, 0, &g_virtualKeyboard, 1, 0, seat_, nullptr);
        wl_proxy_marshal_flags(keyboard_, 0, nullptr, 1, 0, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                               uint32_t(size));
        ::close(fd);
        return wl_display_roundtrip(display_) >= 0;
    }
    void key(quint32 code, bool down) {
        wl_proxy_marshal_flags(
            keyboard_, 1, nullptr, 1, 0, time_, code,
            uint32_t(down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED));
    }
    void modifiers(quint32 depressed) {
        wl_proxy_marshal_flags(keyboard_, 2, nullptr, 1, 0, depressed, 0u, 0u, 0u);
    }

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_proxy* seat_ = nullptr;
    wl_proxy* keyboards_ = nullptr;
    wl_proxy* activation_ = nullptr;
    wl_proxy* keyboard_ = nullptr;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    quint32 shiftMask_ = 0;
    quint32 time_ = 1000;
};

// The private compositor, started before the application connects to it.
struct Compositor {
    QTemporaryDir folder;
    QProcess server;
    QString socket;  // absolute path of the Wayland socket
    QString ipc;     // sway's command socket
    QString problem; // why it did not start
    WaylandClient client;

    bool start() {
        // The runtime folder must belong to the compositor's user; sway refuses to run as
        // root, so under root it runs as nobody and this folder lets it through to its own.
        const QString runtime = folder.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7711));
        QFile::setPermissions(runtime, QFileDevice::Permissions(0x7700));
        QStringList program{QStringLiteral("sway")};
        if (::geteuid() == 0) {
            if (::chown(QFile::encodeName(runtime).constData(), 65534, 65534) != 0) {
                problem = QStringLiteral("cannot give the runtime folder to nobody");
                return false;
            }
            program = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                                  QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                                  QStringLiteral("--")} +
                      program;
        }
        // The German layout for any keyboard it has; the test's own keyboard brings the same.
        // The last line writes where clients find it, once it listens.
        const QString config = test::writeConfigFile(
            folder, QStringLiteral("xwayland disable\n"
                                   "output HEADLESS-1 resolution %1x%2\n"
                                   "input type:keyboard xkb_layout de\n"
                                   "exec echo \"$WAYLAND_DISPLAY $SWAYSOCK\"\n")
                        .arg(kOutputWidth)
                        .arg(kOutputHeight)
                        .toUtf8());
        QFile::setPermissions(config, QFileDevice::Permissions(0x6644));
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env.insert(QStringLiteral("HOME"), runtime);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        server.setProcessEnvironment(env);
        server.start(program.takeFirst(), program + QStringList{QStringLiteral("-c"), config});
        if (!server.waitForStarted(5000)) {
            problem = QStringLiteral("sway could not be run: %1").arg(server.errorString());
            return false;
        }
        QByteArray line;
        while (!line.endsWith('\n')) {
            if (!server.waitForReadyRead(20000)) {
                problem =
                    QStringLiteral("sway did not start: %1")
                        .arg(QString::fromLocal8Bit(server.readAllStandardError().right(600)));
                return false;
            }
            line += server.readAllStandardOutput();
        }
        const QList<QByteArray> names = line.trimmed().split(' ');
        if (names.size() != 2) {
            problem = QStringLiteral("sway said '%1'").arg(QString::fromUtf8(line));
            return false;
        }
        socket = QDir(runtime).filePath(QString::fromUtf8(names[0]));
        ipc = QString::fromUtf8(names[1]);
        describeProtocols();
        if (!client.connect(socket)) {
            problem = QStringLiteral("no virtual keyboard or activation at %1").arg(socket);
            return false;
        }
        return true;
    }
    ~Compositor() {
        if (server.state() == QProcess::NotRunning) return;
        server.terminate();
        server.waitForFinished(5000);
    }

    // A command of sway's (swaymsg), its answer as JSON.
    QJsonDocument ask(const QStringList& command) const {
        QProcess msg;
        msg.start(QStringLiteral("swaymsg"),
                  QStringList{QStringLiteral("-s"), ipc, QStringLiteral("-r")} + command);
        msg.waitForFinished(10000);
        return QJsonDocument::fromJson(msg.readAllStandardOutput());
    }
    // The terminal's windows as sway keeps them (fullscreen_mode, rect, focused, urgent...).
    QList<QJsonObject> tavrinWindows() const {
        QList<QJsonObject> found;
        const std::function<void(const QJsonObject&)> walk = [&](const QJsonObject& node) {
            if (node.value(QLatin1String("app_id")).toString() == kAppId) found << node;
            for (const char* children : {"nodes", "floating_nodes"})
                for (const QJsonValue& child : node.value(QLatin1String(children)).toArray())
                    walk(child.toObject());
        };
        walk(ask({QStringLiteral("-t"), QStringLiteral("get_tree")}).object());
        return found;
    }
    bool tavrinWindowIs(const char* property) const {
        const QList<QJsonObject> windows = tavrinWindows();
        return windows.size() == 1 && windows.front().value(QLatin1String(property)).toBool();
    }
};

Compositor* g_compositor = nullptr;

// A session bus of the test's own: the terminals started here claim the one-terminal name,
// which the other tests' terminals claim on the shared bus at the same time.
struct PrivateBus {
    QProcess daemon;
    QString address;
    bool start() {
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(5000)) return false;
        QByteArray line;
        while (!line.endsWith('\n')) {
            if (!daemon.waitForReadyRead(10000)) return false;
            line += daemon.readAllStandardOutput();
        }
        address = QString::fromUtf8(line.trimmed());
        return true;
    }
    ~PrivateBus() {
        daemon.terminate();
        daemon.waitForFinished(5000);
    }
};

// The built terminal as a user of their own starts it in the Wayland session: a fresh home,
// the settings `conf`, the private bus.
struct Terminal {
    QTemporaryDir home;
    QProcess process;
    Terminal(const QString& conf, const QString& bus, const QStringList& arguments = {},
             const QHash<QString, QString>& extra = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("TAVRIN_CONFIG"), test::writeConfigFile(home, conf.toUtf8()));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus);
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), g_compositor->socket);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.remove(QStringLiteral("DISPLAY"));
        for (auto it = extra.begin(); it != extra.end(); ++it)
            env.insert(it.key(), it.value());
        process.setProcessEnvironment(env);
        process.start(kProgram, arguments);
        process.waitForStarted(kStartMs);
    }
    ~Terminal() {
        if (process.state() == QProcess::NotRunning) return;
        process.terminate();
        if (!process.waitForFinished(kStartMs)) process.kill();
    }
};

} // namespace

class WaylandSessionTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        if (g_compositor->socket.isEmpty() || !g_compositor->problem.isEmpty()) {
            // Where the compositor is part of the set-up (scripts/test), its absence is a
            // failure: a skip would pass the run with nothing of this tested.
            if (qEnvironmentVariableIsSet("TAVRIN_REQUIRE_WAYLAND"))
                QFAIL(qPrintable(u"the test's Wayland compositor (sway) did not start: "_qs +
                                 g_compositor->problem));
            QSKIP(qPrintable(u"no Wayland compositor for this test: "_qs + g_compositor->problem));
        }
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QVERIFY2(bus_.start(), "dbus-daemon did not start");
    }
    void cleanup() { g_compositor->ask({QStringLiteral("workspace"), QStringLiteral("1")}); }

    // A kiosk asks for the whole output before its first frame, draws that frame at the
    // output's size, and the compositor keeps it full screen.
    void kioskFillsTheOutputFromTheFirstFrame_data() {
        QTest::addColumn<QString>("conf");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("fullscreen=true") << "backend=http://127.0.0.1:9\nfullscreen=true\n"
                                         << QStringList();
        QTest::newRow("--fullscreen") << "backend=http://127.0.0.1:9\n"
                                      << QStringList{QStringLiteral("--fullscreen")};
    }
    void kioskFillsTheOutputFromTheFirstFrame() {
        QFETCH(QString, conf);
        QFETCH(QStringList, arguments);
        Terminal run(conf, bus_.address, arguments,
                     {{QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client")}});
        QTRY_VERIFY_WITH_TIMEOUT(g_compositor->tavrinWindows().size() == 1 ||
                                     run.process.state() != QProcess::Running,
                                 kStartMs);
        const QJsonObject window = g_compositor->tavrinWindows().value(0);
        QCOMPARE(window.value(QLatin1String("fullscreen_mode")).toInt(), 1);
        const QJsonObject rect = window.value(QLatin1String("rect")).toObject();
        QCOMPARE(QSize(rect.value(QLatin1String("width")).toInt(),
                       rect.value(QLatin1String("height")).toInt()),
                 QSize(kOutputWidth, kOutputHeight));
        run.process.terminate();
        QVERIFY(run.process.waitForFinished(kStartMs));
        // The client's side of the conversation: full screen asked for before the first
        // buffer, and the first buffer the output's size.
        const QString talk = QString::fromUtf8(run.process.readAllStandardError());
        const qsizetype fullscreen = talk.indexOf(u".set_fullscreen(");
        const qsizetype firstAttach = talk.indexOf(u".attach(wl_buffer");
        QVERIFY2(fullscreen >= 0 && firstAttach > fullscreen, "set_fullscreen after a frame");
        static const QRegularExpression buffer(
            QStringLiteral(R"(create_buffer\(new id wl_buffer@\d+, \d+, (\d+), (\d+),)"));
        const QRegularExpressionMatch first = buffer.match(talk);
        QVERIFY(first.hasMatch() && first.capturedStart() < firstAttach);
        QCOMPARE(QSize(first.captured(1).toInt(), first.captured(2).toInt()),
                 QSize(kOutputWidth, kOutputHeight));
    }

    // A second start hands its launcher's activation token to the running terminal, which
    // gives it to the compositor with its request for the focus: a compositor that focuses
    // on activation brings the window back (here from another workspace), one that marks
    // (sway's default) leaves it where it is and marks it urgent. One window either way, and
    // the second start ends with 0.
    void secondStartHandsTheTokenToTheRunningWindow_data() {
        QTest::addColumn<QString>("policy"); // sway's focus_on_window_activation
        QTest::addColumn<QString>("outcome");
        QTest::newRow("compositor focuses") << "focus"
                                            << "focused";
        QTest::newRow("compositor marks (sway's default)") << "urgent"
                                                           << "urgent";
    }
    void secondStartHandsTheTokenToTheRunningWindow() {
        QFETCH(QString, policy);
        QFETCH(QString, outcome);
        g_compositor->ask({QStringLiteral("focus_on_window_activation"), policy});
        const QString conf = QStringLiteral("backend=http://127.0.0.1:9\nfullscreen=true\n");
        Terminal first(conf, bus_.address);
        QTRY_VERIFY_WITH_TIMEOUT(g_compositor->tavrinWindowIs("focused") ||
                                     first.process.state() != QProcess::Running,
                                 kStartMs);
        QCOMPARE(first.process.state(), QProcess::Running);
        // The person goes to another workspace; the terminal is out of sight and unfocused.
        g_compositor->ask({QStringLiteral("workspace"), QStringLiteral("2")});
        QTRY_VERIFY(!g_compositor->tavrinWindowIs("focused"));

        const QString token = g_compositor->client.activationToken();
        QVERIFY(!token.isEmpty());
        Terminal second(conf, bus_.address, {}, {{QStringLiteral("XDG_ACTIVATION_TOKEN"), token}});
        QVERIFY(second.process.waitForFinished(kStartMs));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(g_compositor->tavrinWindowIs(qPrintable(outcome)), kStartMs);
        QCOMPARE(g_compositor->tavrinWindows().size(), 1);
        QCOMPARE(g_compositor->tavrinWindowIs("focused"), outcome == u"focused");
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    // Key positions come with Qt's key events as on X11 (the evdev code + 8): a scanner's
    // burst is read by its US positions on the German layout, Y and Z, '-', '/' and the
    // shifted '#' included, and a person typing the same keys gets the layout's characters.
    void usWedgeBurstOnAGermanLayout_data() {
        QTest::addColumn<QString>("typed"); // by US key position
        QTest::addColumn<int>("msPerKey");
        QTest::addColumn<QString>("sent");
        QTest::newRow("scanner") << "ZY-2024/Q7#xy" << 12 << "ZY-2024/Q7#xy";
        QTest::newRow("person") << "zy-2024/q7" << 150 << QStringLiteral("yz\u00df2024-q7");
    }
    void usWedgeBurstOnAGermanLayout() {
        QFETCH(QString, typed);
        QFETCH(int, msPerKey);
        QFETCH(QString, sent);
        test::AppHarness h(test::staffSession({.event = test::jazz()}));
        ScannerKeyboard scanner(ScannerKeyboard::Layout::Us);
        h.backend.onPost("/events-customer/verify", 201,
                         R"({"valid":false,"expired":false,"entries":1})");
        QVERIFY(h.signIn());
        QVERIFY(h.open(QStringLiteral("/codecapture")));
        // Qt's Wayland plugin claims no activation of its own: the compositor's keyboard focus
        // is what makes the window active.
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() == h.window().windowHandle(),
                                 kStartMs);
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        g_compositor->client.type(typed, quint32(msPerKey));
        QVERIFY(h.backend.waitForRequests(1));
        // The answer's dialog: the request has ended before the terminal goes away.
        QTRY_VERIFY(h.overlays().count() > 0);
        QCOMPARE(QJsonDocument::fromJson(h.backend.requests().at(0).body)
                     .object()
                     .value(QLatin1String("code"))
                     .toString(),
                 sent);
    }

  private:
    PrivateBus bus_;
};

int main(int argc, char** argv) {
    // The compositor first: the application connects to it as it starts.
    Compositor compositor;
    g_compositor = &compositor;
    if (compositor.start()) {
        qputenv("WAYLAND_DISPLAY", compositor.socket.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "wayland");
        qunsetenv("DISPLAY");
    } else if (compositor.problem.isEmpty()) {
        compositor.problem = QStringLiteral("unknown");
    }
    int status = 0;
    {
        QApplication app(argc, argv);
        WaylandSessionTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "test_wayland_session.moc"
