#include "platform/overlay/overlay_host.h"
#include "platform/scanner/camera_choice.h"
#include "platform/scanner/device_camera_source.h"
#include "platform/scanner/scanner_view.h"
#include "screens/capture/scan_capture_page.h"
#include "screens/entry_capture/entry_scan_capture_page.h"
#include "support/app_harness.h"
#include "support/barcode_frames.h"
#include "support/fake_camera_devices.h"
#include "support/late_camera.h"
#include "support/scan_clock.h"
#include "support/settle.h"
#include "widgets/button.h"
#include "widgets/capture/error_dialog.h"
#include "widgets/capture/goal_progress_modal.h"
#include "widgets/capture/scanner_panel.h"
#include "widgets/capture/ticket_validation_modal.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QVideoSink>
#include <QtTest>

using namespace tavrin;
using ZXing::BarcodeFormat;

namespace {

const QByteArray kLoadPath = "/loyalty-client/load";
const QByteArray kVerifyPath = "/events-customer/verify";
const QByteArray kProgress = R"({"goalAchieved":false,"balanceScore":7,"programGoal":10})";
const QByteArray kValid = R"({"valid":true,"expired":false,"entries":1})";
const QByteArray kInvalid = R"({"valid":false,"expired":true,"entries":4})";
const QString kCard = QStringLiteral("4000123412341234");
const QString kTicket = QStringLiteral("JAZZVALID0000002");
const QString kBuiltIn = QStringLiteral("Integrated Camera: Integrated C");
const QString kUsb = QStringLiteral("USB 2.0 Camera: HD USB Camera");
const QString kDocument = QStringLiteral("IPEVO V4K");

QImage codePicture(const QString& text, int module = 4) {
    const QImage code =
        BarcodeFrames::renderCode(BarcodeFormat::QRCode, text.toStdString(), module);
    const QSize size = code.size().grownBy({40, 40, 40, 40}).expandedTo({640, 480});
    return BarcodeFrames::composeFrame(code, {QPointF(size.width() / 2.0, size.height() / 2.0)},
                                       size);
}

// Ana, with a program and an event chosen, five stamps and three tickets counted.
test::StoredSession signedInAna() {
    return test::staffSession(
        {.profile = test::staffMember(QStringLiteral("Ana"), QStringLiteral("ana@example.org")),
         .program = test::coffee(),
         .event = test::jazz(),
         .stampCounter = 5,
         .ticketCounter = 3});
}

// One of the two scan screens, signed in, on a camera of the test's choice: a picture file,
// or none (frames are then pushed into the view's sink by the test).
struct Screen : test::AppHarness {
    test::ScanScreensClock clock;
    QTemporaryDir dir;
    QPointer<ScanCaptureScreen> page;

    // `cameraStartsAfterMs`: the file camera takes that long to show its first frame.
    Screen(const QString& route, const QString& cameraCode = {}, QSize size = {800, 700},
           int cameraStartsAfterMs = 0)
        : AppHarness(signedInAna(), size) {
        if (cameraCode.isEmpty()) {
            CameraChoice::useNone();
        } else {
            const QString file = dir.filePath(QStringLiteral("code.png"));
            codePicture(cameraCode).save(file);
            if (cameraStartsAfterMs > 0) {
                CameraChoice::useFactory(
                    [file, cameraStartsAfterMs, clock = test::ManualClock(clock)] {
                        return std::make_unique<LateCamera>(file, cameraStartsAfterMs, clock);
                    });
            } else {
                CameraChoice::useFile(file);
            }
        }
        stubRoutes({QStringLiteral("/home")});
        signIn();
        page = open<ScanCaptureScreen>(route);
    }
    // On the system's cameras, as `devices` lists them.
    Screen(const QString& route, std::shared_ptr<FakeCameraDevices> devices)
        : AppHarness(signedInAna(), {800, 700}) {
        CameraChoice::useDevices(std::move(devices));
        CameraChoice::setMemoryFile(dir.filePath(QStringLiteral("camera")));
        stubRoutes({QStringLiteral("/home")});
        signIn();
        page = open<ScanCaptureScreen>(route);
    }
    ~Screen() {
        CameraChoice::useSystem();
        CameraChoice::setMemoryFile({});
    }

    ScannerPanel* panel() const { return page->panel(); }
    Button* control(const char* name) const {
        return page->findChild<Button*>(QLatin1String(name));
    }
    // A frame with `code` from the camera, as a device would send it.
    void show(const QString& code) const {
        page->scannerView()->videoSink()->setVideoFrame(
            BarcodeFrames::toVideoFrame(codePicture(code)));
    }
    QString cameraLabel() const { return control("cameraButton")->text(); }
    // A frame with `code` from the camera open on `device`, as the device would send it.
    static void showThrough(FakeCameraDevices& devices, const QByteArray& device,
                            const QString& code) {
        if (FakeDeviceCamera* camera = devices.camera(device))
            camera->deliver(BarcodeFrames::toVideoFrame(codePicture(code)));
    }
    template <typename T> T* topDialog() {
        return overlays().top() ? qobject_cast<T*>(overlays().top()->content()) : nullptr;
    }
    // Nothing more follows: the screen's holder and the session have no handler running
    // and the backend has answered everything.
    bool settled() {
        std::weak_ptr<const BlocBase> holder;
        if (auto* loyalty = qobject_cast<ScanCapturePage*>(page))
            holder = test::watched(loyalty->bloc());
        else if (auto* door = qobject_cast<EntryScanCapturePage*>(page))
            holder = test::watched(door->bloc());
        return test::waitUntilSettled({holder, test::watched(session())}, &backend);
    }
    QString sentCode(int i) const {
        return QJsonDocument::fromJson(backend.requests().at(i).body)
            .object()
            .value(QStringLiteral("code"))
            .toString();
    }
};

} // namespace

class ScanCapturePagesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void bothScreens_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("pageName");
        QTest::newRow("loyalty") << "/scancapture"
                                 << "ScanCapture";
        QTest::newRow("tickets") << "/entryscancapture"
                                 << "EntryScanCapture";
    }

    // Without a camera: the view's placeholder, "loading" on both labels, and the four
    // controls change nothing; the layout is the same on both screens.
    void withoutACameraThePanelWaitsAndItsControlsAreInert_data() { bothScreens_data(); }
    void withoutACameraThePanelWaitsAndItsControlsAreInert() {
        QFETCH(QString, route);
        QFETCH(QString, pageName);
        Screen s(route);
        QVERIFY(s.page);
        QCOMPARE(s.page->title(), QStringLiteral("Scan Barcode | QR Code"));
        QCOMPARE(s.page->currentPage(), pageName);
        QCOMPARE(s.page->scannerView()->placeholderText(), ScannerView::noCameraText());
        QCOMPARE(s.page->scannerController(), nullptr);
        QCOMPARE(s.page->findChild<QLabel*>("scanCaption")->text(), QStringLiteral("Scan Code"));
        for (const char* name : {"flashButton", "cameraButton", "pauseButton", "resumeButton"}) {
            QTest::mouseClick(s.control(name), Qt::LeftButton);
            QVERIFY(test::waitUntilSettled({})); // what the click posted has run
            QVERIFY(!s.page->scannerView()->isPaused());
        }
        QCOMPARE(s.control("flashButton")->text(), QStringLiteral("loading"));
        QCOMPARE(s.control("cameraButton")->text(), QStringLiteral("loading"));
        QCOMPARE(s.control("pauseButton")->text(), QStringLiteral("pause"));
        QCOMPARE(s.control("resumeButton")->text(), QStringLiteral("resume"));

        auto* home = s.control("homeButton");
        QCOMPARE(home->style().color, QColor(Qt::black));
        QVERIFY(home->width() >= 80);
        // The view four fifths of what the fixed items leave, the panel the last fifth.
        const int view = s.page->scannerView()->height(), panel = s.panel()->height();
        QVERIFY2(qAbs(view - 4 * panel) <= 5,
                 qPrintable(QStringLiteral("%1 vs %2").arg(view).arg(panel)));
        QTest::mouseClick(home, Qt::LeftButton);
        QTRY_COMPARE(s.router().currentRoute(), QStringLiteral("/home"));
        QCOMPARE(s.backend.requestCount(), 0);
    }

    void theCutOutFollowsTheWindow_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("side");
        for (const char* route : {"/scancapture", "/entryscancapture"}) {
            QTest::addRow("%s 1024x768", route) << route << QSize(1024, 768) << 300;
            QTest::addRow("%s 1024x380", route) << route << QSize(1024, 380) << 150;
            QTest::addRow("%s 400x400", route) << route << QSize(400, 400) << 300;
            QTest::addRow("%s 399x800", route) << route << QSize(399, 800) << 150;
        }
    }
    void theCutOutFollowsTheWindow() {
        QFETCH(QString, route);
        QFETCH(QSize, window);
        QFETCH(int, side);
        Screen s(route, {}, window);
        QTRY_COMPARE(s.app.window().size(), window);
        QCOMPARE(s.page->scannerView()->cutOutSide(), side);
        // The panel shrinks as one piece when the window is low.
        if (window.height() < 400) QVERIFY(s.panel()->scale() < 1.0);
    }

    // A door laptop: its own camera and a USB one pointed at the guests, neither saying where
    // it faces. The button steps from one to the next and back, naming each.
    void theCameraButtonStepsThroughDesktopCameras_data() { bothScreens_data(); }
    void theCameraButtonStepsThroughDesktopCameras() {
        QFETCH(QString, route);
        auto devices = std::make_shared<FakeCameraDevices>();
        devices->devices = {FakeCameraDevices::device("/dev/video0", kBuiltIn,
                                                      CameraDevice::Facing::Unspecified, true),
                            FakeCameraDevices::device("/dev/video2", kUsb),
                            FakeCameraDevices::device("/dev/video4", kDocument)};
        Screen s(route, devices);
        QTRY_VERIFY_WITH_TIMEOUT(s.page->scannerController(), 5000);
        QTRY_COMPARE(s.cameraLabel(), QStringLiteral("Camera facing ") + kBuiltIn);
        for (const QString& next : {kUsb, kDocument, kBuiltIn, kUsb}) {
            QTest::mouseClick(s.control("cameraButton"), Qt::LeftButton);
            QTRY_COMPARE(s.cameraLabel(), QStringLiteral("Camera facing ") + next);
            QCOMPARE(s.control("cameraButton")->accessibleName(), s.cameraLabel());
        }
        QCOMPARE(DeviceCameraSource::rememberedCamera(s.dir.filePath(QStringLiteral("camera"))),
                 kUsb);
    }

    // A laptop whose own camera is held by another program: the screen says so, and the
    // camera button takes the person to the USB camera, whose codes then go out.
    void theCameraButtonLeavesABusyCamera_data() { bothScreens_data(); }
    void theCameraButtonLeavesABusyCamera() {
        QFETCH(QString, route);
        auto devices = std::make_shared<FakeCameraDevices>();
        devices->devices = {FakeCameraDevices::device("/dev/video0", kBuiltIn,
                                                      CameraDevice::Facing::Unspecified, true),
                            FakeCameraDevices::device("/dev/video2", kUsb)};
        devices->busy = {"/dev/video0"};
        Screen s(route, devices);
        const bool tickets = route == "/entryscancapture";
        s.backend.onPost(tickets ? kVerifyPath : kLoadPath, 201, tickets ? kValid : kProgress);
        QTRY_COMPARE(s.page->scannerView()->placeholderText(), ScannerView::cameraFailedText() +
                                                                   QStringLiteral(": ") +
                                                                   FakeCameraDevices::kBusyText);
        QTRY_COMPARE(s.cameraLabel(), QStringLiteral("Camera facing ") + kBuiltIn);
        QCOMPARE(s.control("flashButton")->text(), QStringLiteral("loading"));

        QTest::mouseClick(s.control("cameraButton"), Qt::LeftButton);
        QTRY_COMPARE(s.cameraLabel(), QStringLiteral("Camera facing ") + kUsb);
        QTRY_COMPARE(s.panel()->flashLabel(), QStringLiteral("Flash: false"));
        Screen::showThrough(*devices, "/dev/video2", tickets ? kTicket : kCard);
        QVERIFY(s.backend.waitForRequests(1));
        QCOMPARE(QJsonDocument::fromJson(s.backend.lastRequest().body)
                     .object()
                     .value(tickets ? "code" : "cardNumber")
                     .toString(),
                 tickets ? kTicket : kCard);
    }

    // The USB camera is pulled out while the screen is open: the placeholder says why and the
    // screen still works; put back, it runs again on the same screen and codes go out.
    void anUnpluggedCameraComesBackOnTheSameScreen_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("plugBackIn"); // else the user goes Home
        for (const char* route : {"/scancapture", "/entryscancapture"}) {
            QTest::addRow("%s, plugged back in", route) << route << true;
            QTest::addRow("%s, Home", route) << route << false;
        }
    }
    void anUnpluggedCameraComesBackOnTheSameScreen() {
        QFETCH(QString, route);
        QFETCH(bool, plugBackIn);
        auto devices = std::make_shared<FakeCameraDevices>();
        const CameraDevice usb = FakeCameraDevices::device("/dev/video2", kUsb);
        devices->devices = {usb};
        Screen s(route, devices);
        const bool tickets = route == "/entryscancapture";
        s.backend.onPost(tickets ? kVerifyPath : kLoadPath, 201, tickets ? kValid : kProgress);
        QTRY_VERIFY_WITH_TIMEOUT(s.page->scannerController(), 5000);
        QTRY_COMPARE(s.cameraLabel(), QStringLiteral("Camera facing ") + kUsb);

        devices->unplug(usb.id);
        QCOMPARE(s.page->scannerController(), nullptr);
        QCOMPARE(s.page->scannerView()->placeholderText(),
                 ScannerView::cameraFailedText() + QStringLiteral(": ") +
                     DeviceCameraSource::disconnectedText(kUsb));
        QCOMPARE(s.cameraLabel(), QStringLiteral("loading"));
        QCOMPARE(s.control("flashButton")->text(), QStringLiteral("loading"));

        if (!plugBackIn) {
            QTest::mouseClick(s.control("homeButton"), Qt::LeftButton);
            QTRY_COMPARE(s.router().currentRoute(), QStringLiteral("/home"));
            QCOMPARE(s.backend.requestCount(), 0);
            return;
        }
        devices->plug(usb);
        QTRY_VERIFY_WITH_TIMEOUT(s.page->scannerController(), 5000);
        QCOMPARE(s.panel()->controller(), s.page->scannerController());
        QTRY_COMPARE(s.cameraLabel(), QStringLiteral("Camera facing ") + kUsb);
        QTRY_COMPARE(s.panel()->flashLabel(), QStringLiteral("Flash: false"));
        Screen::showThrough(*devices, usb.id, tickets ? kTicket : kCard);
        QVERIFY(s.backend.waitForRequests(1));
        QCOMPARE(QJsonDocument::fromJson(s.backend.lastRequest().body)
                     .object()
                     .value(tickets ? "code" : "cardNumber")
                     .toString(),
                 tickets ? kTicket : kCard);
    }

    // No camera when the screen opens ("No camera found"); one plugged in later is used.
    void aCameraPluggedInAfterTheScreenOpenedIsUsed_data() { bothScreens_data(); }
    void aCameraPluggedInAfterTheScreenOpenedIsUsed() {
        QFETCH(QString, route);
        auto devices = std::make_shared<FakeCameraDevices>();
        Screen s(route, devices);
        QCOMPARE(s.page->scannerView()->placeholderText(), ScannerView::noCameraText());
        QCOMPARE(s.cameraLabel(), QStringLiteral("loading"));
        const CameraDevice usb = FakeCameraDevices::device("/dev/video2", kUsb);
        devices->plug(usb);
        QTRY_VERIFY_WITH_TIMEOUT(s.page->scannerController(), 5000);
        QTRY_COMPARE(s.cameraLabel(), QStringLiteral("Camera facing ") + kUsb);
        QSignalSpy read(s.page->scannerView(), &ScannerView::frameRead);
        Screen::showThrough(*devices, usb.id, kTicket);
        QVERIFY(read.wait(10000));
        QCOMPARE(read.first().first().toString(), kTicket);
        QCOMPARE(s.page->scannerView()->placeholderText(), QString());
    }

    // The file camera keeps showing the same card for ten seconds: one point is loaded.
    // Meanwhile only the spinner shows, and afterwards a new view with a new controller.
    void aCardHeldInViewLoadsOnePointAndTheViewComesBack() {
        Screen s(QStringLiteral("/scancapture"), kCard);
        // The answer waits until the spinner has been seen; any later load is answered at once.
        s.backend.on("POST", kLoadPath,
                     test::FakeBackend::Reply{.status = 201, .body = kProgress, .held = true});
        QTRY_VERIFY_WITH_TIMEOUT(s.page->scannerController(), 5000);
        QPointer<ScannerController> first = s.page->scannerController();
        QTRY_COMPARE(s.panel()->flashLabel(), QStringLiteral("Flash: false"));
        QCOMPARE(s.control("cameraButton")->text(), QStringLiteral("Camera facing back"));

        QTRY_VERIFY_WITH_TIMEOUT(s.page->isShowingSpinner(), 10000);
        QCOMPARE(s.page->scannerView(), nullptr);
        QVERIFY(first.isNull());
        // The spinner shows as the load starts, which may be before its request has arrived.
        QVERIFY(s.backend.waitForRequests(1));
        s.backend.onPost(kLoadPath, 201, kProgress);
        QVERIFY(s.backend.releaseReply());
        QTRY_VERIFY_WITH_TIMEOUT(!s.page->isShowingSpinner(), 5000);
        QVERIFY(s.page->scannerView());
        QTRY_VERIFY_WITH_TIMEOUT(s.page->scannerController(), 5000);
        QVERIFY(s.topDialog<GoalProgressModal>());
        QTRY_COMPARE(s.counter(test::Counter::Stamps), 6);

        QVERIFY(test::passWhileInView(*s.page, s.clock, std::chrono::seconds(10)));
        QVERIFY(s.settled());
        QCOMPARE(s.backend.requestCount(), 1);
        QCOMPARE(QJsonDocument::fromJson(s.backend.lastRequest().body)
                     .object()
                     .value("cardNumber")
                     .toString(),
                 kCard);
        QCOMPARE(s.counter(test::Counter::Stamps), 6);
    }

    // Every load makes a new view, whose camera here takes longer to show its first frame
    // than the quiet time after a result: the card still in front of it is not loaded again.
    void aCardStillInViewOfACameraThatStartsLateLoadsOnce() {
        Screen s(QStringLiteral("/scancapture"), kCard, {800, 700}, 3300);
        s.backend.on("POST", kLoadPath,
                     test::FakeBackend::Reply{.status = 201, .body = kProgress, .held = true});
        QVERIFY(s.backend.waitForRequests(1, 15000));
        QTRY_VERIFY_WITH_TIMEOUT(s.page->isShowingSpinner(), 5000);
        s.backend.onPost(kLoadPath, 201, kProgress);
        QVERIFY(s.backend.releaseReply());
        QTRY_VERIFY_WITH_TIMEOUT(!s.page->isShowingSpinner(), 5000);
        // The new camera's frames, the card in them, for a while after its late start.
        QSignalSpy frames(s.page->scannerView(), &ScannerView::frameRead);
        QTRY_VERIFY_WITH_TIMEOUT(frames.size() >= 5 || s.backend.requestCount() > 1, 15000);
        QCOMPARE(s.backend.requestCount(), 1);
        // Nothing follows while the card stays.
        QVERIFY(test::passWhileInView(*s.page, s.clock, std::chrono::milliseconds(1500)));
        QVERIFY(s.settled());
        QCOMPARE(s.backend.requestCount(), 1);
        QCOMPARE(frames.constLast().first().toString(), kCard);
        QTRY_COMPARE(s.counter(test::Counter::Stamps), 6);
    }

    // At the door the body never changes; the ticket in view is verified once.
    void aTicketHeldInViewIsVerifiedOnce() {
        Screen s(QStringLiteral("/entryscancapture"), kTicket);
        s.backend.on("POST", kVerifyPath,
                     test::FakeBackend::Reply{.status = 201, .body = kValid, .held = true});
        QVERIFY(s.backend.waitForRequests(1));
        // While the answer is on its way the ticket stays in view: what is read meanwhile is
        // not sent again.
        QVERIFY(!s.page->isShowingSpinner());
        QSignalSpy read(s.page->scannerView(), &ScannerView::frameRead);
        QVERIFY(read.wait(10000));
        s.backend.onPost(kVerifyPath, 201, kValid);
        QVERIFY(s.backend.releaseReply());
        QTRY_VERIFY(s.topDialog<TicketValidationModal>());
        QVERIFY(s.topDialog<TicketValidationModal>()->isValid());
        QTRY_COMPARE(s.counter(test::Counter::Tickets), 4);
        QVERIFY(test::passWhileInView(*s.page, s.clock, std::chrono::seconds(5)));
        QVERIFY(s.settled());
        QCOMPARE(s.backend.requestCount(), 1);
        QCOMPARE(s.sentCode(0), kTicket);
        QCOMPARE(s.overlays().count(), 1);
    }

    // The next guest's code right after the first one goes through at once, and each answer
    // opens its own dialog above the last.
    void aSecondCodeRightAfterTheFirstIsVerified() {
        Screen s(QStringLiteral("/entryscancapture"));
        s.backend.onPost(kVerifyPath, 201, kValid);
        s.show(kTicket);
        QVERIFY(s.backend.waitForRequests(1));
        s.show(QStringLiteral("JAZZVALID0000003"));
        QVERIFY(s.backend.waitForRequests(2));
        QCOMPARE(s.sentCode(1), QStringLiteral("JAZZVALID0000003"));
        QTRY_COMPARE(s.overlays().count(), 2);
        QTRY_COMPARE(s.counter(test::Counter::Tickets), 5);
        // The first code again straight away: held back, its answer is not 3 s old.
        QSignalSpy read(s.page->scannerView(), &ScannerView::frameRead);
        s.show(kTicket);
        QVERIFY(read.wait(10000));
        QVERIFY(s.settled());
        QCOMPARE(s.backend.requestCount(), 2);
    }

    void eachResultHasItsReaction_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("dialog"); // "valid", "invalid", "progress" or an error text
        QTest::addColumn<int>("counterStep");
        QTest::newRow("loyalty success") << "/scancapture" << 201 << kProgress << "progress" << 1;
        QTest::newRow("loyalty failure")
            << "/scancapture" << 500 << QByteArray() << "Failed to capture customer points." << 0;
        QTest::newRow("valid ticket") << "/entryscancapture" << 201 << kValid << "valid" << 1;
        QTest::newRow("refused ticket") << "/entryscancapture" << 201 << kInvalid << "invalid" << 0;
        QTest::newRow("verify failure")
            << "/entryscancapture" << 200 << kValid << "Failed to verify event code." << 0;
    }
    void eachResultHasItsReaction() {
        QFETCH(QString, route);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, dialog);
        QFETCH(int, counterStep);
        Screen s(route);
        const bool tickets = route == "/entryscancapture";
        const qint64 before = s.counter(tickets ? test::Counter::Tickets : test::Counter::Stamps);
        s.backend.onPost(tickets ? kVerifyPath : kLoadPath, status, answer);
        s.show(tickets ? kTicket : kCard);
        QVERIFY(s.backend.waitForRequests(1));
        QTRY_VERIFY(s.overlays().count() == 1);
        if (dialog == "progress") {
            QVERIFY(s.topDialog<GoalProgressModal>());
        } else if (dialog == "valid" || dialog == "invalid") {
            QVERIFY(s.topDialog<TicketValidationModal>());
            QCOMPARE(s.topDialog<TicketValidationModal>()->isValid(), dialog == "valid");
        } else {
            auto* error = s.topDialog<ErrorDialog>();
            QVERIFY(error);
            QVERIFY(error->findChild<QLabel*>(QString(), Qt::FindChildrenRecursively));
            bool shown = false;
            for (auto* label : error->findChildren<QLabel*>())
                shown = shown || label->text() == dialog;
            QVERIFY2(shown, qPrintable(dialog));
        }
        QTRY_COMPARE(s.counter(tickets ? test::Counter::Tickets : test::Counter::Stamps),
                     before + counterStep);
        QVERIFY(s.page->scannerView());
    }

    // Codes no person would type still go out once, as text, in valid JSON.
    void unusualCodesAreSubmittedOnceAsText_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("4,000 characters") << QString(4000, QLatin1Char('7'));
        QTest::newRow("newline and control characters")
            << QStringLiteral("JAZZ\nVALID\x01\x1f\"\\0002");
    }
    void unusualCodesAreSubmittedOnceAsText() {
        QFETCH(QString, code);
        Screen s(QStringLiteral("/entryscancapture"), {}, {1024, 900});
        s.backend.onPost(kVerifyPath, 201, kInvalid);
        s.page->scannerView()->videoSink()->setVideoFrame(
            BarcodeFrames::toVideoFrame(codePicture(code, code.size() > 100 ? 2 : 4)));
        QVERIFY(s.backend.waitForRequests(1, 30000));
        QCOMPARE(s.sentCode(0), code);
        QTRY_VERIFY(s.topDialog<TicketValidationModal>());
    }
};

QTEST_MAIN(ScanCapturePagesTest)
#include "test_scan_capture_pages.moc"
