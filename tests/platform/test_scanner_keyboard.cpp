// A wedge scanner on desktops whose keyboard layout is not the US one, for real: a private X
// server (Xvfb) switched with setxkbmap, and raw key codes sent through XTest, as a USB
// scanner's key positions arrive (typed characters would be translated for the layout and
// hide the fault). Runs on its own X server whatever QT_QPA_PLATFORM says, with the compose
// input method that a desktop's Qt uses by default, so that dead keys compose as they do there.

#include "platform/overlay/overlay_host.h"
#include "platform/scanner_keyboard.h"
#include "screens/capture/card_capture_page.h"
#include "screens/entry_capture/entry_code_capture_page.h"
#include "support/app_harness.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
// Xlib's event type macros would hide Qt's names.
#undef KeyPress
#undef KeyRelease

using namespace tavrin;

namespace {

QString g_display;

constexpr unsigned kEnter = 36;    // evdev 28 + 8
constexpr unsigned kShift = 50;    // left Shift
constexpr unsigned kCapsLock = 66; // evdev 58 + 8

// The US key (X11 key code and Shift) that types `c`: what a scanner sends for it.
std::pair<unsigned, bool> usKeyFor(QChar c) {
    for (unsigned code = 9; code < 110; ++code)
        for (const bool shift : {false, true})
            if (ScannerKeyboard::usCharacter(code, shift) == c) return {code, shift};
    qFatal("no US key for %c", c.toLatin1());
    return {0, false};
}

// Raw key codes into the X server, as a USB keyboard (or scanner) would press them.
struct XKeys {
    Display* display = XOpenDisplay(qPrintable(g_display));
    ~XKeys() {
        if (display) XCloseDisplay(display);
    }
    // `afterMs`: the server holds the event (and the ones sent after it) back this long, so
    // the pace is the server's, as a device's is, whatever this busy test process does.
    void key(unsigned code, bool down, unsigned long afterMs = 0) {
        XTestFakeKeyEvent(display, code, down, afterMs);
    }
    void tap(unsigned code, int afterMs) {
        key(code, true);
        key(code, false);
        XFlush(display);
        QTest::qWait(afterMs); // fixed: a person's or a scanner's pace between keys
    }
    // `text` and Enter, each character by its US key position, the i-th key (Enter last)
    // `gapsMs[i]` after the one before (the last gap for the keys past the list). Queued at
    // once and spaced by the server, which goes on sending while this process is busy;
    // returns when the last key is due.
    void type(const QString& text, const std::vector<int>& gapsMs, bool enter = true) {
        int due = 0;
        const auto gap = [&](qsizetype i) {
            return gapsMs[std::min(std::size_t(i), gapsMs.size() - 1)];
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto [code, shift] = usKeyFor(text.at(i));
            if (shift) key(kShift, true, gap(i));
            key(code, true, shift ? 0 : gap(i));
            key(code, false);
            if (shift) key(kShift, false);
            due += gap(i);
        }
        if (enter) {
            key(kEnter, true, gap(text.size()));
            key(kEnter, false);
            due += gap(text.size());
        }
        XFlush(display);
        // fixed: the keys are due at the server's pace, not on any sign the terminal gives
        QTest::qWait(due);
    }
    void type(const QString& text, int msPerKey, bool enter = true) {
        type(text, std::vector<int>{msPerKey}, enter);
    }
    void focus(QWidget* window) {
        XSetInputFocus(display, Window(window->winId()), RevertToParent, CurrentTime);
        XFlush(display);
    }
};

bool setLayout(const QString& layout) {
    return QProcess::execute(QStringLiteral("setxkbmap"),
                             {QStringLiteral("-display"), g_display, layout}) == 0;
}

// The terminal on a screen, its window focused on the X server, the scanner keyboard on.
struct Terminal : test::AppHarness {
    ScannerKeyboard scanner{ScannerKeyboard::Layout::Us};
    XKeys keys;
    QPointer<QWidget> page;

    explicit Terminal(const QString& route)
        : AppHarness(
              test::staffSession({.profile = test::staffMember(QStringLiteral("Tomas"),
                                                               QStringLiteral("tomas@example.org")),
                                  .program = test::coffee(),
                                  .event = test::jazz()})) {
        backend.onPost("/events-customer/verify", 201,
                       R"({"valid":false,"expired":false,"entries":1})");
        backend.onPost("/loyalty-client/load", 201,
                       R"({"goalAchieved":false,"balanceScore":1,"programGoal":10})");
        signIn();
        page = open<QWidget>(route);
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        keys.focus(&app.window());
        QVERIFY(QTest::qWaitForWindowActive(&app.window()));
    }
    // `text` and Enter typed as XKeys::type does, then what the screen sent under `key` in the
    // request that followed.
    QString typeAndSend(const QString& text, const std::vector<int>& gapsMs, const char* key) {
        const int next = int(backend.requests().size());
        keys.type(text, gapsMs);
        if (!backend.waitForRequests(next + 1)) return QStringLiteral("<nothing sent>");
        // The answer's dialog: the request has ended before the terminal goes away.
        (void)QTest::qWaitFor([this] { return overlays().count() > 0; });
        return sent(next, key);
    }
    QString sent(int i, const char* key) const {
        return QJsonDocument::fromJson(backend.requests().at(i).body)
            .object()
            .value(QLatin1String(key))
            .toString();
    }
};

// The GUI thread stops for 300 ms while it handles the `nth` Shift press, with the server
// sending on: the stall comes in the middle of whatever is being typed.
struct Stall : QObject {
    int nth;
    explicit Stall(int n) : nth(n) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWindowType() &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift && --nth == 0)
            QThread::msleep(300); // fixed: the stall itself is what is tested
        return false;
    }
};

} // namespace

class ScannerKeyboardTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("xcb"))) {
            // Where an X server is part of the set-up (CI, scripts/test), its absence is a
            // failure: a skip would pass the run with nothing of this tested.
            const QByteArray ci = qgetenv("CI");
            if (qEnvironmentVariableIsSet("TAVRIN_REQUIRE_XVFB") ||
                (!ci.isEmpty() && ci != "0" && ci != "false"))
                QFAIL("the test's X server (Xvfb) did not start");
            QSKIP("no X server for this test");
        }
        QVERIFY(XKeys().display);
        // The input method that makes dead keys compose, as on a desktop.
        QVERIFY2(QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                   QStringLiteral("/platforminputcontexts/"
                                                  "libcomposeplatforminputcontextplugin.so")),
                 "Qt's compose input method is not installed");
    }
    // Each case starts on the US layout with Caps Lock off, whatever the last one left.
    void cleanup() {
        setLayout(QStringLiteral("us"));
        XKeys keys;
        XkbLockModifiers(keys.display, XkbUseCoreKbd, LockMask, 0);
        XFlush(keys.display);
    }

    void usPositions_data() {
        QTest::addColumn<QChar>("character");
        QTest::addColumn<uint>("keyCode");
        QTest::addColumn<bool>("shift");
        QTest::newRow("a") << QChar('a') << 38u << false;
        QTest::newRow("A") << QChar('A') << 38u << true;
        QTest::newRow("y") << QChar('y') << 29u << false;
        QTest::newRow("z") << QChar('z') << 52u << false;
        QTest::newRow("1") << QChar('1') << 10u << false;
        QTest::newRow("0") << QChar('0') << 19u << false;
        QTest::newRow("-") << QChar('-') << 20u << false;
        QTest::newRow("_") << QChar('_') << 20u << true;
        QTest::newRow("/") << QChar('/') << 61u << false;
        QTest::newRow("keypad 7") << QChar('7') << 79u << false;
    }
    void usPositions() {
        QFETCH(QChar, character);
        QFETCH(uint, keyCode);
        QFETCH(bool, shift);
        QCOMPARE(ScannerKeyboard::usCharacter(keyCode, shift), std::optional<QChar>(character));
    }

    // The same scan on every layout: the code goes out as printed on the ticket.
    void aScanIsReadByUsPositionsOnEveryLayout_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key"); // of the request body
        QTest::addColumn<QString>("sent");
        for (const char* layout : {"us", "de", "fr", "cz"}) {
            QTest::addRow("%s, ticket", layout) << layout << "/codecapture"
                                                << "JAZZ-Y0Z9yz/2018x"
                                                << "code"
                                                << "JAZZ-Y0Z9yz/2018x";
            QTest::addRow("%s, card", layout) << layout << "/cardcapture"
                                              << "4000123412340001"
                                              << "cardNumber"
                                              << "4000123412340001";
            QTest::addRow("%s, phone", layout) << layout << "/phonecapture"
                                               << "072 123-4567"
                                               << "phoneNumber"
                                               << "27721234567";
        }
    }
    void aScanIsReadByUsPositionsOnEveryLayout() {
        QFETCH(QString, layout);
        QFETCH(QString, route);
        QFETCH(QString, code);
        QFETCH(QString, key);
        QFETCH(QString, sent);
        QVERIFY(setLayout(layout));
        Terminal t(route);
        QTRY_VERIFY(QApplication::focusWidget() &&
                    qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QCOMPARE(t.typeAndSend(code, {12}, qPrintable(key)), sent);
    }

    // Caps Lock left on, and a scan while the last verdict is still open.
    void capsLockAndAnOpenDialogChangeNothing() {
        QVERIFY(setLayout(QStringLiteral("de")));
        Terminal t(QStringLiteral("/codecapture"));
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        t.keys.tap(kCapsLock, 20);
        QCOMPARE(t.typeAndSend(QStringLiteral("Jazz-Y0Z9yz/2018"), {12}, "code"),
                 QStringLiteral("Jazz-Y0Z9yz/2018"));
        QTRY_COMPARE(t.overlays().count(), 1); // the refusal is open and has the focus
        QCOMPARE(t.typeAndSend(QStringLiteral("MRKT-zy-0000002"), {12}, "code"),
                 QStringLiteral("MRKT-zy-0000002"));
    }

    // A person types the same keys by hand: the layout's own characters.
    void aPersonKeepsTheLayoutsCharacters_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("usKeys");
        QTest::addColumn<QString>("typed");
        QTest::newRow("de") << "de"
                            << "yz-" << QStringLiteral("zyß");
        QTest::newRow("fr") << "fr"
                            << "12" << QStringLiteral("&é");
        QTest::newRow("cz") << "cz"
                            << "23" << QStringLiteral("ěš");
        // A person's dead keys compose as they do everywhere else on the desktop.
        QTest::newRow("de, acute") << "de"
                                   << "=e" << QStringLiteral("é");
        QTest::newRow("de, grave") << "de"
                                   << "+a" << QStringLiteral("à");
        QTest::newRow("fr, circumflex") << "fr"
                                        << "[e" << QStringLiteral("ê");
        QTest::newRow("fr, diaeresis") << "fr"
                                       << "{i" << QStringLiteral("ï");
    }
    void aPersonKeepsTheLayoutsCharacters() {
        QFETCH(QString, layout);
        QFETCH(QString, usKeys);
        QFETCH(QString, typed);
        QVERIFY(setLayout(layout));
        Terminal t(QStringLiteral("/codecapture"));
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        t.keys.type(usKeys, 150, false);
        QTRY_COMPARE(field->text(), typed);
        // And a quick burst without Enter (a fast typist's roll) stays as typed too.
        field->clear();
        t.keys.type(usKeys, 12, false);
        QTRY_COMPARE(field->text(), typed);
    }
    // The rule alone, on the server's times: a press at `start`, one after each gap but the
    // last, and Enter after the last gap.
    void burstRule_data() {
        QTest::addColumn<quint32>("start");
        QTest::addColumn<QList<int>>("gaps");
        QTest::addColumn<bool>("burst");
        const auto even = [](int keys, int ms) { return QList<int>(keys, ms); };
        QTest::newRow("wired, 16 keys at 4 ms") << 1000u << even(16, 4) << true;
        QTest::newRow("wireless, 16 keys at 45 ms") << 1000u << even(16, 45) << true;
        QTest::newRow("wireless, 16 keys at 60 ms") << 1000u << even(16, 60) << true;
        QTest::newRow("radio jitter, 30 to 60 ms")
            << 1000u << QList<int>{45, 30, 60, 41, 52, 33, 58, 47, 39, 60, 31, 50} << true;
        QTest::newRow("the server's clock wraps") << 0xffffff00u << even(16, 45) << true;
        QTest::newRow("8 keys, the fewest") << 1000u << even(8, 12) << true;
        QTest::newRow("7 keys, too few") << 1000u << even(7, 12) << false;
        QTest::newRow("one gap of 81 ms")
            << 1000u << QList<int>{45, 45, 45, 81, 45, 45, 45, 45} << false;
        QTest::newRow("Enter a while after the code") << 1000u << (even(15, 12) << 200) << false;
        QTest::newRow("a person, 120 to 250 ms")
            << 1000u << QList<int>{120, 250, 140, 210, 180, 130, 240, 160, 200} << false;
        QTest::newRow("a fast typist, 35 to 110 ms")
            << 1000u << QList<int>{60, 90, 35, 110, 55, 80, 40, 95, 70} << false;
        QTest::newRow("quick pairs among slower ones, 15 to 65 ms")
            << 1000u << QList<int>{20, 60, 15, 65, 25, 55, 30, 60, 40} << false;
    }
    void burstRule() {
        QFETCH(quint32, start);
        QFETCH(QList<int>, gaps);
        QFETCH(bool, burst);
        std::vector<quint32> presses{start};
        quint32 at = start;
        for (qsizetype i = 0; i + 1 < gaps.size(); ++i)
            presses.push_back(at += quint32(gaps.at(i)));
        QCOMPARE(ScannerKeyboard::isBurst(presses, at + quint32(gaps.last())), burst);
    }

    // Bluetooth and 2.4 GHz scanners pace their keys 30 to 60 ms apart.
    void aWirelessScanIsReadByUsPositions_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("msPerKey");
        for (const char* layout : {"de", "fr"})
            for (const int ms : {45, 60})
                QTest::addRow("%s, %d ms", layout, ms) << layout << ms;
    }
    void aWirelessScanIsReadByUsPositions() {
        QFETCH(QString, layout);
        QFETCH(int, msPerKey);
        QVERIFY(setLayout(layout));
        Terminal t(QStringLiteral("/codecapture"));
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QCOMPARE(t.typeAndSend(QStringLiteral("ZYZY5678ABCD1234"), {msPerKey}, "code"),
                 QStringLiteral("ZYZY5678ABCD1234"));
    }

    // The terminal stops for 300 ms in the middle of a scan (a verdict opening, a slow
    // paint: here while it handles the Shift of the third capital) while the server goes on
    // sending the scanner's keys: they are queued with their true times, and the scan is
    // read whole.
    void aStallInTheMiddleOfAScanSplitsNothing_data() {
        QTest::addColumn<int>("msPerKey");
        QTest::newRow("wired, 12 ms") << 12;
        QTest::newRow("wireless, 45 ms") << 45;
    }
    void aStallInTheMiddleOfAScanSplitsNothing() {
        QFETCH(int, msPerKey);
        QVERIFY(setLayout(QStringLiteral("de")));
        Terminal t(QStringLiteral("/codecapture"));
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        Stall stall(3);
        QCOMPARE(t.typeAndSend(QStringLiteral("ZYZY5678ABCD1234"), {msPerKey}, "code"),
                 QStringLiteral("ZYZY5678ABCD1234"));
    }

    // A person's key, then a scan while the terminal is stopped: the person's key is decided
    // only once the terminal runs again, and still goes before the scan.
    void aPersonsKeyStaysBeforeAScanThatCameDuringAStall() {
        QVERIFY(setLayout(QStringLiteral("de")));
        Terminal t(QStringLiteral("/codecapture"));
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        // From just after the person's key until after the scan's Enter (at 364 ms).
        // fixed: the stall itself is what is tested
        QTimer::singleShot(30, &t.app.window(), [] { QThread::msleep(400); });
        QCOMPARE(t.typeAndSend(QStringLiteral("qZYZY5678ABCD1234"), {10, 150, 12}, "code"),
                 QStringLiteral("qZYZY5678ABCD1234"));
    }

    // A person types a code by hand, at a person's uneven pace, and presses Enter.
    void aPersonsCodeIsSentAsTyped() {
        QVERIFY(setLayout(QStringLiteral("de")));
        Terminal t(QStringLiteral("/codecapture"));
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QCOMPARE(t.typeAndSend(QStringLiteral("ZYZY5678AB"),
                               {120, 250, 140, 210, 180, 130, 240, 160, 200}, "code"),
                 QStringLiteral("YZYZ5678AB"));
    }

    // Keys that are dead on a layout (they wait to compose with the next key) are read in a
    // scan by their US characters, and compose nothing with the keys after them: on de the
    // keys of '=', '+', '`' and '~', on fr those of '[' and '{', on cz '=' and '+' and '~'.
    void keysThatComposeAreReadByUsPositions_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key"); // of the request body
        QTest::addColumn<QString>("sent");
        for (const char* layout : {"de", "fr", "cz"}) {
            QTest::addRow("%s, ticket", layout) << layout << "/codecapture"
                                                << "+e=a-o`u~n[e{i'a\"e12"
                                                << "code"
                                                << "+e=a-o`u~n[e{i'a\"e12";
            QTest::addRow("%s, phone", layout) << layout << "/phonecapture"
                                               << "+27721234567"
                                               << "phoneNumber"
                                               << "27721234567";
        }
    }
    void keysThatComposeAreReadByUsPositions() {
        QFETCH(QString, layout);
        QFETCH(QString, route);
        QFETCH(QString, code);
        QFETCH(QString, key);
        QFETCH(QString, sent);
        QVERIFY(setLayout(layout));
        Terminal t(route);
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QCOMPARE(t.typeAndSend(code, {12}, qPrintable(key)), sent);
    }
};

int main(int argc, char** argv) {
    // A private X server: the test switches its keyboard layout.
    QProcess xvfb;
    // A display number nobody holds (its lock file would say so), near this process's id.
    int number = 200 + int(QCoreApplication::applicationPid() % 500);
    while (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
        ++number;
    const QString display = QStringLiteral(":%1").arg(number);
    xvfb.start(QStringLiteral("Xvfb"),
               {display, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24")});
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
    bool started = xvfb.waitForStarted(5000);
    for (int waited = 0; started && !QFileInfo::exists(socket); waited += 50) {
        if (waited > 10000 || xvfb.state() != QProcess::Running) started = false;
        QThread::msleep(50);
    }
    if (started) {
        g_display = display;
        qputenv("DISPLAY", display.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QT_IM_MODULE", "compose");
    }
    int status = 0;
    {
        QApplication app(argc, argv);
        ScannerKeyboardTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return status;
}

#include "test_scanner_keyboard.moc"
