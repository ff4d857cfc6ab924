// A wedge scanner on desktops whose keyboard layout is not the US one, for real: a private X
// server (Xvfb) switched with setxkbmap, and raw key codes sent through XTest, as a USB
// scanner's key positions arrive (typed characters would be translated for the layout and
// hide the fault). Runs on its own X server whatever QT_QPA_PLATFORM says.

#include "platform/overlay/overlay_host.h"
#include "platform/scanner_keyboard.h"
#include "screens/capture/card_capture_page.h"
#include "screens/entry_capture/entry_code_capture_page.h"
#include "support/app_harness.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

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
    // `text` and Enter at `msPerKey`, each character by its US key position. Queued at once
    // and spaced by the server; returns when the last key is due.
    void type(const QString& text, int msPerKey, bool enter = true) {
        for (const QChar c : text) {
            const auto [code, shift] = usKeyFor(c);
            if (shift) key(kShift, true, msPerKey);
            key(code, true, shift ? 0 : msPerKey);
            key(code, false);
            if (shift) key(kShift, false);
        }
        if (enter) {
            key(kEnter, true, msPerKey);
            key(kEnter, false);
        }
        XFlush(display);
        // fixed: the keys are due at the server's pace, not on any sign the terminal gives
        QTest::qWait(int(text.size() + 1) * msPerKey);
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
    QString sent(int i, const char* key) const {
        return QJsonDocument::fromJson(backend.requests().at(i).body)
            .object()
            .value(QLatin1String(key))
            .toString();
    }
};

} // namespace

class ScannerKeyboardTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("xcb")))
            QSKIP("no X server for this test");
        QVERIFY(XKeys().display);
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
        t.keys.type(code, 12);
        QVERIFY(t.backend.waitForRequests(1));
        QCOMPARE(t.sent(0, qPrintable(key)), sent);
    }

    // Caps Lock left on, and a scan while the last verdict is still open.
    void capsLockAndAnOpenDialogChangeNothing() {
        QVERIFY(setLayout(QStringLiteral("de")));
        Terminal t(QStringLiteral("/codecapture"));
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        t.keys.tap(kCapsLock, 20);
        t.keys.type(QStringLiteral("Jazz-Y0Z9yz/2018"), 12);
        QVERIFY(t.backend.waitForRequests(1));
        QCOMPARE(t.sent(0, "code"), QStringLiteral("Jazz-Y0Z9yz/2018"));
        QTRY_COMPARE(t.overlays().count(), 1); // the refusal is open and has the focus
        t.keys.type(QStringLiteral("MRKT-zy-0000002"), 12);
        QVERIFY(t.backend.waitForRequests(2));
        QCOMPARE(t.sent(1, "code"), QStringLiteral("MRKT-zy-0000002"));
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
