// The system's cameras behind the scanner view, through a device list the tests edit: which
// camera opens, the camera button's flip, and cameras unplugged and plugged in while a view
// is open.

#include "platform/scanner/device_camera_source.h"
#include "platform/scanner/scanner_controller.h"
#include "platform/scanner/scanner_view.h"
#include "support/barcode_frames.h"
#include "support/fake_camera_devices.h"
#include "support/settle.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavrin;

using Facing = CameraDevice::Facing;

namespace {

const QString kBuiltIn = QStringLiteral("Integrated Camera: Integrated C");
const QString kUsb = QStringLiteral("USB 2.0 Camera: HD USB Camera");
const QString kDocument = QStringLiteral("IPEVO V4K");

// A laptop at the door: its own camera (the system's default) and two USB ones, none of
// which says where it faces.
std::shared_ptr<FakeCameraDevices> doorLaptop() {
    auto devices = std::make_shared<FakeCameraDevices>();
    devices->devices = {
        FakeCameraDevices::device("/dev/video0", kBuiltIn, Facing::Unspecified, true),
        FakeCameraDevices::device("/dev/video2", kUsb),
        FakeCameraDevices::device("/dev/video4", kDocument)};
    return devices;
}

QVideoFrame codeFrame(const std::string& text) {
    return BarcodeFrames::toVideoFrame(BarcodeFrames::composeFrame(
        BarcodeFrames::renderCode(ZXing::BarcodeFormat::QRCode, text), {QPointF(640, 360)}));
}

// A scanner view on the test's device list, with the camera choice of `preference`.
struct View {
    std::shared_ptr<FakeCameraDevices> devices;
    std::unique_ptr<ScannerView> view;

    View(std::shared_ptr<FakeCameraDevices> list, CameraPreference preference = {})
        : devices(std::move(list)) {
        view = std::make_unique<ScannerView>(
            std::make_unique<DeviceCameraSource>(devices, std::move(preference)), RepeatFilter{});
    }
    ScannerController* waitForController() const {
        if (!view->controller()) {
            QSignalSpy ready(view.get(), &ScannerView::controllerReady);
            if (!ready.wait(5000)) return nullptr;
        }
        return view->controller();
    }
    QString direction() const {
        ScannerController* c = view->controller();
        return c && c->cameraDirection() ? *c->cameraDirection() : QStringLiteral("<none>");
    }
    // Presses the camera button; false when the view offers no controller to press it with.
    bool flip() const {
        if (!view->controller()) return false;
        QCoro::waitFor(view->controller()->flipCamera());
        return true;
    }
    FakeDeviceCamera* running() const {
        for (FakeDeviceCamera* c : devices->live)
            if (c->isActive()) return c;
        return nullptr;
    }
    // A frame from the running camera, decoded: what the code in it read as.
    QString readThroughCamera(const std::string& code) const {
        QSignalSpy read(view.get(), &ScannerView::frameRead);
        FakeDeviceCamera* camera = running();
        if (!camera) return QStringLiteral("<no camera running>");
        camera->deliver(codeFrame(code));
        if (!read.wait(10000)) return QStringLiteral("<nothing decoded>");
        return read.first().first().toString();
    }
};

} // namespace

class DeviceCameraSourceTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Desktop cameras do not say where they face: the button takes them in the system's
    // order, round to the first, and its label names each; the one chosen last is kept.
    void flipStepsThroughCamerasThatDoNotSayWhereTheyFace() {
        QTemporaryDir data;
        const QString memory = data.filePath(QStringLiteral("camera"));
        View v(doorLaptop(), {{}, memory});
        QVERIFY(v.waitForController());
        QCOMPARE(v.direction(), kBuiltIn);
        for (const QString& next : {kUsb, kDocument, kBuiltIn, kUsb}) {
            QVERIFY(v.flip());
            QCOMPARE(v.direction(), next);
            QCOMPARE(DeviceCameraSource::rememberedCamera(memory), next);
            // One camera open at a time, and it is the one that runs.
            QCOMPARE(v.devices->live.size(), 1);
            QVERIFY(v.running());
        }
        QCOMPARE(v.devices->opened, (QList<QByteArray>{"/dev/video0", "/dev/video2", "/dev/video4",
                                                       "/dev/video0", "/dev/video2"}));
        QCOMPARE(v.readThroughCamera("4000123412341234"), QStringLiteral("4000123412341234"));
    }

    // Phones and tablets say which camera faces the user: the button switches between the
    // two, as it always did, even where a third camera is listed between them.
    void frontAndBackCamerasKeepTheirSwitch() {
        auto devices = std::make_shared<FakeCameraDevices>();
        devices->devices = {
            FakeCameraDevices::device("back", QStringLiteral("Back camera"), Facing::Back, true),
            FakeCameraDevices::device("usb", kUsb),
            FakeCameraDevices::device("front", QStringLiteral("Front camera"), Facing::Front)};
        View v(devices);
        QVERIFY(v.waitForController());
        QCOMPARE(v.direction(), QStringLiteral("back"));
        QVERIFY(v.flip());
        QCOMPARE(v.direction(), QStringLiteral("front"));
        QVERIFY(v.flip());
        QCOMPARE(v.direction(), QStringLiteral("back"));
    }

    // A single camera has nothing to switch to: the button leaves it running.
    void aSingleCameraStaysOnFlip() {
        auto devices = std::make_shared<FakeCameraDevices>();
        devices->devices = {FakeCameraDevices::device("/dev/video0", kBuiltIn)};
        View v(devices);
        QVERIFY(v.waitForController());
        QPointer<ScannerController> controller = v.view->controller();
        QVERIFY(v.flip());
        QCOMPARE(v.direction(), kBuiltIn);
        QCOMPARE(v.devices->opened.size(), 1);
        QCOMPARE(v.view->controller(), controller.get());
    }

    // The next camera goes between the list and its opening: the view reports it lost, and
    // the button steps on from it.
    void aCameraGoneWhenSteppedToIsReportedLost() {
        auto devices = doorLaptop();
        devices->refusing = {"/dev/video2"};
        View v(devices);
        QPointer<ScannerController> controller = v.waitForController();
        QVERIFY(controller);
        QVERIFY(v.flip());
        QTRY_COMPARE(v.view->placeholderText(), ScannerView::cameraFailedText() +
                                                    QStringLiteral(": ") +
                                                    DeviceCameraSource::disconnectedText(kUsb));
        QCOMPARE(v.view->controller(), controller.get());
        QVERIFY(v.flip());
        QCOMPARE(v.direction(), kDocument);
        QVERIFY(v.running());
    }

    // A camera that cannot start (another program holds it, or an infrared one that cannot
    // stream) does not trap the button: the view hands over a controller all the same, the
    // label names the camera that failed, and the button steps on. Coming round to it again,
    // it is tried afresh, and runs once it is free.
    void theButtonLeavesACameraThatFailed_data() {
        QTest::addColumn<bool>("ranFirst"); // it failed while running; else when started
        QTest::newRow("busy when started") << false;
        QTest::newRow("failed while running") << true;
    }
    void theButtonLeavesACameraThatFailed() {
        QFETCH(bool, ranFirst);
        auto devices = doorLaptop();
        if (!ranFirst) devices->busy = {"/dev/video0"};
        View v(devices);
        QPointer<ScannerController> controller = v.waitForController();
        QVERIFY(controller);
        if (ranFirst) {
            QVERIFY(v.running());
            devices->camera("/dev/video0")->fail(FakeCameraDevices::kBusyText);
        }
        const QString busy =
            ScannerView::cameraFailedText() + QStringLiteral(": ") + FakeCameraDevices::kBusyText;
        QTRY_COMPARE(v.view->placeholderText(), busy);
        QCOMPARE(v.view->controller(), controller.get());
        QCOMPARE(v.direction(), kBuiltIn);

        QVERIFY(v.flip());
        QCOMPARE(v.direction(), kUsb);
        QVERIFY(v.running());
        QCOMPARE(v.readThroughCamera("DDD-4"), QStringLiteral("DDD-4"));
        QCOMPARE(v.view->placeholderText(), QString());

        devices->busy.clear(); // the other program let go of it
        QVERIFY(v.flip());
        QCOMPARE(v.direction(), kDocument);
        QVERIFY(v.flip());
        QCOMPARE(v.direction(), kBuiltIn);
        QVERIFY(v.running());
        QCOMPARE(v.running()->id, QByteArray("/dev/video0"));
        QCOMPARE(devices->opened.count("/dev/video0"), 2);
        QCOMPARE(v.readThroughCamera("EEE-5"), QStringLiteral("EEE-5"));
        QCOMPARE(v.view->controller(), controller.get()); // one handle throughout
    }

    // A lone camera that failed is tried again by the button: while it is still held the
    // press is over as soon as it fails again (no wait for a start that will not come), and
    // once it is free it runs.
    void theButtonTriesALoneFailedCameraAgain() {
        auto devices = std::make_shared<FakeCameraDevices>();
        devices->devices = {
            FakeCameraDevices::device("/dev/video0", kBuiltIn, Facing::Unspecified, true)};
        devices->busy = {"/dev/video0"};
        View v(devices);
        QVERIFY(v.waitForController());
        const QString busy =
            ScannerView::cameraFailedText() + QStringLiteral(": ") + FakeCameraDevices::kBusyText;
        QTRY_COMPARE(v.view->placeholderText(), busy);

        QElapsedTimer press;
        press.start();
        QVERIFY(v.flip());
        QVERIFY2(press.elapsed() < 2500, qPrintable(QString::number(press.elapsed())));
        QCOMPARE(devices->opened.size(), 2);
        QCOMPARE(v.view->placeholderText(), busy);
        QVERIFY(!v.running());

        devices->busy.clear();
        QVERIFY(v.flip());
        QVERIFY(v.running());
        QCOMPARE(devices->opened.size(), 3);
        QCOMPARE(v.readThroughCamera("FFF-6"), QStringLiteral("FFF-6"));
    }

    // Which camera a view opens: the installation's while it is plugged in, then the one
    // chosen last while it is plugged in, then the system's default.
    void theCameraAViewOpens_data() {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("opened");
        QTest::newRow("nothing said: the default") << QString() << QString() << kBuiltIn;
        QTest::newRow("remembered") << QString() << kDocument << kDocument;
        QTest::newRow("configured") << kUsb << QString() << kUsb;
        QTest::newRow("configured over remembered") << kUsb << kDocument << kUsb;
        QTest::newRow("configured missing: remembered")
            << QStringLiteral("Logitech BRIO") << kDocument << kDocument;
        QTest::newRow("remembered missing: the default")
            << QString() << QStringLiteral("Logitech BRIO") << kBuiltIn;
        QTest::newRow("both missing: the default")
            << QStringLiteral("Logitech BRIO") << QStringLiteral("Logitech C920") << kBuiltIn;
        QTest::newRow("a description is matched whole")
            << QStringLiteral("USB 2.0 Camera") << QString() << kBuiltIn;
    }
    void theCameraAViewOpens() {
        QFETCH(QString, configured);
        QFETCH(QString, remembered);
        QFETCH(QString, opened);
        QTemporaryDir data;
        const QString memory = data.filePath(QStringLiteral("camera"));
        if (!remembered.isEmpty()) QVERIFY(DeviceCameraSource::rememberCamera(memory, remembered));
        View v(doorLaptop(), {configured, memory});
        QVERIFY(v.waitForController());
        QCOMPARE(v.direction(), opened);
        QCOMPARE(v.devices->opened.size(), 1);
    }

    // The camera chosen with the button is the one the next scan screen opens.
    void theNextViewOpensTheCameraChosenLast() {
        QTemporaryDir data;
        const CameraPreference preference{{}, data.filePath(QStringLiteral("camera"))};
        auto devices = doorLaptop();
        {
            View first(devices, preference);
            QVERIFY(first.waitForController());
            QVERIFY(first.flip());
            QCOMPARE(first.direction(), kUsb);
        }
        QVERIFY(devices->live.isEmpty());
        View next(devices, preference);
        QVERIFY(next.waitForController());
        QCOMPARE(next.direction(), kUsb);
        QCOMPARE(devices->opened.constLast(), QByteArray("/dev/video2"));
    }

    // Unplugged while in use: the placeholder says so, and the controller stays for the
    // button (the other cameras are still there); plugged in again, the view runs on it and
    // reads codes, with no one touching it (even if it had been paused).
    void anUnpluggedCameraIsPickedUpAgainWhenPluggedIn_data() {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QString>("ownError"); // what the device says first, if anything
        QTest::newRow("running") << false << QString();
        QTest::newRow("paused") << true << QString();
        QTest::newRow("device error first")
            << false << QStringLiteral("Internal data stream error.");
    }
    void anUnpluggedCameraIsPickedUpAgainWhenPluggedIn() {
        QFETCH(bool, paused);
        QFETCH(QString, ownError);
        QTemporaryDir data;
        const QString memory = data.filePath(QStringLiteral("camera"));
        QVERIFY(DeviceCameraSource::rememberCamera(memory, kUsb));
        View v(doorLaptop(), {{}, memory});
        QPointer<ScannerController> first = v.waitForController();
        QVERIFY(first);
        QCOMPARE(v.direction(), kUsb);
        QCOMPARE(v.readThroughCamera("AAA-1"), QStringLiteral("AAA-1"));
        if (paused) QCoro::waitFor(first->pause());

        QSignalSpy lost(v.view.get(), &ScannerView::controllerLost);
        const CameraDevice usb = v.devices->devices.at(1);
        if (!ownError.isEmpty()) v.devices->camera(usb.id)->fail(ownError);
        v.devices->unplug(usb.id);
        QCOMPARE(lost.size(), 0);
        QCOMPARE(v.view->controller(), first.get());
        QCOMPARE(v.view->placeholderText(), ScannerView::cameraFailedText() + QStringLiteral(": ") +
                                                DeviceCameraSource::disconnectedText(kUsb));
        // The other cameras are not taken in its place.
        QVERIFY(tavrin::test::waitUntilSettled({})); // the failed camera's later turn has run
        QVERIFY(v.devices->live.isEmpty());
        QCOMPARE(v.direction(), kUsb);

        v.devices->plug(usb);
        QTRY_VERIFY(v.running());
        QCOMPARE(v.view->controller(), first.get());
        QCOMPARE(v.direction(), kUsb);
        QVERIFY(!v.view->isPaused());
        QCOMPARE(v.readThroughCamera("BBB-2"), QStringLiteral("BBB-2"));
        QCOMPARE(v.view->placeholderText(), QString());
    }

    // No camera when the view opens: "No camera found", then the first one plugged in runs.
    void aCameraPluggedInAfterNoneIsUsed() {
        auto devices = std::make_shared<FakeCameraDevices>();
        View v(devices);
        v.view->resize(320, 240);
        QVERIFY(tavrin::test::waitUntilSettled({}));
        QCOMPARE(v.view->placeholderText(), ScannerView::noCameraText());
        QCOMPARE(v.view->controller(), nullptr);
        devices->plug(FakeCameraDevices::device("/dev/video2", kUsb));
        QVERIFY(v.waitForController());
        QCOMPARE(v.direction(), kUsb);
        QCOMPARE(v.readThroughCamera("CCC-3"), QStringLiteral("CCC-3"));
    }

    // A camera that breaks while still plugged in is left alone until another comes.
    void aFailedCameraGivesWayToOneThatArrives() {
        auto devices = std::make_shared<FakeCameraDevices>();
        devices->devices = {
            FakeCameraDevices::device("/dev/video0", kBuiltIn, Facing::Unspecified, true)};
        View v(devices);
        QVERIFY(v.waitForController());
        devices->camera("/dev/video0")->fail(QStringLiteral("Device or resource busy"));
        QCOMPARE(v.view->placeholderText(),
                 ScannerView::cameraFailedText() + QStringLiteral(": Device or resource busy"));
        QTRY_VERIFY(devices->live.isEmpty()); // let go of on the next turn
        devices->plug(FakeCameraDevices::device("/dev/video2", kUsb));
        QVERIFY(v.waitForController());
        QCOMPARE(v.direction(), kUsb);
    }
};

QTEST_MAIN(DeviceCameraSourceTest)
#include "test_device_camera_source.moc"
