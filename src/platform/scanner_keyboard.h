#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <array>
#include <bitset>
#include <deque>
#include <optional>
#include <vector>

class QWidget;
struct xcb_connection_t;

namespace tavrin {

// A key that only modifies others (Shift, Caps Lock...): a scanner sends Shift with each
// upper-case letter, so such a key neither ends nor joins a code.
bool isModifierKey(int key);
// A key that types a character into a field: printable text, not a shortcut.
bool typesCharacter(const QKeyEvent& key);

// USB barcode scanners are keyboards, and most of them send the key positions of a US
// keyboard whatever the desktop's layout: on a German layout Y and Z swap, '-' arrives as
// 'ß' and '=' and '+' are dead keys that wait to compose with the next key, on a French one
// the digits arrive as "&é\"'(-è_çà", and Caps Lock left on turns the case around. With
// `Layout::Us` (the default, as scanners ship) a burst that is plainly a scanner's is read by
// its keys' positions on the US layout, with its Shift state and without Caps Lock, and
// (on X11) below the input method, so that no key of it composes. A person typing by hand keeps the
// layout's characters and its dead keys. `Layout::AsTyped` is for scanners set up for the
// local layout.
//
// The burst rule (`isBurst`): at least `kMinBurst` character keys and then Enter, every gap
// between two presses at most `kMaxKeyGapMs`, and the longest gap at most `kMaxGapSpreadMs`
// longer than the shortest. Wired scanners send a key every few milliseconds; Bluetooth and
// 2.4 GHz ones pace theirs 30 to 60 ms apart, steadily, with a few milliseconds of radio
// jitter; the limit leaves 20 ms above the slowest pace for a busy machine's delays between
// the device and the time stamp. A person, even a fast typist, does not keep nine gaps in a
// row under 80 ms (a fast typist's keys come 80 to 200 ms apart, the quickest letter pairs
// near 50 ms, the slow ones several times that), and keys that are fast at all are uneven:
// the spread keeps out the roll of a few quick letter pairs between slower ones. Codes shorter than
// `kMinBurst` are read as typed, which is right wherever the scanner's and the desktop's
// layouts agree on their characters (digits on most layouts, not the French or Czech one):
// the codes this terminal reads are longer.
//
// Time is the window system's: every key event carries the time it was pressed, so a stall
// of this program (a dialog opening, a slow paint) neither stretches nor bunches a burst.
// Undecided keys are held until a key arrives whose time shows the gap is over, or, on X11,
// until the server's clock does: when nothing has come for a while, a zero-length change of a
// property on a window of our own comes back with the server's time, behind every key the
// server sent before it. A person's key is held for about `kMaxKeyGapMs` (too short to
// notice) and then handed on to Qt as it came (on X11 sent back to our own window through
// the server, so that it takes Qt's way, input method and all, and its dead keys compose).
// Keys keep their order: behind a key on its way back or a burst still to be typed, the
// next keys wait their turn.
//
// Two readers of the keys share this rule and the US table. On X11 it reads the key events
// of the X connection before Qt does (a native event filter on xcb), below the input method.
// Elsewhere (Wayland, where Qt gives the same key codes) it reads Qt's key events at the
// window, before its widgets: a burst's keys are typed as their US characters and a person's
// go on as they came, in order, judged on the events' own time stamps. There the input
// method (the compositor's, or Qt's compose) has already taken a dead key before the key
// reaches this program, so a scanner's key that is dead on the desktop's layout cannot be
// read there. Nor is there a server clock to ask: a local timer stands in for it, and when
// it fires, the quiet is measured on the newest time stamp received plus the local time
// since it came; a timer that fires late (this program was held up, and keys may be
// waiting in the queue behind it) first lets the waiting keys in. Keys without a key code
// (`nativeScanCode` 0: offscreen, a compositor that gives none) pass untouched.
//
// It watches only the keys that go to widgets marked with `markScanInput` (and what is
// inside them): the fields that take card numbers, ticket codes and phone numbers, and the
// dialogs over them, never a password field that a password manager may type into quickly.
class ScannerKeyboard : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
  public:
    enum class Layout { Us, AsTyped };
    static constexpr int kMinBurst = 8;
    static constexpr int kMaxKeyGapMs = 80;
    static constexpr int kMaxGapSpreadMs = 40;

    // Installs itself as the application's native event filter on X11, as an application
    // event filter elsewhere; one per run.
    explicit ScannerKeyboard(Layout layout, QObject* parent = nullptr);
    ~ScannerKeyboard() override;

    // Keys for `widget` and its children may come from a scanner.
    static void markScanInput(QWidget* widget);
    static bool isScanInput(const QObject* receiver);

    // The character at X11 key code `keyCode` (evdev code + 8) of a US keyboard, with or
    // without Shift; nullopt for keys that type no character there.
    static std::optional<QChar> usCharacter(quint32 keyCode, bool shift);

    // "us" or "as-typed" (a configuration value); nullopt for anything else.
    static std::optional<Layout> layoutNamed(const QString& name);

    // Whether character keys pressed at `pressTimes` (milliseconds of the window system's
    // clock, in order, which may wrap) and Enter pressed at `enterAt` are a scanner's.
    static bool isBurst(const std::vector<quint32>& pressTimes, quint32 enterAt);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What the rule needs to know of a key, whichever reader read it.
    struct KeyFacts {
        enum class Kind { Modifier, Release, Enter, Character, Other };
        Kind kind;
        bool watched; // for a widget marked for scans
        bool repeat;
        quint32 time; // on the window system's clock
    };
    // X11 key code `code`, pressed or released with or without Shift and a shortcut modifier.
    static KeyFacts factsOf(quint32 code, bool press, bool shift, bool shortcut, bool repeat,
                            quint32 time, bool watched);

    // The rule on the keys held back while it is open whether they are a scanner's: the
    // readers keep the keys themselves, in step with the verdicts.
    class BurstJudge {
      public:
        enum class Held { Keep, AsTyped, AsScanner };
        struct Verdict {
            Held held = Held::Keep;  // what becomes of the keys held so far, first
            bool holdKey = false;    // then the key itself: held, or handed on now
            bool startQuiet = false; // and the wait for the next key starts again
        };
        Verdict read(const KeyFacts& key);
        // Nothing having come until `now`: 0 when the held keys go on as typed, else how
        // many milliseconds more to wait.
        int quietLeft(quint32 now);

      private:
        std::vector<quint32> presses_;
        bool holding_ = false;
    };

    // A key event as the X server sent it, kept whole to be handed on unchanged.
    using RawKey = std::array<quint8, 32>;

    bool filterKey(const RawKey& key, bool repeat);
    bool passOn(const RawKey& key);
    void sendOn(const RawKey& key, bool asScanner = false);
    void typeAsScanner(const RawKey& key);
    void typeBurst();
    void releaseAsTyped();
    void deliverAsScanner();
    void askServerTime();
    void judgeQuiet(quint32 serverTime);
    bool isAutoRepeat(const RawKey& press) const;

    Layout layout_;
    BurstJudge judge_;
    xcb_connection_t* connection_ = nullptr;
    quint32 clockWindow_ = 0;
    std::vector<RawKey> held_;
    // Keys sent back to this program through the server, in order: on their way to Qt, or
    // (`asScanner`) a burst's keys that wait there behind keys sent before them.
    struct SentKey {
        RawKey key;
        bool asScanner;
    };
    std::deque<SentKey> sentOn_;
    // A burst to type once Qt has delivered the keys it was given before it (Qt queues its
    // key events; ours would otherwise overtake them), and the keys that came after it, to
    // be handled in order then: `judged` ones go to Qt, the others are read afresh.
    struct LaterKey {
        RawKey key;
        bool repeat;
        bool judged;
    };
    std::vector<RawKey> burst_;
    std::vector<LaterKey> afterBurst_;
    bool burstScheduled_ = false;
    // Keys down now, and the last release, to tell a held key's repeats.
    std::bitset<256> down_;
    quint8 lastReleased_ = 0;
    quint32 lastReleaseTime_ = 0;
    QTimer quiet_;

    // Off X11: Qt's key events, held as they came, to be sent again to their window.
    struct HeldEvent {
        QPointer<QWindow> window;
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode, virtualKey, nativeModifiers;
        QString text;
        quint32 time;
    };
    void judgeEventsQuiet();
    void startEventsQuiet(int ms);
    void sendHeldEvents(bool asScanner);
    bool readingEvents_ = false;
    bool replaying_ = false;
    std::vector<HeldEvent> heldEvents_;
    // The newest time stamp received and when, on the local clock, it came; when the quiet
    // timer is due on the local clock.
    quint32 lastStamp_ = 0;
    qint64 lastStampAt_ = 0;
    qint64 quietDue_ = 0;
    QElapsedTimer clock_;
};

} // namespace tavrin
