// A wedge scanner off X11 (a Wayland desktop): Qt's key events carry the key codes and time
// stamps of the window system, and the scanner keyboard reads them at the window. Here under
// the offscreen platform, with the events a German layout gives for a US scanner's keys,
// posted to the window from a thread at the device's own pace, so that they queue up while
// the GUI thread is busy, as they do behind a stalled program.

#include "platform/scanner_keyboard.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QThread>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <vector>

using namespace tavrin;

namespace {

constexpr quint32 kShiftCode = 50; // left Shift, evdev 42 + 8
constexpr quint32 kEnterCode = 36; // evdev 28 + 8

// The US key (X11 key code and Shift) that types `c`: what a scanner sends for it.
std::pair<quint32, bool> usKeyFor(QChar c) {
    for (quint32 code = 9; code < 110; ++code)
        for (const bool shift : {false, true})
            if (ScannerKeyboard::usCharacter(code, shift) == c) return {code, shift};
    qFatal("no US key for %c", c.toLatin1());
    return {0, false};
}

// What a German layout types at the US key of `c`: Y and Z swap places.
QChar germanAt(QChar c) {
    switch (c.unicode()) {
    case 'y':
        return QLatin1Char('z');
    case 'z':
        return QLatin1Char('y');
    case 'Y':
        return QLatin1Char('Z');
    case 'Z':
        return QLatin1Char('Y');
    default:
        return c;
    }
}

// The GUI thread stops for 300 ms when it handles this event.
constexpr auto kStall = QEvent::User;
struct Staller : QObject {
    bool event(QEvent* event) override {
        if (event->type() != kStall) return QObject::event(event);
        QThread::msleep(300); // fixed: the stall itself is what is tested
        return true;
    }
};

// Events posted to their receiver each at its time after the start, from a thread of its
// own, as the window system queues a device's keys whatever the GUI thread is doing.
class Device : public QThread {
  public:
    struct Due {
        int atMs;
        QObject* receiver;
        QEvent* event;
    };
    std::vector<Due> due;
    ~Device() override {
        wait();
        for (const Due& d : due)
            delete d.event; // not posted
    }

  protected:
    void run() override {
        QElapsedTimer clock;
        clock.start();
        std::vector<Due> events;
        events.swap(due);
        for (const Due& d : events) {
            if (const qint64 early = d.atMs - clock.elapsed(); early > 0)
                QThread::msleep(ulong(early)); // fixed: the device's pace
            QCoreApplication::postEvent(d.receiver, d.event);
        }
    }
};

} // namespace

class ScannerKeyboardEventsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // `code` and Enter as keys of a US scanner on a German layout, the i-th key (Enter last)
    // `gaps[i]` after the one before (the last gap for the keys past the list); `stallAfter`
    // keys in, the GUI thread stops for 300 ms while the keys go on coming.
    void aScanIsReadByUsPositions_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("gaps");
        QTest::addColumn<int>("stallAfter"); // -1: none
        QTest::addColumn<bool>("keyCodes");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("entered");
        const QString code = QStringLiteral("ZYZY5678ABCD1234");
        const QString asTyped = QStringLiteral("YZYZ5678ABCD1234");
        QTest::newRow("wired, 12 ms") << code << QList<int>{12} << -1 << true << true << code;
        QTest::newRow("wireless, 45 ms") << code << QList<int>{45} << -1 << true << true << code;
        QTest::newRow("wireless, 60 ms") << code << QList<int>{60} << -1 << true << true << code;
        QTest::newRow("radio jitter, 30 to 60 ms")
            << QStringLiteral("ZYZY5678ABC")
            << QList<int>{45, 30, 60, 41, 52, 33, 58, 47, 39, 60, 31, 50} << -1 << true << true
            << QStringLiteral("ZYZY5678ABC");
        QTest::newRow("wired, 12 ms, a stall mid-code")
            << code << QList<int>{12} << 4 << true << true << code;
        QTest::newRow("wireless, 45 ms, a stall mid-code")
            << code << QList<int>{45} << 4 << true << true << code;
        QTest::newRow("a person, 120 to 250 ms")
            << QStringLiteral("ZYZY5678AB")
            << QList<int>{120, 250, 140, 210, 180, 130, 240, 160, 200} << -1 << true << true
            << QStringLiteral("YZYZ5678AB");
        QTest::newRow("a person's key, then a scan")
            << QStringLiteral("qZYZY5678ABCD1234") << QList<int>{10, 150, 12} << -1 << true << true
            << QStringLiteral("qZYZY5678ABCD1234");
        QTest::newRow("a person's key, then a scan during a stall")
            << QStringLiteral("qZYZY5678ABCD1234") << QList<int>{10, 150, 12} << 1 << true << true
            << QStringLiteral("qZYZY5678ABCD1234");
        QTest::newRow("seven keys, too few for a scan")
            << QStringLiteral("ZYZY567") << QList<int>{12} << -1 << true << true
            << QStringLiteral("YZYZ567");
        QTest::newRow("no key codes") << code << QList<int>{12} << -1 << false << true << asTyped;
        QTest::newRow("a field not marked")
            << code << QList<int>{12} << -1 << true << false << asTyped;
    }
    void aScanIsReadByUsPositions() {
        QFETCH(QString, code);
        QFETCH(QList<int>, gaps);
        QFETCH(int, stallAfter);
        QFETCH(bool, keyCodes);
        QFETCH(bool, marked);
        QFETCH(QString, entered);

        ScannerKeyboard scanner(ScannerKeyboard::Layout::Us);
        QWidget window;
        auto* field = new QLineEdit(&window);
        (new QVBoxLayout(&window))->addWidget(field);
        if (marked) ScannerKeyboard::markScanInput(field);
        QString atEnter;
        connect(field, &QLineEdit::returnPressed, this, [&] { atEnter = field->text(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->setFocus();
        QTRY_COMPARE(window.windowHandle()->focusObject(), field);

        Staller staller;
        Device device;
        QWindow* target = window.windowHandle();
        constexpr quint32 kStart = 0xffffff00; // the window system's clock wraps mid-code
        int at = 0;
        const auto key = [&](QEvent::Type type, int qtKey, Qt::KeyboardModifiers modifiers,
                             quint32 keyCode, const QString& text) {
            auto* event = new QKeyEvent(type, qtKey, modifiers, keyCodes ? keyCode : 0, 0, 0, text);
            event->setTimestamp(kStart + quint32(at));
            device.due.push_back({at, target, event});
        };
        const auto gap = [&](qsizetype i) { return gaps.at(std::min(i, gaps.size() - 1)); };
        for (qsizetype i = 0; i < code.size(); ++i) {
            at += gap(i);
            const auto [keyCode, shift] = usKeyFor(code.at(i));
            const QChar typed = germanAt(code.at(i));
            const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
            if (shift) key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, kShiftCode, {});
            key(QEvent::KeyPress, typed.toUpper().unicode(), modifiers, keyCode, typed);
            key(QEvent::KeyRelease, typed.toUpper().unicode(), modifiers, keyCode, typed);
            if (shift) key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, kShiftCode, {});
            if (i + 1 == stallAfter) device.due.push_back({at, &staller, new QEvent(kStall)});
        }
        at += gap(code.size());
        key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, kEnterCode, QStringLiteral("\r"));
        key(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, kEnterCode, QStringLiteral("\r"));

        device.start();
        QTRY_COMPARE_WITH_TIMEOUT(atEnter, entered, at + 5000);
        QCOMPARE(field->text(), entered);
    }
};

int main(int argc, char** argv) {
    // Qt's own event dispatcher: after a turn that stalled, it fires the timers that came due
    // before it hands on the events posted meanwhile, as the glib one does before the window
    // system's queue, where Wayland's keys wait. A quiet timer then fires ahead of the keys
    // that would have told it the code went on.
    qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    ScannerKeyboardEventsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_scanner_keyboard_events.moc"
