#include "platform/scanner/camera_choice.h"
#include "platform/scanner/file_camera_source.h"
#include "platform/scanner/scanner_controller.h"
#include "platform/scanner/scanner_view.h"
#include "support/await_task.h"
#include "support/barcode_frames.h"
#include "support/mjpeg_avi.h"
#include "support/settle.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QVideoSink>
#include <QtTest>

using namespace tavrin;

using ZXing::BarcodeFormat;

namespace {

const QString kCode = QStringLiteral("JAZZVALID0000002");

QImage codePicture(const QString& text, QSize size = {640, 480}) {
    return BarcodeFrames::composeFrame(
        BarcodeFrames::renderCode(BarcodeFormat::QRCode, text.toStdString()),
        {QPointF(size.width() / 2.0, size.height() / 2.0)}, size);
}

// The view on a file camera, with what it reported.
struct FileView {
    explicit FileView(const QString& path)
        : view(std::make_unique<FileCameraSource>(path), RepeatFilter{}) {
        view.resize(480, 480);
        QObject::connect(&view, &ScannerView::codeScanned,
                         [this](const ScanResult& r) { reads.append(r); });
        QObject::connect(view.videoSink(), &QVideoSink::videoFrameChanged, [this] { ++frames; });
    }
    ScannerView view;
    QList<ScanResult> reads;
    int frames = 0;
};

} // namespace

class FileCameraTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

  private Q_SLOTS:
    // A printed code photographed, or one made by qrencode as the README shows: the picture
    // is delivered over and over like a camera's frames, and read once.
    void aPictureIsACameraThatShowsTheCode_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("drawn picture") << "drawn.png";
        QTest::newRow("made by qrencode") << "qrencode.png";
    }
    void aPictureIsACameraThatShowsTheCode() {
        QFETCH(QString, file);
        if (file == "drawn.png") {
            QVERIFY(codePicture(kCode).save(path(file)));
        } else {
            QProcess qrencode;
            qrencode.start(QStringLiteral("qrencode"), {QStringLiteral("-s"), QStringLiteral("6"),
                                                        QStringLiteral("-o"), path(file), kCode});
            QVERIFY2(qrencode.waitForFinished(10000) && qrencode.exitCode() == 0,
                     "qrencode is installed by scripts/setup-deps");
        }
        FileView f(path(file));
        QSignalSpy ready(&f.view, &ScannerView::controllerReady);
        QVERIFY(ready.wait(5000));
        ScannerController* controller = f.view.controller();
        QCOMPARE(controller->flashState(), std::optional<bool>(false));
        QCOMPARE(controller->cameraDirection(), std::optional<QString>("back"));
        QTRY_COMPARE_WITH_TIMEOUT(f.reads.size(), 1, 10000);
        QCOMPARE(f.reads.first().text, kCode);
        QCOMPARE(f.reads.first().format, QStringLiteral("QRCode"));
        // Still in view a second later: frames keep coming, the code is not reported again.
        const int before = f.frames;
        QTRY_VERIFY_WITH_TIMEOUT(f.frames - before >= FileCameraSource::kStillFramesPerSecond / 2,
                                 5000);
        QVERIFY2(f.frames - before >= FileCameraSource::kStillFramesPerSecond / 2,
                 qPrintable(QString::number(f.frames - before)));
        QCOMPARE(f.reads.size(), 1);

        // No torch and one direction: the controls answer at once and change nothing.
        QElapsedTimer t;
        t.start();
        tavrin::test::awaitTask(controller->toggleFlash());
        tavrin::test::awaitTask(controller->flipCamera());
        QVERIFY(t.elapsed() < 500);
        QCOMPARE(controller->flashState(), std::optional<bool>(false));
        QCOMPARE(controller->cameraDirection(), std::optional<QString>("back"));
        // Pause and resume stop and restart the delivery like a device.
        tavrin::test::awaitTask(controller->pause());
        QVERIFY(f.view.isPaused());
        tavrin::test::awaitTask(controller->resume());
        QVERIFY(!f.view.isPaused());
        QVERIFY(controller->flashState().has_value());
    }

    // A stop and a start in the same turn (a pause undone at once) leave it running, as the
    // last call says, and a start and a stop leave it stopped.
    void theLastOfAStopAndAStartWins() {
        QVERIFY(codePicture(kCode).save(path("last.png")));
        FileCameraSource camera(path("last.png"));
        QVideoSink sink;
        int frames = 0;
        connect(&sink, &QVideoSink::videoFrameChanged, this, [&] { ++frames; });
        camera.setVideoSink(&sink);
        camera.start();
        QTRY_VERIFY(camera.isActive());
        camera.stop();
        camera.start();
        // What the stop posted has run: it must not stop the camera started after it.
        QVERIFY(tavrin::test::waitUntilSettled({}));
        QVERIFY(camera.isActive());
        const int before = frames;
        QTRY_VERIFY(frames > before);
        camera.start();
        camera.stop();
        QTRY_VERIFY(!camera.isActive());
        const int stopped = frames;
        QTest::qWait(300); // fixed: a stopped camera gives no sign; three frames' time shows none
        QCOMPARE(frames, stopped);
    }

    // A short clip: nothing, then the code; it plays in a loop at its own rate.
    void aVideoIsPlayedInALoopAndItsCodeRead() {
        QList<QImage> frames;
        for (int i = 0; i < 4; ++i)
            frames.append(BarcodeFrames::emptyFrame({320, 240}, 0, i));
        for (int i = 0; i < 4; ++i)
            frames.append(codePicture(kCode, {320, 240}));
        QVERIFY(writeMjpegAvi(path("clip.avi"), frames, 8)); // one second
        FileView f(path("clip.avi"));
        QTRY_COMPARE_WITH_TIMEOUT(f.reads.size(), 1, 10000);
        QCOMPARE(f.reads.first().text, kCode);
        QVERIFY(f.view.controller());
        // More frames than the clip holds: it started over.
        QTRY_VERIFY_WITH_TIMEOUT(f.frames > 3 * frames.size(), 10000);
    }

    void aFileThatCannotBeAPictureShowsWhy_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // null: the file does not exist
        QTest::addColumn<QString>("reason");     // empty: any reason
        QTest::newRow("missing") << "gone.png" << QByteArray()
                                 << "Camera unavailable: file not found: gone.png";
        QTest::newRow("not a video")
            << "broken.mp4" << QByteArray(4096, '\x5a').prepend("\x00\x00\x00\x18", 4) << QString();
    }
    void aFileThatCannotBeAPictureShowsWhy() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        if (!content.isNull()) {
            QFile out(path(file));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        FileView f(path(file));
        QTRY_VERIFY_WITH_TIMEOUT(f.view.placeholderText().startsWith("Camera unavailable: "),
                                 15000);
        if (!reason.isEmpty()) QCOMPARE(f.view.placeholderText(), reason);
        QCOMPARE(f.view.controller(), nullptr);
        QCOMPARE(f.reads.size(), 0);
    }

    // A binary payload that is not UTF-8 is no card or ticket: it is marked, not passed off
    // as a text made of guessed characters.
    void aBinaryPayloadIsMarkedNotText() {
        QProcess qrencode;
        qrencode.start(QStringLiteral("qrencode"),
                       {QStringLiteral("-8"), QStringLiteral("-s"), QStringLiteral("6"),
                        QStringLiteral("-o"), path("binary.png")});
        qrencode.write(QByteArray("\xff\xfe\x80\x00\x01 tavrin", 13));
        qrencode.closeWriteChannel();
        QVERIFY(qrencode.waitForFinished(10000) && qrencode.exitCode() == 0);
        FileView f(path("binary.png"));
        QTRY_COMPARE_WITH_TIMEOUT(f.reads.size(), 1, 10000);
        QVERIFY(!f.reads.first().isText);
    }

    void theChoiceOfCameraForTheRun() {
        CameraChoice::useNone();
        QCOMPARE(CameraChoice::create(), nullptr);
        CameraChoice::useFile(path("any.png"));
        QVERIFY(qobject_cast<FileCameraSource*>(CameraChoice::create().get()));
        CameraChoice::useSystem();
    }
};

QTEST_MAIN(FileCameraTest)
#include "test_file_camera.moc"
