#include "platform/scanner_keyboard.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <array>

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
    clock_.start();
    quiet_.setSingleShot(true);
    // Longer than a key gap: a busy turn of the event loop must not cut a burst in two.
    quiet_.setInterval(kHoldMs);
    // Nothing followed in time: a person's key (or a burst without Enter) as it was typed.
    connect(&quiet_, &QTimer::timeout, this, [this] { flush(false); });
    if (layout_ == Layout::Us) qApp->installEventFilter(this);
}

ScannerKeyboard::~ScannerKeyboard() {
    flush(false);
    if (qApp) qApp->removeEventFilter(this);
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

bool ScannerKeyboard::isBurst(qint64 enterAt) const {
    int presses = 0;
    qint64 last = -1;
    for (const Held& h : held_) {
        if (h.type != QEvent::KeyPress) continue;
        if (last >= 0 && h.atMs - last > kMaxKeyGapMs) return false;
        last = h.atMs;
        ++presses;
    }
    return presses >= kMinBurst && enterAt - last <= kMaxKeyGapMs;
}

qint64 ScannerKeyboard::timeOf(const QKeyEvent& key) const {
    // The time the key was pressed, as the window system stamped it: unlike the time it is
    // handled here, a busy turn of the event loop does not bunch or stretch it.
    return key.timestamp() != 0 ? qint64(key.timestamp()) : clock_.elapsed();
}

void ScannerKeyboard::flush(bool asScanner) {
    quiet_.stop();
    if (held_.empty()) return;
    std::vector<Held> keys;
    keys.swap(held_);
    replaying_ = true;
    for (const Held& h : keys) {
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
        QApplication::sendEvent(h.window, &replay);
    }
    replaying_ = false;
}

bool ScannerKeyboard::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    // Keys reach a window first and its focus widget next: taken here, at the window, they
    // are held before any filter on the widgets (a screen's own) sees them.
    if ((!press && event->type() != QEvent::KeyRelease) || replaying_ || !watched->isWindowType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWindow*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    // A scanner's Shift neither ends a burst nor joins it.
    if (isModifierKey(key->key())) return false;
    if (key->nativeScanCode() == 0 || !isScanInput(window->focusObject())) {
        flush(false);
        return false;
    }
    const auto hold = [&] {
        held_.push_back({window, event->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                         key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                         timeOf(*key)});
        quiet_.start();
        return true;
    };
    if (!press) {
        // The release of a held key goes after its press.
        return held_.empty() ? false : hold();
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // The burst goes before its Enter, which then takes its usual way.
        flush(isBurst(timeOf(*key)));
        return false;
    }
    if (!typesCharacter(*key) || key->isAutoRepeat()) {
        flush(false);
        return false;
    }
    if (!held_.empty()) {
        qint64 lastPress = -1;
        for (const Held& h : held_)
            if (h.type == QEvent::KeyPress) lastPress = h.atMs;
        if (lastPress >= 0 && timeOf(*key) - lastPress > kMaxKeyGapMs) flush(false);
    }
    return hold();
}

} // namespace tavrin
