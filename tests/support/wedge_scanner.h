#pragma once

#include <QApplication>
#include <QString>
#include <QTest>

#include <concepts>

namespace tavrin::test {

// A keyboard-wedge scanner: each character of `code` and then Enter, as key events to
// whatever has the focus at that moment. An upper-case letter comes with its own Shift press
// and release, as from a keyboard. `afterKey(enter)` runs after each key has been handled
// (`enter` for the last): where a real scanner's pause lets the event loop run, a test makes
// what it likes happen there (run what is due, let an answer in), without any clock.
template <std::invocable<bool> AfterKey>
void typeLikeAScanner(const QString& code, AfterKey afterKey) {
    const auto target = [] { return QApplication::focusWidget(); };
    for (const QChar c : code) {
        if (c.isUpper()) {
            QTest::keyPress(target(), Qt::Key_Shift);
            QTest::keyClick(target(), c.toLatin1(), Qt::ShiftModifier);
            QTest::keyRelease(target(), Qt::Key_Shift, Qt::ShiftModifier);
        } else {
            QTest::keyClick(target(), c.toLatin1());
        }
        afterKey(false);
    }
    QTest::keyClick(target(), Qt::Key_Return);
    afterKey(true);
}

// At a real scanner's pace, `msPerKey` apart (about 12 ms), with the event loop running in
// between, and nothing between the Enter and whatever comes next: for measuring a door's
// throughput in real time.
inline void typeLikeAScanner(const QString& code, int msPerKey = 12) {
    typeLikeAScanner(code, [msPerKey](bool enter) {
        if (!enter && msPerKey > 0) QTest::qWait(msPerKey); // fixed: the scanner's real pace
    });
}

} // namespace tavrin::test
