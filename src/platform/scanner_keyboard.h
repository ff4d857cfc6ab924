#pragma once

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <optional>
#include <vector>

class QWidget;

namespace tavrin {

// A key that only modifies others (Shift, Caps Lock...): a scanner sends Shift with each
// upper-case letter, so such a key neither ends nor joins a code.
bool isModifierKey(int key);
// A key that types a character into a field: printable text, not a shortcut.
bool typesCharacter(const QKeyEvent& key);

// USB barcode scanners are keyboards, and most of them send the key positions of a US
// keyboard whatever the desktop's layout: on a German layout Y and Z swap and '-' arrives as
// 'ß', on a French one the digits arrive as "&é\"'(-è_çà", and Caps Lock left on turns the
// case around. With `Layout::Us` (the default, as scanners ship) a burst that is plainly a
// scanner's (at least `kMinBurst` keys, each within `kMaxKeyGapMs` of the one before, ended
// by Enter) is read by its keys' positions on the US layout, with its Shift state and without
// Caps Lock. A person typing by hand is far slower and keeps the layout's characters.
// `Layout::AsTyped` is for scanners set up for the local layout.
//
// It watches only widgets marked with `markScanInput` (and what is inside them): the fields
// that take card numbers, ticket codes and phone numbers, and the dialogs over them, never a
// password field that a password manager may type into quickly. Where the platform gives no
// key positions (`nativeScanCode` 0: offscreen, Wayland without them) keys pass untouched.
//
// To tell a burst from a person, the printable keys for a watched widget are held back until
// the next key shows which it is: a scanner's burst is then delivered whole at its Enter, a
// person's key after `kHoldMs` (too short to notice).
class ScannerKeyboard : public QObject {
    Q_OBJECT
  public:
    enum class Layout { Us, AsTyped };
    static constexpr int kMaxKeyGapMs = 35;
    static constexpr int kMinBurst = 4;
    // How long a key is held back when nothing follows it.
    static constexpr int kHoldMs = 60;

    // Installs itself as an application event filter; one per run.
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

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Held {
        QPointer<QWindow> window;
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode, virtualKey, nativeModifiers;
        QString text;
        qint64 atMs;
    };

    void flush(bool asScanner);
    bool isBurst(qint64 enterAt) const;
    qint64 timeOf(const QKeyEvent& key) const;

    Layout layout_;
    std::vector<Held> held_;
    QTimer quiet_;
    QElapsedTimer clock_;
    bool replaying_ = false;
};

} // namespace tavrin
