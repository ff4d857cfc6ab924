#include "platform/scanner/scanner_controller.h"
#include "platform/scanner/scanner_view.h"
#include "support/fake_camera.h"
#include "support/manual_clock.h"
#include "support/marking_translator.h"
#include "widgets/button.h"
#include "widgets/capture/scanner_panel.h"

#include <QLabel>
#include <QtTest>

using namespace tavrin;
using namespace std::chrono_literals;

using tavrin::Button;
using tavrin::ScannerPanel;

namespace {

// The clock of the controllers' grace times while it lives: they pass only when the test
// moves it.
using GraceClock = test::ClockFor<&ScannerController::useClock>;

// The fake camera, or one that goes by the name its device gives it.
struct NamedCamera : FakeCamera {
    explicit NamedCamera(QString name) : name(std::move(name)) {}
    QString name;
    QString direction() const override { return name.isEmpty() ? FakeCamera::direction() : name; }
};

// A view on a camera with a torch and two faces, and the panel driving it.
struct Rig {
    explicit Rig(FakeCamera* camera = new FakeCamera) : camera(camera) {}

    FakeCamera* camera;
    std::unique_ptr<ScannerView> view =
        std::make_unique<ScannerView>(std::unique_ptr<CameraSource>(camera), RepeatFilter{});
    std::unique_ptr<ScannerPanel> panel = std::make_unique<ScannerPanel>();

    bool ready() {
        if (!QTest::qWaitFor([this] { return view->controller() != nullptr; })) return false;
        panel->setController(view->controller());
        return true;
    }
    void press(const char* name) {
        QTest::mouseClick(panel->findChild<Button*>(QLatin1String(name)), Qt::LeftButton);
    }
    QString label(const char* name) {
        return panel->findChild<Button*>(QLatin1String(name))->text();
    }
};

} // namespace

class ScannerPanelTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each control awaits the camera's answer, then the labels show the new state.
    void theControlsDriveTheCameraAndTheLabelsFollow() {
        Rig r;
        r.panel->show();
        QVERIFY(r.ready());
        QCOMPARE(r.label("flashButton"), QStringLiteral("Flash: false"));
        QCOMPARE(r.label("cameraButton"), QStringLiteral("Camera facing back"));
        r.press("flashButton");
        QTRY_COMPARE(r.label("flashButton"), QStringLiteral("Flash: true"));
        QCOMPARE(r.panel->findChild<Button*>("flashButton")->accessibleName(),
                 QStringLiteral("Flash: true"));
        r.press("cameraButton");
        QTRY_COMPARE(r.label("cameraButton"), QStringLiteral("Camera facing front"));
        r.press("pauseButton");
        QTRY_VERIFY(r.view->isPaused());
        r.press("resumeButton");
        QTRY_VERIFY(!r.view->isPaused());
        // The view's camera fails: the controller goes, the labels wait again.
        Q_EMIT r.camera->failed(QStringLiteral("unplugged"));
        r.panel->redraw();
        QCOMPARE(r.label("flashButton"), QStringLiteral("loading"));
        QCOMPARE(r.label("cameraButton"), QStringLiteral("loading"));
    }

    // Under a catalogue every label reads in its language; a camera's own name stays as the
    // device gives it, even one that looks like a placeholder.
    void labelsSpeakTheTerminalsLanguage_data() {
        QTest::addColumn<QString>("cameraName"); // empty: the fake's back camera
        QTest::addColumn<QString>("cameraLabel");
        QTest::newRow("back") << QString() << QStringLiteral("«Camera facing back»");
        QTest::newRow("named by the device")
            << QStringLiteral("USB %1 Cam") << QStringLiteral("«Camera facing USB %1 Cam»");
    }

    void labelsSpeakTheTerminalsLanguage() {
        QFETCH(QString, cameraName);
        QFETCH(QString, cameraLabel);
        test::MarkingTranslator catalogue;
        Rig r(new NamedCamera(cameraName));
        QCOMPARE(r.panel->findChild<QLabel*>("scanCaption")->text(), QStringLiteral("«Scan Code»"));
        QCOMPARE(r.label("flashButton"), QStringLiteral("«loading»"));
        QCOMPARE(r.label("pauseButton"), QStringLiteral("«pause»"));
        QCOMPARE(r.label("resumeButton"), QStringLiteral("«resume»"));
        r.panel->show();
        QVERIFY(r.ready());
        QCOMPARE(r.label("flashButton"), QStringLiteral("«Flash: false»"));
        QCOMPARE(r.label("cameraButton"), cameraLabel);
        QCOMPARE(r.panel->findChild<Button*>("cameraButton")->accessibleName(), cameraLabel);
    }

    // Under ASan: the screen leaves while the torch has not answered yet.
    void leavingWhileTheTorchHasNotAnsweredIsSafe() {
        GraceClock clock;
        Rig r;
        QVERIFY(r.ready());
        r.camera->flashDelayMs = 300;
        r.press("flashButton");
        QCOMPARE(ClockTimer::countOnSetClocks(), 1); // the press waits for the torch
        r.panel.reset();
        r.view.reset();
        // Past the torch's answer (it went with the camera, the view's) and the controller's
        // grace time: the wait ends, and what it resumes meets objects already gone (the
        // sanitizers watch what it touches).
        clock.advance(1500ms);
        // The wait is over once its timer is gone; what it resumes runs in the same turn.
        QTRY_COMPARE(ClockTimer::countOnSetClocks(), 0);
    }
};

QTEST_MAIN(ScannerPanelTest)
#include "test_scanner_panel.moc"
