#include "platform/scanner/camera_source.h"
#include "platform/scanner/scanner_controller.h"
#include "platform/scanner/scanner_view.h"
#include "support/barcode_frames.h"
#include "support/fake_camera.h"
#include "support/manual_clock.h"
#include "support/scanner_window.h"
#include "support/settle.h"

#include <QCoroTask>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVideoSink>
#include <QtTest>

using namespace tavrin;

using namespace std::chrono_literals;
using ZXing::BarcodeFormat;
using PF = QVideoFrameFormat::PixelFormat;
Q_DECLARE_METATYPE(ZXing::BarcodeFormat)
Q_DECLARE_METATYPE(QVideoFrameFormat::PixelFormat)

namespace {

QVideoFrame codeFrame(BarcodeFormat format, const std::string& text,
                      BarcodeFrames::Placement placement = {}, PF pf = PF::Format_BGRX8888) {
    return BarcodeFrames::toVideoFrame(
        BarcodeFrames::composeFrame(BarcodeFrames::renderCode(format, text), placement), pf);
}

// A copy with its own pixels: a sink ignores the very frame it already holds, a camera
// never sends the same one twice.
QVideoFrame fresh(const QVideoFrame& frame) {
    QVideoFrame in = frame;
    if (!in.map(QVideoFrame::ReadOnly)) return {};
    QVideoFrame out(in.surfaceFormat());
    out.map(QVideoFrame::WriteOnly);
    for (int p = 0; p < in.planeCount(); ++p)
        std::memcpy(out.bits(p), in.bits(p), size_t(qMin(in.mappedBytes(p), out.mappedBytes(p))));
    out.unmap();
    in.unmap();
    return out;
}

// Pushes a copy of `frame` into the view's sink and waits until the worker has decoded it.
bool feedAndWait(ScannerView& view, const QVideoFrame& frame) {
    QSignalSpy decoded(&view, &ScannerView::frameDecoded);
    view.videoSink()->setVideoFrame(fresh(frame));
    return decoded.wait(10000);
}

// Pushes copies of `frame`, one a turn of the event loop, until one is decoded: those that
// come while the worker is still busy with an earlier frame are dropped. The worker takes
// frames in turn, so every frame handed over before has been decoded and handled by then.
bool feedUntilDecoded(ScannerView& view, const QVideoFrame& frame) {
    QSignalSpy decoded(&view, &ScannerView::frameDecoded);
    return QTest::qWaitFor(
        [&] {
            if (!decoded.isEmpty()) return true;
            view.videoSink()->setVideoFrame(fresh(frame));
            return false;
        },
        10000);
}

} // namespace

class ScannerViewTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<ScanResult>(); }

    // Codes as a camera would see them: small, off-centre, turned, noisy, in the pixel
    // formats cameras deliver, through a real video sink and the worker thread. The view
    // is 640x480, so its cut-out with the band read around it covers x 302..978 of the frame.
    void readsCodesFromFrames_data() {
        QTest::addColumn<BarcodeFormat>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("noise");
        QTest::addColumn<PF>("pixelFormat");
        QTest::addColumn<QString>("formatName");
        const QString card = QStringLiteral("4000123412341234");
        QTest::newRow("QR small off-centre") << BarcodeFormat::QRCode << card << QPointF(470, 250)
                                             << 0 << 0 << PF::Format_BGRX8888 << "QRCode";
        QTest::newRow("QR turned 90")
            << BarcodeFormat::QRCode << QStringLiteral("TICKET-2024-000417") << QPointF(880, 500)
            << 90 << 0 << PF::Format_BGRX8888 << "QRCode";
        QTest::newRow("QR noisy, YUV420P") << BarcodeFormat::QRCode << card << QPointF(900, 240)
                                           << 0 << 40 << PF::Format_YUV420P << "QRCode";
        QTest::newRow("QR non-ASCII, NV12")
            << BarcodeFormat::QRCode << QStringLiteral("Ticket für Zoë ✓") << QPointF(640, 360) << 0
            << 10 << PF::Format_NV12 << "QRCode";
        QTest::newRow("Data Matrix") << BarcodeFormat::DataMatrix << card << QPointF(640, 360) << 90
                                     << 10 << PF::Format_BGRX8888 << "DataMatrix";
        QTest::newRow("Code 128 turned 90") << BarcodeFormat::Code128 << card << QPointF(700, 360)
                                            << 90 << 10 << PF::Format_BGRX8888 << "Code128";
        QTest::newRow("Code 39") << BarcodeFormat::Code39 << QStringLiteral("CARD42")
                                 << QPointF(640, 200) << 0 << 10 << PF::Format_YUV420P << "Code39";
        QTest::newRow("EAN-13 noisy")
            << BarcodeFormat::EAN13 << QStringLiteral("4006381333931") << QPointF(600, 400) << 0
            << 30 << PF::Format_BGRX8888 << "EAN-13";
        QTest::newRow("EAN-8") << BarcodeFormat::EAN8 << QStringLiteral("96385074")
                               << QPointF(800, 300) << 0 << 0 << PF::Format_NV12 << "EAN-8";
        QTest::newRow("UPC-A") << BarcodeFormat::UPCA << QStringLiteral("036000291452")
                               << QPointF(640, 360) << 0 << 0 << PF::Format_BGRX8888 << "UPC-A";
        QTest::newRow("ITF") << BarcodeFormat::ITF << QStringLiteral("12345678901231")
                             << QPointF(640, 400) << 0 << 0 << PF::Format_BGRX8888 << "ITF";
    }
    void readsCodesFromFrames() {
        QFETCH(BarcodeFormat, format);
        QFETCH(QString, text);
        QFETCH(QPointF, centre);
        QFETCH(int, rotation);
        QFETCH(int, noise);
        QFETCH(PF, pixelFormat);
        QFETCH(QString, formatName);
        ScannerView view(nullptr, RepeatFilter{});
        QSignalSpy scanned(&view, &ScannerView::codeScanned);
        const QVideoFrame frame =
            codeFrame(format, text.toStdString(), {centre, rotation, noise, 11}, pixelFormat);
        QVERIFY(frame.isValid());
        QVERIFY(feedAndWait(view, frame));
        QCOMPARE(scanned.size(), 1);
        const auto result = scanned.at(0).at(0).value<ScanResult>();
        QCOMPARE(result.text, text);
        QCOMPARE(result.format, formatName);
    }

    // Formats no decoder reads in place go through Qt's own conversion, or are skipped when
    // it has none: the view keeps going either way (run under ASan).
    void framesInUnusualFormatsAreConvertedOrSkipped_data() {
        QTest::addColumn<PF>("pixelFormat");
        QTest::newRow("AYUV") << PF::Format_AYUV;
        QTest::newRow("P010") << PF::Format_P010;
        QTest::newRow("YUV420P10") << PF::Format_YUV420P10;
        QTest::newRow("Y16") << PF::Format_Y16;
        QTest::newRow("JPEG with garbage") << PF::Format_Jpeg;
    }
    void framesInUnusualFormatsAreConvertedOrSkipped() {
        QFETCH(PF, pixelFormat);
        ScannerView view(nullptr, RepeatFilter{});
        view.resize(320, 240);
        view.show();
        QVideoFrame frame(QVideoFrameFormat(QSize(320, 240), pixelFormat));
        if (frame.map(QVideoFrame::WriteOnly)) {
            for (int p = 0; p < frame.planeCount(); ++p)
                std::memset(frame.bits(p), 0x5a, size_t(frame.mappedBytes(p)));
            frame.unmap();
        }
        QSignalSpy decoded(&view, &ScannerView::frameDecoded);
        view.videoSink()->setVideoFrame(frame);
        QVERIFY(decoded.wait(10000));
        QCOMPARE(decoded.first().first().toBool(), false);
        // And the next ordinary frame is read as usual.
        QVERIFY(feedAndWait(view, codeFrame(BarcodeFormat::QRCode, "4000123412341234")));
        QVERIFY(tavrin::test::waitUntilSettled({})); // what the read posted has run
        QVERIFY(view.isVisible());
    }

    // Codes from an independent encoder, so the reading is not only checked against the
    // writer that made the test pictures.
    void readsCodesMadeByQrencode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rotation");
        QTest::newRow("card number") << QStringLiteral("4000123412349999") << 0;
        QTest::newRow("url turned") << QStringLiteral("https://tickets.example/t/8f3a9c") << 90;
        QTest::newRow("long") << QString(120, QLatin1Char('Z')) << 270;
    }
    void readsCodesMadeByQrencode() {
        QFETCH(QString, text);
        QFETCH(int, rotation);
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("qrencode"));
        if (tool.isEmpty()) QSKIP("qrencode is not installed (scripts/setup-deps installs it)");
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("code.png"));
        QProcess p;
        p.start(tool, {"-o", png, "-s", "3", "-m", "4", "--", text});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        QImage code(png);
        QVERIFY(!code.isNull());
        ScannerView view(nullptr, RepeatFilter{});
        QSignalSpy scanned(&view, &ScannerView::codeScanned);
        const QImage frame =
            BarcodeFrames::composeFrame(code, {QPointF(500, 420), rotation, 20, 3});
        QVERIFY(feedAndWait(view, BarcodeFrames::toVideoFrame(frame)));
        QCOMPARE(scanned.size(), 1);
        QCOMPARE(scanned.at(0).at(0).value<ScanResult>().text, text);
    }

    void frameWithoutCodeReportsNothing() {
        ScannerView view(nullptr, RepeatFilter{});
        QSignalSpy scanned(&view, &ScannerView::codeScanned);
        QSignalSpy decoded(&view, &ScannerView::frameDecoded);
        for (int noise : {0, 60}) {
            QVERIFY(feedAndWait(
                view, BarcodeFrames::toVideoFrame(BarcodeFrames::emptyFrame({1280, 720}, noise))));
        }
        QCOMPARE(decoded.size(), 2);
        QCOMPARE(decoded.at(0).at(0).toBool(), false);
        QCOMPARE(scanned.size(), 0);
    }

    void heldCodeIsReportedOnceAndAgainAfterTwoSecondsAway() {
        test::ManualClock clock;
        ScannerView view(nullptr, RepeatFilter(clock.function()));
        QSignalSpy scanned(&view, &ScannerView::codeScanned);
        const QVideoFrame code = codeFrame(BarcodeFormat::QRCode, "4000123412341234");
        const QVideoFrame empty = BarcodeFrames::toVideoFrame(BarcodeFrames::emptyFrame());
        for (int i = 0; i < 30; ++i) { // 3 s held in view
            QVERIFY(feedAndWait(view, code));
            clock.advance(100ms);
        }
        QCOMPARE(scanned.size(), 1);
        // Last seen 0.1 s ago; away 1.8 s more, back after 1.9 s in all: still the same visit.
        for (int i = 0; i < 18; ++i) {
            QVERIFY(feedAndWait(view, empty));
            clock.advance(100ms);
        }
        QVERIFY(feedAndWait(view, code));
        QCOMPARE(scanned.size(), 1);
        clock.advance(2000ms); // away 2 s
        QVERIFY(feedAndWait(view, empty));
        QVERIFY(feedAndWait(view, code));
        QCOMPARE(scanned.size(), 2);
    }

    // Frames that come while one is being decoded are dropped, not queued.
    void framesArrivingDuringADecodeAreDropped() {
        ScannerView view(nullptr, RepeatFilter{});
        QSignalSpy decoded(&view, &ScannerView::frameDecoded);
        const QVideoFrame empty =
            BarcodeFrames::toVideoFrame(BarcodeFrames::emptyFrame({1280, 720}, 30));
        QList<QVideoFrame> frames;
        for (int i = 0; i < 20; ++i)
            frames << fresh(empty);
        for (const QVideoFrame& f : frames)
            view.videoSink()->setVideoFrame(f); // the GUI thread does not wait
        QVERIFY(decoded.wait(10000));
        QCOMPARE(decoded.size(), 1);
        // The worker takes frames in turn: had any of the twenty been queued, its decode
        // (nothing found) would come before this code's.
        QVERIFY(feedAndWait(view, codeFrame(BarcodeFormat::QRCode, "4000123412341234")));
        QCOMPARE(decoded.size(), 2);
        QCOMPARE(decoded.last().first().toBool(), true);
    }

    void pauseStopsReporting() {
        ScannerView view(nullptr, RepeatFilter{});
        QSignalSpy scanned(&view, &ScannerView::codeScanned);
        QSignalSpy decoded(&view, &ScannerView::frameDecoded);
        const QVideoFrame a = codeFrame(BarcodeFormat::QRCode, "AAA-1");
        const QVideoFrame b = codeFrame(BarcodeFormat::QRCode, "BBB-2");

        // A decode already running when pause comes is not reported either.
        view.videoSink()->setVideoFrame(a);
        view.pause();
        QVERIFY(view.isPaused());
        for (int i = 0; i < 5; ++i)
            view.videoSink()->setVideoFrame(fresh(b));
        QCOMPARE(scanned.size(), 0);
        QCOMPARE(decoded.size(), 0);

        // The decode of `a` may still run: frames are dropped until it ends, and its result,
        // handled before the first one read after it, is not reported.
        view.resume();
        QVERIFY(feedUntilDecoded(view, b));
        QCOMPARE(decoded.size(), 1);
        QCOMPARE(scanned.size(), 1);
        QCOMPARE(scanned.at(0).at(0).value<ScanResult>().text, QStringLiteral("BBB-2"));
    }

    void withoutCameraShowsPlaceholderAndNoController() {
        // The default view looks for the system camera; this machine has none.
        ScannerView view;
        QSignalSpy ready(&view, &ScannerView::controllerReady);
        view.resize(640, 480);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(!view.placeholderText().isEmpty() || !ready.isEmpty());
        if (view.placeholderText() != ScannerView::noCameraText())
            QSKIP("this machine has a camera");
        QCOMPARE(view.controller(), nullptr);
        QCOMPARE(ready.size(), 0);
        view.pause(); // harmless without a camera
        view.resume();
        // The placeholder is drawn under the mask, and frames pushed in replace it.
        const QImage shot = view.grab().toImage();
        QVERIFY(!shot.isNull());
        QVERIFY(feedAndWait(view, BarcodeFrames::toVideoFrame(BarcodeFrames::emptyFrame())));
        QCOMPARE(view.placeholderText(), QString());
        QTRY_VERIFY(view.hasPicture());
        QCOMPARE(view.controller(), nullptr);
    }

    void cutOutFollowsTheWindowSize_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("side");
        QTest::newRow("1024x768") << QSize(1024, 768) << 300;
        QTest::newRow("1024x380") << QSize(1024, 380) << 150;
    }
    void cutOutFollowsTheWindowSize() {
        QFETCH(QSize, window);
        QFETCH(int, side);
        test::ScannerWindow shown(window);
        ScannerView* view = shown.view;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.top));
        QCOMPARE(view->cutOutSide(), side);
        QCOMPARE(view->cutOutRect().size(), QSizeF(side, side));
        QCOMPARE(view->cutOutRect().center(), QRectF(view->rect()).center());

        // What the user sees: the picture, darkened outside the cut-out.
        QVERIFY(feedAndWait(
            *view, BarcodeFrames::toVideoFrame(BarcodeFrames::composeFrame(
                       BarcodeFrames::renderCode(BarcodeFormat::QRCode, "4000123412341234", 5),
                       {QPointF(640, 360), 0, 0, 5}))));
        QTRY_VERIFY(view->hasPicture());
        const QImage shot = view->grab().toImage();
        const QPoint c = view->cutOutRect().center().toPoint();
        QVERIFY(qGray(shot.pixel(c)) < 60 || qGray(shot.pixel(c)) > 200); // the code, undimmed
        QVERIFY(qGray(shot.pixel(2, 2)) < 100);
    }

    void controllerDrivesTheCamera() {
        auto owned = std::make_unique<FakeCamera>();
        FakeCamera* camera = owned.get();
        ScannerView view(std::move(owned), RepeatFilter{});
        QCOMPARE(view.controller(), nullptr); // not before the camera runs
        QCOMPARE(view.placeholderText(), ScannerView::startingText());
        QSignalSpy ready(&view, &ScannerView::controllerReady);
        QVERIFY(ready.wait(5000));
        QPointer<ScannerController> controller = view.controller();
        QVERIFY(controller);
        QCOMPARE(ready.at(0).at(0).value<ScannerController*>(), controller.get());
        QCOMPARE(controller->flashState(), std::optional<bool>(false));
        QCOMPARE(controller->cameraDirection(), std::optional<QString>("back"));

        QCoro::waitFor(controller->toggleFlash());
        QCOMPARE(controller->flashState(), std::optional<bool>(true));
        QCoro::waitFor(controller->flipCamera());
        QCOMPARE(controller->cameraDirection(), std::optional<QString>("front"));
        QVERIFY(camera->isActive());

        QSignalSpy scanned(&view, &ScannerView::codeScanned);
        const QVideoFrame frame = codeFrame(BarcodeFormat::QRCode, "4000123412341234");
        QCoro::waitFor(controller->pause());
        QVERIFY(!camera->isActive()); // the camera is stopped, not only the reporting
        QVERIFY(controller->isPaused());
        QCOMPARE(controller->flashState(), std::nullopt);
        // A stopped camera sends nothing (the fake drops the frame, as a device sends none),
        // so nothing is on its way to the worker.
        camera->deliver(frame);
        QCOMPARE(scanned.size(), 0);

        QCoro::waitFor(controller->resume());
        QVERIFY(camera->isActive());
        QSignalSpy decoded(&view, &ScannerView::frameDecoded);
        camera->deliver(fresh(frame));
        QVERIFY(decoded.wait(10000));
        QCOMPARE(scanned.size(), 1);
        QCOMPARE(view.controller(), controller.get()); // the same handle across pause
    }

    void failingCameraTakesTheControllerBack() {
        auto owned = std::make_unique<FakeCamera>();
        FakeCamera* camera = owned.get();
        ScannerView view(std::move(owned), RepeatFilter{});
        QSignalSpy ready(&view, &ScannerView::controllerReady);
        QVERIFY(ready.wait(5000));
        QPointer<ScannerController> controller = view.controller();
        QSignalSpy lost(&view, &ScannerView::controllerLost);
        Q_EMIT camera->failed(QStringLiteral("device unplugged"));
        QCOMPARE(lost.size(), 1);
        QVERIFY(controller.isNull());
        QCOMPARE(view.controller(), nullptr);
        QCOMPARE(view.placeholderText(),
                 ScannerView::cameraFailedText() + QStringLiteral(": device unplugged"));
    }

    // A controller operation awaited by a screen that is then torn down: the coroutine
    // finishes instead of hanging on a camera that is gone.
    void awaitingAControllerSurvivesTheViewGoingAway() {
        auto view = std::make_unique<ScannerView>(std::make_unique<FakeCamera>(), RepeatFilter{});
        QSignalSpy ready(view.get(), &ScannerView::controllerReady);
        QVERIFY(ready.wait(5000));
        bool finished = false;
        auto task = [](ScannerController* c, bool& done) -> QCoro::Task<> {
            co_await c->pause();
            done = true;
        }(view->controller(), finished);
        view.reset();
        QTRY_VERIFY_WITH_TIMEOUT(finished, 5000);
    }

    // Run under ASan: no decoded frame may reach a view that is gone.
    void destroyingTheViewDuringADecodeIsSafe() {
        const QVideoFrame frame =
            codeFrame(BarcodeFormat::QRCode, "4000123412341234", {QPointF(640, 360), 0, 40, 1});
        for (int i = 0; i < 5; ++i) {
            auto view = std::make_unique<ScannerView>(nullptr, RepeatFilter{});
            int reports = 0;
            connect(view.get(), &ScannerView::codeScanned, this, [&reports] { ++reports; });
            view->videoSink()->setVideoFrame(frame);
            if (i % 2) QTest::qWait(1); // fixed: lets the decode start before the view goes
            view.reset();
            QVERIFY(
                tavrin::test::waitUntilSettled({})); // the decoder's thread is joined; posts run
            QCOMPARE(reports, 0);
        }
        // And a sink that outlives its view stays harmless.
        QVideoSink* orphan = nullptr;
        {
            ScannerView view(nullptr, RepeatFilter{});
            orphan = new QVideoSink;
            connect(orphan, &QVideoSink::videoFrameChanged, view.videoSink(),
                    &QVideoSink::setVideoFrame);
        }
        orphan->setVideoFrame(frame);
        delete orphan;
    }
};

QTEST_MAIN(ScannerViewTest)
#include "test_scanner_view.moc"
