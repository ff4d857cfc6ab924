#include "platform/scanner_keyboard.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include <xcb/xcb.h>

namespace tavrin {

namespace {

constexpr const char* kScanInputProperty = "tavrinScanInput";
// X11 key codes are the kernel's (evdev) key codes plus 8.
constexpr quint32 kX11Offset = 8;

// The US layout by evdev key code: {without Shift, with Shift}; 0 where no character.
struct UsKey {
    char plain, shifted;
};
constexpr std::array<UsKey, 99> usLayout() {
    std::array<UsKey, 99> t{};
    const char* digits = "1234567890";
    const char* shiftedDigits = "!@#$%^&*()";
    for (int i = 0; i < 10; ++i)
        t[2 + i] = {digits[i], shiftedDigits[i]};
    t[12] = {'-', '_'};
    t[13] = {'=', '+'};
    const auto row = [&t](int first, const char* letters) {
        for (int i = 0; letters[i]; ++i)
            t[first + i] = {letters[i], char(letters[i] - 'a' + 'A')};
    };
    row(16, "qwertyuiop");
    t[26] = {'[', '{'};
    t[27] = {']', '}'};
    row(30, "asdfghjkl");
    t[39] = {';', ':'};
    t[40] = {'\'', '"'};
    t[41] = {'`', '~'};
    t[43] = {'\\', '|'};
    row(44, "zxcvbnm");
    t[51] = {',', '<'};
    t[52] = {'.', '>'};
    t[53] = {'/', '?'};
    t[55] = {'*', '*'};
    t[57] = {' ', ' '};
    // The keypad, as some scanners send digits: Num Lock is taken to be on.
    const char* pad = "789-456+1230.";
    for (int i = 0; pad[i]; ++i)
        t[71 + i] = {pad[i], pad[i]};
    t[98] = {'/', '/'};
    return t;
}
constexpr auto kUsLayout = usLayout();

// The Qt key a character's key press carries (letters upper case, as Qt names them).
int qtKeyFor(QChar c) {
    return c.toUpper().unicode();
}

// The bit the server sets in the type of an event that a client sent (SendEvent).
constexpr quint8 kSentEventFlag = 0x80;
// X11 key codes of the keys that end a code: Return and the keypad's Enter.
constexpr quint8 kX11Return = 36;
constexpr quint8 kX11KeypadEnter = 104;
// Modifiers with which no scanner types: Control, Alt, Super and AltGr (Mod1, 4, 5).
constexpr quint16 kShortcutModifiers =
    XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

// X11 key codes of the keys that only modify others: Control, Shift, Alt, AltGr and Level 3,
// Super, Caps Lock and Num Lock.
constexpr std::array<quint8, 11> kModifierCodes{37, 105, 50, 62, 64, 108, 92, 133, 134, 66, 77};

bool isModifierCode(quint8 code) {
    return std::find(kModifierCodes.begin(), kModifierCodes.end(), code) != kModifierCodes.end();
}

static_assert(sizeof(xcb_key_press_event_t) == 32 && sizeof(xcb_key_release_event_t) == 32);

xcb_key_press_event_t keyEventOf(const std::array<quint8, 32>& raw) {
    xcb_key_press_event_t key;
    std::memcpy(&key, raw.data(), sizeof key);
    return key;
}

// The same key event, as sent and as it came back (the server sets the flag and the
// sequence number).
bool sameKey(const std::array<quint8, 32>& a, const std::array<quint8, 32>& b) {
    const xcb_key_press_event_t x = keyEventOf(a);
    const xcb_key_press_event_t y = keyEventOf(b);
    return (x.response_type & ~kSentEventFlag) == (y.response_type & ~kSentEventFlag) &&
           x.detail == y.detail && x.time == y.time && x.event == y.event && x.state == y.state;
}

// The window of this program with X11 id `id`, if it is still there.
QWindow* windowWithId(quint32 id) {
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && w->winId() == id) return w;
    return nullptr;
}

} // namespace

bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

bool typesCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

ScannerKeyboard::ScannerKeyboard(Layout layout, QObject* parent)
    : QObject(parent), layout_(layout) {
    quiet_.setSingleShot(true);
    if (layout_ != Layout::Us || !qGuiApp) return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        // Lateness is what tells a stall from quiet here: the timer has to keep its time.
        quiet_.setTimerType(Qt::PreciseTimer);
        connect(&quiet_, &QTimer::timeout, this, [this] { judgeEventsQuiet(); });
        clock_.start();
        readingEvents_ = true;
        qGuiApp->installEventFilter(this);
        return;
    }
    // Only a prompt to ask the server's clock: what it answers decides.
    connect(&quiet_, &QTimer::timeout, this, [this] { askServerTime(); });
    connection_ = x11->connection();
    clockWindow_ = xcb_generate_id(connection_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, clockWindow_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_flush(connection_);
    qGuiApp->installNativeEventFilter(this);
}

ScannerKeyboard::~ScannerKeyboard() {
    if (readingEvents_) {
        sendHeldEvents(false);
        if (qGuiApp) qGuiApp->removeEventFilter(this);
    }
    if (!connection_ || !qGuiApp) return;
    qGuiApp->removeNativeEventFilter(this);
    // Nothing typed is lost: a burst read is typed, what is held goes on as it was typed.
    for (const RawKey& key : burst_)
        typeAsScanner(key);
    for (const LaterKey& key : afterBurst_)
        sendOn(key.key);
    releaseAsTyped();
    xcb_destroy_window(connection_, clockWindow_);
    xcb_flush(connection_);
}

void ScannerKeyboard::markScanInput(QWidget* widget) {
    widget->setProperty(kScanInputProperty, true);
}

bool ScannerKeyboard::isScanInput(const QObject* receiver) {
    for (const QObject* o = receiver; o; o = o->parent()) {
        if (o->property(kScanInputProperty).toBool()) return true;
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) return false;
    }
    return false;
}

std::optional<QChar> ScannerKeyboard::usCharacter(quint32 keyCode, bool shift) {
    if (keyCode < kX11Offset || keyCode - kX11Offset >= kUsLayout.size()) return std::nullopt;
    const UsKey k = kUsLayout[keyCode - kX11Offset];
    const char c = shift ? k.shifted : k.plain;
    if (c == 0) return std::nullopt;
    return QChar::fromLatin1(c);
}

std::optional<ScannerKeyboard::Layout> ScannerKeyboard::layoutNamed(const QString& name) {
    if (name == QLatin1String("us")) return Layout::Us;
    if (name == QLatin1String("as-typed")) return Layout::AsTyped;
    return std::nullopt;
}

bool ScannerKeyboard::isBurst(const std::vector<quint32>& pressTimes, quint32 enterAt) {
    if (pressTimes.size() < std::size_t(kMinBurst)) return false;
    quint32 shortest = std::numeric_limits<quint32>::max();
    quint32 longest = 0;
    for (std::size_t i = 1; i <= pressTimes.size(); ++i) {
        // Unsigned: the server's clock wraps after 49 days; a time that runs backwards
        // gives a huge gap, which is no burst.
        const quint32 gap = (i < pressTimes.size() ? pressTimes[i] : enterAt) - pressTimes[i - 1];
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
    }
    return longest <= quint32(kMaxKeyGapMs) && longest - shortest <= quint32(kMaxGapSpreadMs);
}

ScannerKeyboard::KeyFacts ScannerKeyboard::factsOf(quint32 code, bool press, bool shift,
                                                   bool shortcut, bool repeat, quint32 time,
                                                   bool watched) {
    using Kind = KeyFacts::Kind;
    // A scanner's Shift neither ends a burst nor joins it; each key says whether Shift was
    // down for it.
    Kind kind = Kind::Other;
    if (code <= 0xff && isModifierCode(quint8(code)))
        kind = Kind::Modifier;
    else if (!press)
        kind = Kind::Release;
    else if (code == kX11Return || code == kX11KeypadEnter)
        kind = Kind::Enter;
    else if (!shortcut && usCharacter(code, shift))
        kind = Kind::Character;
    return {kind, watched, repeat, time};
}

ScannerKeyboard::BurstJudge::Verdict ScannerKeyboard::BurstJudge::read(const KeyFacts& key) {
    using Kind = KeyFacts::Kind;
    const auto release = [this](Held how) {
        presses_.clear();
        holding_ = false;
        return how;
    };
    if (!key.watched) return {release(Held::AsTyped)};
    switch (key.kind) {
    case Kind::Modifier:
        return {};
    case Kind::Release:
        // The release of a held key goes after its press.
        return {Held::Keep, holding_};
    case Kind::Enter: {
        // The burst goes before its Enter, which then takes its usual way.
        const bool burst = ScannerKeyboard::isBurst(presses_, key.time);
        return {release(burst ? Held::AsScanner : Held::AsTyped)};
    }
    case Kind::Character:
        if (!key.repeat) {
            Verdict verdict{Held::Keep, true, true};
            if (!presses_.empty() && quint32(key.time - presses_.back()) > kMaxKeyGapMs)
                verdict.held = release(Held::AsTyped);
            presses_.push_back(key.time);
            holding_ = true;
            return verdict;
        }
        [[fallthrough]];
    case Kind::Other:
        break;
    }
    return {release(Held::AsTyped)};
}

int ScannerKeyboard::BurstJudge::quietLeft(quint32 now) {
    const auto quiet = presses_.empty() ? kMaxKeyGapMs + 1 : qint32(now - presses_.back());
    if (quiet <= kMaxKeyGapMs) return kMaxKeyGapMs + 1 - std::max(quiet, 0);
    // A person's key, or a burst that did not end with Enter.
    presses_.clear();
    holding_ = false;
    return 0;
}

bool ScannerKeyboard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const quint8 type = event->response_type & ~kSentEventFlag;
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window != clockWindow_) return false;
        judgeQuiet(change->time);
        return true;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
    RawKey raw;
    std::memcpy(raw.data(), message, raw.size());
    if (event->response_type & kSentEventFlag) {
        // One of ours on its way back (or another program's made-up key): Qt's to handle,
        // or a burst's to type. Ours come back in the order they were sent; one whose window
        // went is not coming.
        const auto ours = std::find_if(sentOn_.begin(), sentOn_.end(),
                                       [&](const SentKey& k) { return sameKey(k.key, raw); });
        if (ours == sentOn_.end()) return false;
        const bool asScanner = ours->asScanner;
        sentOn_.erase(sentOn_.begin(), ours + 1);
        if (asScanner) {
            burst_.push_back(raw);
            typeBurst();
            return true;
        }
        if (burst_.empty()) return false;
        afterBurst_.push_back({raw, false, true});
        return true;
    }
    const xcb_key_press_event_t key = keyEventOf(raw);
    const bool press = type == XCB_KEY_PRESS;
    const bool repeat = press && isAutoRepeat(raw);
    down_[key.detail] = press;
    if (!press) {
        lastReleased_ = key.detail;
        lastReleaseTime_ = key.time;
    }
    if (!burst_.empty()) {
        afterBurst_.push_back({raw, repeat, false});
        return true;
    }
    return filterKey(raw, repeat);
}

bool ScannerKeyboard::filterKey(const RawKey& raw, bool repeat) {
    const xcb_key_press_event_t key = keyEventOf(raw);
    const BurstJudge::Verdict verdict =
        judge_.read(factsOf(key.detail, (raw[0] & ~kSentEventFlag) == XCB_KEY_PRESS,
                            key.state & XCB_MOD_MASK_SHIFT, key.state & kShortcutModifiers, repeat,
                            key.time, isScanInput(QGuiApplication::focusObject())));
    if (verdict.held == BurstJudge::Held::AsScanner)
        deliverAsScanner();
    else if (verdict.held == BurstJudge::Held::AsTyped)
        releaseAsTyped();
    if (!verdict.holdKey) return passOn(raw);
    held_.push_back(raw);
    if (verdict.startQuiet) quiet_.start(kMaxKeyGapMs + 1);
    return true;
}

bool ScannerKeyboard::isAutoRepeat(const RawKey& press) const {
    const xcb_key_press_event_t key = keyEventOf(press);
    // Pressed again while down (the server's detectable repeat), or released and pressed
    // at the same moment (its usual repeat): no scanner does either.
    return down_[key.detail] || (lastReleased_ == key.detail && lastReleaseTime_ == key.time);
}

bool ScannerKeyboard::passOn(const RawKey& key) {
    // Behind a burst that is still to be typed, or keys that are on their way back through
    // the server, a key waits its turn.
    if (!burst_.empty()) {
        afterBurst_.push_back({key, false, true});
        return true;
    }
    if (sentOn_.empty()) return false;
    sendOn(key);
    return true;
}

void ScannerKeyboard::sendOn(const RawKey& raw, bool asScanner) {
    const xcb_key_press_event_t key = keyEventOf(raw);
    // The window may have gone while its key was held.
    if (!windowWithId(key.event)) return;
    // Sent to our own window, the key comes back through the server with its own time and
    // state and takes Qt's way, input method and all; later keys follow it there.
    xcb_send_event(connection_, false, key.event, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(raw.data()));
    xcb_flush(connection_);
    sentOn_.push_back({raw, asScanner});
}

void ScannerKeyboard::releaseAsTyped() {
    quiet_.stop();
    std::vector<RawKey> keys;
    keys.swap(held_);
    for (const RawKey& key : keys)
        sendOn(key);
}

void ScannerKeyboard::deliverAsScanner() {
    quiet_.stop();
    std::vector<RawKey> keys;
    keys.swap(held_);
    for (const RawKey& raw : keys) {
        const xcb_key_press_event_t key = keyEventOf(raw);
        if (!usCharacter(key.detail, key.state & XCB_MOD_MASK_SHIFT))
            sendOn(raw); // the release of a key pressed before the burst
        else if (!sentOn_.empty())
            sendOn(raw, true); // typed keys before it are still on their way
        else
            burst_.push_back(raw);
    }
    if (!burst_.empty()) typeBurst();
}

void ScannerKeyboard::typeBurst() {
    if (burstScheduled_) return;
    burstScheduled_ = true;
    // Qt hands the key events of this turn of the event loop on at its end: the burst goes
    // after them.
    QMetaObject::invokeMethod(
        this,
        [this] {
            burstScheduled_ = false;
            std::vector<RawKey> keys;
            keys.swap(burst_);
            for (const RawKey& key : keys)
                typeAsScanner(key);
            std::vector<LaterKey> later;
            later.swap(afterBurst_);
            for (std::size_t i = 0; i < later.size(); ++i) {
                if (!burst_.empty()) {
                    // Another burst was read among them: the rest wait for it in turn.
                    afterBurst_.insert(afterBurst_.end(), later.begin() + std::ptrdiff_t(i),
                                       later.end());
                    return;
                }
                // Qt can no longer take them where they came: they go round by the server.
                if (later[i].judged || !filterKey(later[i].key, later[i].repeat))
                    sendOn(later[i].key);
            }
        },
        Qt::QueuedConnection);
}

void ScannerKeyboard::typeAsScanner(const RawKey& raw) {
    const xcb_key_press_event_t key = keyEventOf(raw);
    const auto c = usCharacter(key.detail, key.state & XCB_MOD_MASK_SHIFT);
    // To the window that has the focus now, as Qt would (a dialog may have opened mid-code),
    // and past the input method: a scanner's keys never compose.
    QWindow* window = QGuiApplication::focusWindow();
    if (!window) window = windowWithId(key.event);
    if (!c || !window) return;
    const bool press = (raw[0] & ~kSentEventFlag) == XCB_KEY_PRESS;
    QKeyEvent typed(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKeyFor(*c),
                    key.state & XCB_MOD_MASK_SHIFT ? Qt::ShiftModifier : Qt::NoModifier, key.detail,
                    c->unicode(), key.state, QString(*c));
    typed.setTimestamp(key.time);
    QApplication::sendEvent(window, &typed);
}

void ScannerKeyboard::askServerTime() {
    if (held_.empty()) return;
    // A zero-length append changes nothing but is answered with the server's time, after
    // every key event the server sent before it.
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND, clockWindow_, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection_);
}

void ScannerKeyboard::judgeQuiet(quint32 serverTime) {
    if (held_.empty()) return;
    if (const int wait = judge_.quietLeft(serverTime))
        quiet_.start(wait);
    else
        releaseAsTyped();
}

bool ScannerKeyboard::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    // Keys reach a window first and its focus widget next: taken here, at the window, they
    // are held before any filter on the widgets (a screen's own) sees them.
    if ((!press && event->type() != QEvent::KeyRelease) || replaying_ || !watched->isWindowType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWindow*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto time = quint32(key->timestamp());
    lastStamp_ = time;
    lastStampAt_ = clock_.elapsed();
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    const BurstJudge::Verdict verdict = judge_.read(
        factsOf(key->nativeScanCode(), press, modifiers & Qt::ShiftModifier,
                modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier |
                             Qt::GroupSwitchModifier),
                key->isAutoRepeat(), time,
                // No key code, no position to read: such keys go on untouched, as a person's do.
                key->nativeScanCode() != 0 && isScanInput(window->focusObject())));
    if (verdict.held != BurstJudge::Held::Keep)
        sendHeldEvents(verdict.held == BurstJudge::Held::AsScanner);
    // Sent on synchronously above, the held keys are where they belong before this one.
    if (!verdict.holdKey) return false;
    heldEvents_.push_back({window, event->type(), key->key(), modifiers, key->nativeScanCode(),
                           key->nativeVirtualKey(), key->nativeModifiers(), key->text(), time});
    if (verdict.startQuiet) startEventsQuiet(kMaxKeyGapMs + 1);
    return true;
}

void ScannerKeyboard::startEventsQuiet(int ms) {
    quietDue_ = clock_.elapsed() + ms;
    quiet_.start(ms);
}

void ScannerKeyboard::judgeEventsQuiet() {
    if (heldEvents_.empty()) return;
    const qint64 now = clock_.elapsed();
    // Fired late, the timer says this program was held up (a dialog opening, a slow paint),
    // and the keys that came meanwhile may still wait in the queue behind it: they go first,
    // with their own time stamps, and the quiet is judged after them.
    constexpr qint64 kLateMs = 15;
    constexpr int kTurnMs = 5;
    if (now - quietDue_ > kLateMs) {
        startEventsQuiet(kTurnMs);
        return;
    }
    // No clock of the window system's to ask: its time now is the newest stamp received
    // and the time since it came.
    if (const int wait = judge_.quietLeft(lastStamp_ + quint32(now - lastStampAt_)))
        startEventsQuiet(wait);
    else
        sendHeldEvents(false);
}

void ScannerKeyboard::sendHeldEvents(bool asScanner) {
    quiet_.stop();
    if (heldEvents_.empty()) return;
    std::vector<HeldEvent> keys;
    keys.swap(heldEvents_);
    replaying_ = true;
    for (const HeldEvent& h : keys) {
        if (!h.window) continue;
        QString text = h.text;
        int key = h.key;
        if (asScanner) {
            if (const auto c = usCharacter(h.scanCode, h.modifiers & Qt::ShiftModifier)) {
                text = QString(*c);
                key = qtKeyFor(*c);
            }
        }
        // Through the window, as the window system delivers it: to what has the focus now
        // (a dialog may have opened mid-code, as it would for the keys of any keyboard).
        QKeyEvent replay(h.type, key, h.modifiers, h.scanCode, h.virtualKey, h.nativeModifiers,
                         text);
        replay.setTimestamp(h.time);
        QGuiApplication::sendEvent(h.window, &replay);
    }
    replaying_ = false;
}

} // namespace tavrin
