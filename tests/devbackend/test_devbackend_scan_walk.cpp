// The whole terminal against the reference backend with a picture file as the camera: the
// door's scan screen lets a printed ticket in once, the counter's scan screen loads one stamp
// from a printed card, however long each stays in front of the "camera".

#include "terminal_fixture.h"

#include "app/router.h"
#include "app/tavrin_app.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "platform/overlay/overlay_host.h"
#include "platform/scanner/camera_choice.h"
#include "screens/capture/scan_capture_page.h"
#include "screens/entry_capture/entry_scan_capture_page.h"
#include "support/scan_clock.h"
#include "support/settle.h"
#include "widgets/capture/goal_progress_modal.h"
#include "widgets/capture/ticket_validation_modal.h"

#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavrin;

namespace {

// The terminal on the reference backend, signed in, with a printed code as its camera.
struct Terminal : devbackend_test::Terminal {
    test::ScanScreensClock clock;
    QTemporaryDir dir;

    bool start(const QString& email, const QString& printedCode) {
        // The printed code, made as the README shows.
        const QString picture = dir.filePath(QStringLiteral("code.png"));
        QProcess qrencode;
        qrencode.start(QStringLiteral("qrencode"), {QStringLiteral("-s"), QStringLiteral("8"),
                                                    QStringLiteral("-o"), picture, printedCode});
        if (!qrencode.waitForFinished(10000) || qrencode.exitCode() != 0) return false;
        CameraChoice::useFile(picture);
        return signIn(email);
    }
    ~Terminal() { CameraChoice::useSystem(); }

    const SessionGlobalState* globalState() {
        return std::get_if<SessionGlobalState>(&session().state());
    }
    QString text(const char* name) {
        auto* label = app->window().findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QString();
    }
};

} // namespace

class DevBackendScanWalkTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void theDoorLetsAPrintedTicketInOnce() {
        Terminal t;
        QVERIFY(t.start(QStringLiteral("door@example.com"), QStringLiteral("JAZZVALID0000002")));
        QVERIFY(t.chooseEvent(QStringLiteral("Jazz on the Lawn")));

        QVERIFY(t.app->router().replaceWith(QStringLiteral("/eventscapture")));
        auto* scan = t.app->window().findChild<QWidget*>(QStringLiteral("scanCard"));
        QTRY_VERIFY(scan && scan->isVisible());
        QTest::mouseClick(scan, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<EntryScanCapturePage*>(t.app->router().currentScreen()));

        QTRY_VERIFY_WITH_TIMEOUT(t.app->overlays().count() == 1, 15000);
        auto* verdict = t.app->window().findChild<TicketValidationModal*>();
        QVERIFY(verdict && verdict->isValid());
        // Still in front of the camera: no second verification (it would be refused now).
        auto* door = qobject_cast<EntryScanCapturePage*>(t.app->router().currentScreen());
        QVERIFY(door);
        QVERIFY(test::passWhileInView(*door, t.clock, std::chrono::seconds(5)));
        QVERIFY(test::waitUntilSettled({test::watched(door->bloc()), test::watched(t.session())}));
        QCOMPARE(t.app->overlays().count(), 1);
        QCOMPARE(t.globalState()->ticketCounter, std::optional<qint64>(1));

        t.app->overlays().dismissTop();
        QVERIFY(t.app->router().replaceWith(QStringLiteral("/eventscapture")));
        QTRY_COMPARE(t.text("ticketCounterCount"), QStringLiteral("Scans: 1"));
    }

    void theCounterLoadsOneStampFromAPrintedCard() {
        Terminal t;
        // Thandi's Coffee Card: 3 stamps of 10.
        QVERIFY(t.start(QStringLiteral("staff@example.com"), QStringLiteral("4000123412340001")));
        QVERIFY(t.chooseProgram(QStringLiteral("Coffee Card")));

        QVERIFY(t.app->router().replaceWith(QStringLiteral("/scancapture")));
        QTRY_VERIFY_WITH_TIMEOUT(t.app->overlays().count() == 1, 15000);
        auto* progress = t.app->window().findChild<GoalProgressModal*>();
        QVERIFY(progress);
        bool four = false;
        for (auto* label : progress->findChildren<QLabel*>())
            four = four || label->text() == QStringLiteral("4 / 10 points");
        QVERIFY(four);
        // The new view reads the same card at once: held back, one stamp in all.
        auto* counter = qobject_cast<ScanCapturePage*>(t.app->router().currentScreen());
        QVERIFY(counter);
        QVERIFY(test::passWhileInView(*counter, t.clock, std::chrono::seconds(5)));
        QVERIFY(
            test::waitUntilSettled({test::watched(counter->bloc()), test::watched(t.session())}));
        QCOMPARE(t.app->overlays().count(), 1);
        QCOMPARE(t.globalState()->stampCounter, std::optional<qint64>(1));
        auto* page = qobject_cast<ScanCapturePage*>(t.app->router().currentScreen());
        QVERIFY(page && page->scannerView());
    }
};

QTEST_MAIN(DevBackendScanWalkTest)
#include "test_devbackend_scan_walk.moc"
