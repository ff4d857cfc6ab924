#pragma once

#include <QApplication>
#include <QString>
#include <QTest>

namespace tavrin::test {

// A keyboard-wedge scanner: each character of `code` and then Enter, as key events to
// whatever has the focus at that moment, `msPerKey` apart (real scanners: about 12 ms), with
// the event loop running in between, so that answers and dialogs can arrive mid-code. An
// upper-case letter comes with its own Shift press and release, as from a keyboard.
inline void typeLikeAScanner(const QString& code, int msPerKey = 12) {
    const auto target = [] { return QApplication::focusWidget(); };
    const auto pause = [msPerKey] {
        if (msPerKey > 0) QTest::qWait(msPerKey); // fixed: the scanner's pace
    };
    for (const QChar c : code) {
        if (c.isUpper()) {
            QTest::keyPress(target(), Qt::Key_Shift);
            QTest::keyClick(target(), c.toLatin1(), Qt::ShiftModifier);
            QTest::keyRelease(target(), Qt::Key_Shift, Qt::ShiftModifier);
        } else {
            QTest::keyClick(target(), c.toLatin1());
        }
        pause();
    }
    QTest::keyClick(target(), Qt::Key_Return);
}

} // namespace tavrin::test
