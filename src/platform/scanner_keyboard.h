#pragma once

#include <QAbstractNativeEventFilter>
#include <QKeyEvent>
#include <QObject>
#include <QTimer>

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
// below the input method, so that no key of it composes. A person typing by hand keeps the
// layout's characters and its dead keys. `Layout::AsTyped` is for scanners set up for the
// local layout.
//
// The burst rule (`isBurst`): at least `kMinBurst` character keys and then Enter, every gap
// between two presses at most `kMaxKeyGapMs`, and the longest gap at most `kMaxGapSpreadMs`
// longer than the shortest. Wired scanners send a key every few milliseconds; Bluetooth and
// 2.4 GHz ones pace theirs 30 to 60 ms apart, steadily, with a few milliseconds of radio
// jitter. A person, even a fast typist, does not keep nine gaps in a row under 65 ms (a
// fast typist's keys come 80 to 200 ms apart, the quickest letter pairs near 50 ms, the
// slow ones several times that), and keys that are fast at all are uneven: the spread
// keeps out the roll of a few quick letter pairs between slower ones. Codes shorter than
// `kMinBurst` are read as typed, which is right wherever the scanner's and the desktop's
// layouts agree on their characters (digits on most layouts, not the French or Czech one):
// the codes this terminal reads are longer.
//
// Time is the X server's: every key event carries the time it was pressed, so a stall of
// this program (a dialog opening, a slow paint) neither stretches nor bunches a burst.
// Undecided keys are held until a key arrives whose time shows the gap is over, or until
// the server's clock does: when nothing has come for a while, a zero-length change of a
// property on a window of our own comes back with the server's time, behind every key the
// server sent before it. A person's key is held for about `kMaxKeyGapMs` (too short to
// notice) and then handed on to Qt as it came (sent back to our own window through the
// server, so that it takes Qt's way, input method and all, and its dead keys compose).
// Keys keep their order: behind a key on its way back or a burst still to be typed, the
// next keys wait their turn.
//
// It reads the key events of the X connection before Qt does (a native event filter on
// xcb), and watches only the keys that go to widgets marked with `markScanInput` (and
// what is inside them): the fields that take card numbers, ticket codes and phone numbers,
// and the dialogs over them, never a password field that a password manager may type into
// quickly. On other platforms (offscreen, Wayland) keys pass untouched.
class ScannerKeyboard : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
  public:
    enum class Layout { Us, AsTyped };
    static constexpr int kMinBurst = 8;
    static constexpr int kMaxKeyGapMs = 65;
    static constexpr int kMaxGapSpreadMs = 40;

    // Installs itself as the application's native event filter on X11; one per run.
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

  private:
    // A key event as the X server sent it, kept whole to be handed on unchanged.
    using RawKey = std::array<quint8, 32>;

    bool filterKey(const RawKey& key, bool repeat);
    void hold(const RawKey& key);
    bool passOn(const RawKey& key);
    void sendOn(const RawKey& key, bool asScanner = false);
    void typeAsScanner(const RawKey& key);
    void typeBurst();
    void releaseAsTyped();
    void deliverAsScanner();
    void askServerTime();
    void judgeQuiet(quint32 serverTime);
    bool isAutoRepeat(const RawKey& press) const;
    std::optional<quint32> lastHeldPress() const;

    Layout layout_;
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
};

} // namespace tavrin
