// The switch: toggled by Space and by a click anywhere on its row, teal when on, and its
// checked state readable by assistive technology.
#include "widgets/switch.h"
#include "widgets/theme.h"

#include <QAccessible>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtTest>

using namespace tavrin;

namespace {

// A shown window with one switch in it. Each test builds its own Row, so no checked state carries
// over, and the layout makes the switch a child of the window, which deletes it with itself.
struct Row {
    QWidget window;
    Switch* toggle = new Switch(QStringLiteral("Opt-in for Marketing"));
    Row() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(toggle);
        window.resize(400, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // The track's colour midway along it, just under its top edge, where neither thumb
    // position reaches, once the thumb has settled.
    QColor trackColour() const {
        // A switch without a QVariantAnimation child counts as settled, so the wait then ends at
        // once.
        const auto* slide = toggle->findChild<QVariantAnimation*>();
        (void)QTest::qWaitFor(
            [slide] { return !slide || slide->state() == QAbstractAnimation::Stopped; });
        // The position worked out below is in widget units, so it names the right pixel only while
        // the grabbed image has one pixel per unit.
        const QImage image = toggle->grab().toImage();
        // The track is taken to end 4 pixels before the row's right edge and to be centred
        // vertically; a change to the switch's layout has to be followed here and in the click
        // test.
        const int left = toggle->width() - 4 - Switch::kTrackWidth;
        const int top = (toggle->height() - Switch::kTrackHeight) / 2;
        return image.pixelColor(left + Switch::kTrackWidth / 2, top + 2);
    }
};

// Each channel may be off by up to 11, which leaves room for antialiasing and rounding. Alpha is
// not compared.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

} // namespace

class SwitchTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void startsOffAndCheckable() {
        Row r;
        QVERIFY(r.toggle->isCheckable());
        QVERIFY(!r.toggle->isChecked());
        QCOMPARE(r.toggle->text(), QStringLiteral("Opt-in for Marketing"));
        QVERIFY(r.toggle->focusPolicy() & Qt::TabFocus);
    }

    void spaceTogglesIt() {
        Row r;
        QSignalSpy toggled(r.toggle, &QAbstractButton::toggled);
        r.toggle->setFocus();
        QTRY_VERIFY(r.toggle->hasFocus());
        // A button toggles when Space is released, and keyClick sends both the press and the
        // release.
        QTest::keyClick(r.toggle, Qt::Key_Space);
        QVERIFY(r.toggle->isChecked());
        QTest::keyClick(r.toggle, Qt::Key_Space);
        QVERIFY(!r.toggle->isChecked());
        QCOMPARE(toggled.count(), 2);
    }

    void aClickAnywhereOnTheRowTogglesIt_data() {
        QTest::addColumn<bool>("onTitle");
        QTest::newRow("on the track") << false;
        QTest::newRow("on the title") << true;
    }
    void aClickAnywhereOnTheRowTogglesIt() {
        QFETCH(bool, onTitle);
        Row r;
        // Both points lie at mid-height: x = 20 falls on the title at the left, the other on the
        // middle of the track at the right.
        const QPoint at = onTitle ? QPoint(20, r.toggle->height() / 2)
                                  : QPoint(r.toggle->width() - 4 - Switch::kTrackWidth / 2,
                                           r.toggle->height() / 2);
        QTest::mouseClick(r.toggle, Qt::LeftButton, {}, at);
        QVERIFY(r.toggle->isChecked());
        QTest::mouseClick(r.toggle, Qt::LeftButton, {}, at);
        QVERIFY(!r.toggle->isChecked());
    }

    void theTrackIsTealWhenOn() {
        Row r;
        r.toggle->clearFocus(); // no focus halo over the track
        QVERIFY2(near(r.trackColour(), theme::colors.switchTrackOff),
                 qPrintable(r.trackColour().name()));
        // The checked state changes at once but the track's colour follows with the slide, which
        // trackColour() waits for.
        r.toggle->click();
        QVERIFY2(near(r.trackColour(), theme::colors.accent), qPrintable(r.trackColour().name()));
        // Set from code (a form reset), it slides back too.
        r.toggle->setChecked(false);
        QVERIFY(near(r.trackColour(), theme::colors.switchTrackOff));
    }

    void exposesItsCheckedStateAndTitle() {
        Row r;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(r.toggle);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Opt-in for Marketing"));
        QVERIFY(iface->state().checkable);
        QVERIFY(!iface->state().checked);
        QCOMPARE(iface->role(), QAccessible::CheckBox);
        r.toggle->setFocus();
        QTRY_VERIFY(r.toggle->hasFocus());
        QTest::keyClick(r.toggle, Qt::Key_Space);
        // The interface fetched before the key press is asked again, so its state has to be read
        // live from the switch.
        QVERIFY(iface->state().checked);
        // Assistive technology can toggle it through its action too.
        QVERIFY(iface->actionInterface());
        iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(!r.toggle->isChecked());
    }
};

QTEST_MAIN(SwitchTest)
#include "test_switch.moc"
