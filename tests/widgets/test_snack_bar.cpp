// The notice host: a snack bar at the bottom of the window, one at a time, gone after the
// standard time, never in the way of the mouse or the keyboard, and spoken by screen readers.
#include "platform/overlay/overlay_host.h"
#include "support/manual_clock.h"
#include "support/overlay_window.h"
#include "widgets/snack_bar.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace tavrin;
using namespace std::chrono_literals;

namespace {

// The clock of the notices shown while it lives: their time passes only when the test moves
// it. `elapsed()` counts from its start, in milliseconds.
class NoticeClock : public test::ClockFor<&SnackBar::useClock> {
  public:
    qint64 elapsed() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(now() - start_).count();
    }

  private:
    TimePoint start_ = now();
};

// Lets what the moved clock made due run: the notice's end and its deletion.
void runWhatIsDue() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class SnackBarTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void showsAtTheBottomAcrossTheWindow() {
        test::OverlayWindow w({700, 500});
        QVERIFY(w.exposed);
        SnackBar* bar = showSnackBar(w.screen, QStringLiteral("Customer successfully onboarded!"));
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        QCOMPARE(w.host->notice(), bar);
        QCOMPARE(bar->message(), QStringLiteral("Customer successfully onboarded!"));
        QCOMPARE(bar->geometry().bottom(), w.window.height() - 1);
        QCOMPARE(bar->width(), w.window.width());
        QVERIFY(bar->height() >= 40 && bar->height() < 100);
        // It follows the window.
        w.window.resize(900, 600);
        QTRY_COMPARE(bar->geometry().bottom(), 599);
        QCOMPARE(bar->width(), 900);
        // A long message wraps onto more lines instead of being cut.
        w.window.resize(320, 600);
        SnackBar* longBar =
            showSnackBar(w.screen, QStringLiteral("A rather long notice ").repeated(10) +
                                       QString(300, QLatin1Char('x')));
        QTRY_COMPARE(longBar->width(), 320);
        QVERIFY(longBar->height() > bar->sizeHint().height());
    }

    void aNewNoticeReplacesTheOneShown() {
        NoticeClock clock;
        test::OverlayWindow w;
        QPointer<SnackBar> first = showSnackBar(w.screen, QStringLiteral("first"));
        QPointer<SnackBar> second = showSnackBar(w.screen, QStringLiteral("second"));
        QCOMPARE(w.host->notice(), second.data());
        QVERIFY(!first || !first->isVisible());
        QTRY_VERIFY(!first);
        QVERIFY(second->isVisible());
        QCOMPARE(w.window.findChildren<SnackBar*>().size(), 1);
        // The replacement gets its own full time, not what was left of the first one's.
        clock.advance(3000ms);
        QPointer<SnackBar> third = showSnackBar(w.screen, QStringLiteral("third"));
        QTRY_VERIFY(!second);
        QVERIFY(third);
        clock.advance(2000ms); // past the second one's time
        runWhatIsDue();
        QVERIFY(third);
        QVERIFY(third->isVisible());
        clock.advance(2000ms);
        QTRY_VERIFY(!third);
        QCOMPARE(w.host->notice(), nullptr);
    }

    void goesAfterTheStandardTime() {
        QCOMPARE(SnackBar::kDuration, std::chrono::milliseconds(4000));
        test::OverlayWindow w;
        NoticeClock clock;
        QPointer<SnackBar> bar =
            showSnackBar(w.screen, QStringLiteral("Enter all required fields!"));
        // The time passes on the clock in steps of 10 ms, each looked at as the event loop
        // turns, as it would in real time.
        while (bar && clock.elapsed() < 6000) {
            clock.advance(10ms);
            runWhatIsDue();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!bar, 6000);
        QVERIFY2(clock.elapsed() >= 3950, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(w.host->notice(), nullptr);
    }

    void neverBlocksTheMouseOrTheKeyboard() {
        test::OverlayWindow w({600, 400});
        auto* layout = new QVBoxLayout(w.screen);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* edit = new QLineEdit;
        layout->addWidget(edit);
        layout->addStretch();
        auto* button = new QPushButton(QStringLiteral("Under the notice"));
        button->setMinimumHeight(80);
        layout->addWidget(button);
        QTRY_VERIFY(button->isVisible());
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit);

        SnackBar* bar = showSnackBar(w.screen, QStringLiteral("Customer successfully onboarded!"));
        QVERIFY(bar->geometry().intersects(
            button->geometry().translated(button->mapTo(&w.window, QPoint(0, 0)) - button->pos())));
        // The focus stays where the user left it, and typing goes on there.
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QCOMPARE(edit->text(), QStringLiteral("abc"));
        // Tab never stops on the notice.
        QCOMPARE(bar->focusPolicy(), Qt::NoFocus);
        // A click on the notice reaches the button beneath it.
        QSignalSpy clicked(button, &QPushButton::clicked);
        const QPoint onBoth = bar->rect().center();
        QCOMPARE(w.window.childAt(bar->mapTo(&w.window, onBoth)), button);
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {},
                          bar->mapTo(&w.window, onBoth));
        QTRY_COMPARE(clicked.count(), 1);
        // A dialog opened later stays below the notice, which remains readable.
        auto* dialog = new QPushButton(QStringLiteral("OK"));
        w.host->showDialog(dialog);
        QCOMPARE(w.window.childAt(bar->mapTo(&w.window, QPoint(2, 2)))->objectName(),
                 QStringLiteral("overlay"));
        QVERIFY(bar->isVisible());
    }

    // A screen reader speaks an alert as it appears. (The alert event itself cannot be seen
    // here: the offscreen platform has no accessibility bridge, so Qt sends no events.)
    void isAnAlertNamedByItsMessage() {
        test::OverlayWindow w;
        SnackBar* bar = showSnackBar(w.screen, QStringLiteral("Error: program not found"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::AlertMessage);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Error: program not found"));
        QVERIFY(!iface->state().invisible);
    }

    void aWindowWithoutAHostShowsNothing() {
        QWidget plain;
        QCOMPARE(showSnackBar(&plain, QStringLiteral("nobody")), nullptr);
    }
};

QTEST_MAIN(SnackBarTest)
#include "test_snack_bar.moc"
