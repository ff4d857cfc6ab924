#include "platform/media_module_api.h"
#include "platform/scanner/barcode_decoder.h"
#include "platform/scanner/barcode_module_api.h"
#include "platform/scanner/decode_worker.h"
#include "platform/scanner/preview_picture.h"
#include "platform/scanner/preview_renderer.h"
#include "platform/scanner/scan_pipeline.h"
#include "platform/scanner/scanner_overlay.h"
#include "platform/scanner/scanner_view.h"
#include "support/barcode_frames.h"

#include <QPainter>
#include <QVideoSink>
#include <QtTest>

#include <cstring>

using namespace tavrin;
using namespace std::chrono_literals;
using ZXing::BarcodeFormat;
using PF = QVideoFrameFormat::PixelFormat;
Q_DECLARE_METATYPE(ZXing::BarcodeFormat)
Q_DECLARE_METATYPE(QVideoFrameFormat::PixelFormat)
Q_DECLARE_METATYPE(QVideoFrameFormat::ColorSpace)
Q_DECLARE_METATYPE(QVideoFrameFormat::ColorRange)

namespace {

// Where a point of the view lies on a frame of `frame` size shown to cover it.
QPointF viewToFrame(QPointF p, QSizeF view, QSizeF frame) {
    const QRectF shown = ScannerOverlay::coverRect(frame, view);
    return (p - shown.topLeft()) * (frame.width() / shown.width());
}

// The preview of `frame` at `size`, darkened outside `cutOut` (by default nothing is).
QImage previewOf(const QVideoFrame& frame, QSize size, QRectF cutOut = {}) {
    QImage picture;
    const auto* media = mediaModule();
    if (!media) return picture;
    if (cutOut.isNull()) cutOut = QRectF(QPointF(), size);
    media->withPlanes(MediaFrame::wrap(frame), [&](const FramePlanes& planes) {
        PreviewPicture::render(planes, size, cutOut, QColor(0, 0, 0, 140), picture);
    });
    return picture;
}

int colourDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

PixelView greyView(const QImage& grey) {
    return {grey.constBits(),      grey.width(), grey.height(), int(grey.bytesPerLine()), 1,
            PixelView::Layout::Lum};
}

} // namespace

class ScanRegionTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<ScanResult>(); }

    // The cut-out mapped from the view onto the frame (shown to cover the view), widened
    // by a quarter of its side on each side and cut to the frame; large frames read every
    // other pixel once the cut-out spans enough of them.
    void regionFollowsTheCutOut_data() {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("view");
        QTest::addColumn<int>("side");
        QTest::addColumn<QRect>("region");
        QTest::addColumn<int>("step");
        // Frame as wide as the view, its top and bottom cut off: 1:1.
        QTest::newRow("720p in a wide view")
            << QSize(1280, 720) << QSize(1280, 560) << 300 << QRect(415, 135, 450, 450) << 1;
        // The frame's sides cut off, 1.5 frame pixels a view pixel: cut-out 450, band 112.5.
        QTest::newRow("720p in a 640x480 view")
            << QSize(1280, 720) << QSize(640, 480) << 300 << QRect(302, 22, 676, 676) << 1;
        QTest::newRow("small cut-out")
            << QSize(1280, 720) << QSize(320, 240) << 150 << QRect(302, 22, 676, 676) << 1;
        // A 4K camera: the cut-out spans 900 pixels, every other one is read.
        QTest::newRow("4K in a wide view")
            << QSize(3840, 2160) << QSize(1280, 560) << 300 << QRect(1245, 405, 1350, 1350) << 2;
        // A portrait frame in a landscape view: most of it is above and below the view.
        QTest::newRow("portrait frame")
            << QSize(720, 1280) << QSize(1280, 560) << 300 << QRect(233, 513, 254, 254) << 1;
        // A view taller than the frame's shape: its sides are cut off instead.
        QTest::newRow("tall view")
            << QSize(1280, 720) << QSize(400, 700) << 300 << QRect(408, 128, 464, 464) << 1;
    }
    void regionFollowsTheCutOut() {
        QFETCH(QSize, frame);
        QFETCH(QSize, view);
        QFETCH(int, side);
        QFETCH(QRect, region);
        QFETCH(int, step);
        const ScanArea area{QSizeF(view), ScannerOverlay::cutOutRect(QSizeF(view), side)};
        const DecodeRegion r = BarcodeDecoder::regionFor(frame, area);
        QCOMPARE(r.rect, region);
        QCOMPARE(r.step, step);
        // Without a view (a benchmark, a picture), the whole frame.
        QCOMPARE(BarcodeDecoder::regionFor(frame, {}).rect, QRect(QPoint(), frame));
    }

    // A code with its centre on the cut-out's edge or corner sticks half out of it and is
    // read all the same, on both cut-out sizes, square and linear codes alike.
    void readsACodeAtTheCutOutsEdgeAndCorner_data() {
        QTest::addColumn<QSize>("viewSize");
        QTest::addColumn<BarcodeFormat>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPointF>("where"); // in the cut-out: 0..1 across and down
        QTest::addColumn<int>("rotation");
        const QString card = QStringLiteral("4000123412341234");
        const QSize large(640, 480), small(320, 240);
        QTest::newRow("centre") << large << BarcodeFormat::QRCode << card << QPointF(0.5, 0.5) << 0;
        QTest::newRow("left edge")
            << large << BarcodeFormat::QRCode << card << QPointF(0, 0.5) << 0;
        QTest::newRow("top-left corner")
            << large << BarcodeFormat::QRCode << card << QPointF(0, 0) << 90;
        QTest::newRow("bottom-right corner")
            << large << BarcodeFormat::QRCode << card << QPointF(1, 1) << 0;
        QTest::newRow("bottom edge, EAN-13")
            << large << BarcodeFormat::EAN13 << QStringLiteral("4006381333931") << QPointF(0.5, 1)
            << 0;
        QTest::newRow("right edge, Code 128 turned")
            << large << BarcodeFormat::Code128 << card << QPointF(1, 0.5) << 90;
        QTest::newRow("small cut-out, top-right corner")
            << small << BarcodeFormat::QRCode << card << QPointF(1, 0) << 0;
        QTest::newRow("small cut-out, top edge, EAN-13")
            << small << BarcodeFormat::EAN13 << QStringLiteral("4006381333931") << QPointF(0.5, 0)
            << 0;
    }
    void readsACodeAtTheCutOutsEdgeAndCorner() {
        QFETCH(QSize, viewSize);
        QFETCH(BarcodeFormat, format);
        QFETCH(QString, text);
        QFETCH(QPointF, where);
        QFETCH(int, rotation);
        ScannerView view(nullptr, RepeatFilter{});
        view.resize(viewSize);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QRectF cut = view.cutOutRect();
        const QPointF inView(cut.left() + where.x() * cut.width(),
                             cut.top() + where.y() * cut.height());
        const QPointF centre = viewToFrame(inView, QSizeF(viewSize), QSizeF(1280, 720));
        QSignalSpy scanned(&view, &ScannerView::codeScanned);
        view.videoSink()->setVideoFrame(BarcodeFrames::toVideoFrame(
            BarcodeFrames::composeFrame(BarcodeFrames::renderCode(format, text.toStdString()),
                                        {centre, rotation, 20, 5}),
            PF::Format_NV12));
        QVERIFY(scanned.wait(10000));
        QCOMPARE(scanned.first().first().value<ScanResult>().text, text);
    }

    // Only the cut-out and its band are read: a code well away from them, where the person
    // at the counter does not aim, is not.
    void aCodeOutsideTheBandIsNotRead() {
        ScannerView view(nullptr, RepeatFilter{});
        view.resize(1280, 560);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy scanned(&view, &ScannerView::codeScanned);
        QSignalSpy decoded(&view, &ScannerView::frameDecoded);
        const QImage frame = BarcodeFrames::composeFrame(
            BarcodeFrames::renderCode(BarcodeFormat::QRCode, "4000123412341234"),
            {QPointF(150, 360), 0, 10, 5});
        view.videoSink()->setVideoFrame(BarcodeFrames::toVideoFrame(frame, PF::Format_NV12));
        QVERIFY(decoded.wait(10000));
        QCOMPARE(decoded.first().first().toBool(), false);
        QCOMPARE(scanned.size(), 0);
        // The same picture read whole has the code: it was left out, not unreadable.
        QVERIFY(BarcodeDecoder::decode(frame).has_value());
    }

    // A frame of the scene last read, with a camera's fresh noise on it, is not read
    // quickly again: its result is the last one's. A code coming into view, the same code
    // coming into focus, or another region is read anew; a still scene showing no code is
    // still read thoroughly every kThoroughEvery.
    void aFrameOfTheSceneLastReadIsNotReadAgain() {
        const QImage code = BarcodeFrames::renderCode(BarcodeFormat::QRCode, "4000123412341234");
        const QImage scene = BarcodeFrames::emptyFrame({1280, 720}, 0, 5);
        const QImage sharp = BarcodeFrames::composeFrame(code, {QPointF(640, 360), 0, 0, 5});
        // Out of focus: the same light and dark where they were, no edge left to read.
        const QImage blurred =
            sharp.scaled(320, 180, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .scaled(1280, 720, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage nextTicket = BarcodeFrames::composeFrame(
            BarcodeFrames::renderCode(BarcodeFormat::QRCode, "4000123412341235"),
            {QPointF(640, 360), 0, 0, 5});
        quint32 seed = 0;
        auto frame = [&](const QImage& picture) {
            return BarcodeFrames::withNoise(picture, 20, ++seed)
                .convertToFormat(QImage::Format_Grayscale8);
        };
        const DecodeRegion region{QRect(400, 120, 480, 480), 1};
        auto at = [&](const QImage& grey) {
            return greyView(grey).part(region.rect.x(), region.rect.y(), region.rect.width(),
                                       region.rect.height());
        };
        const auto t0 = FrameReader::Clock::now();
        FrameReader reader;
        const QImage f1 = frame(scene), f2 = frame(scene), f3 = frame(blurred), f4 = frame(blurred),
                     f5 = frame(sharp), f6 = frame(sharp), f7next = frame(nextTicket),
                     f7 = frame(scene), f8 = frame(scene), f9 = frame(scene);
        QVERIFY(!reader.read(at(f1), region, t0).reused);
        const auto noiseOnly = reader.read(at(f2), region, t0 + 33ms);
        QVERIFY(noiseOnly.reused && !noiseOnly.result && !noiseOnly.thorough);
        QVERIFY(!reader.read(at(f3), region, t0 + 66ms).reused); // something came into view
        const auto unreadable = reader.read(at(f4), region, t0 + 100ms);
        QVERIFY(unreadable.reused && !unreadable.result);
        const auto focused = reader.read(at(f5), region, t0 + 133ms);
        QVERIFY(!focused.reused);
        QVERIFY(focused.result);
        const auto held = reader.read(at(f6), region, t0 + 166ms);
        QVERIFY(held.reused);
        QCOMPARE(held.result->text, focused.result->text);
        // The next ticket swiped in on a phone held still: only some modules differ.
        const auto next = reader.read(at(f7next), region, t0 + 183ms);
        QVERIFY(!next.reused);
        QVERIFY(next.result);
        QCOMPARE(next.result->text, QStringLiteral("4000123412341235"));
        const auto gone = reader.read(at(f7), region, t0 + 200ms);
        QVERIFY(!gone.reused && !gone.result);
        const DecodeRegion other{QRect(392, 120, 480, 480), 1};
        const auto otherRegion = [&](const QImage& grey) {
            return greyView(grey).part(392, 120, 480, 480);
        };
        QVERIFY(!reader.read(otherRegion(f8), other, t0 + 233ms).reused);
        const auto stillLater =
            reader.read(otherRegion(f9), other, t0 + 233ms + FrameReader::kThoroughEvery);
        QVERIFY(stillLater.reused);
        QVERIFY(stillLater.thorough);
        QVERIFY(!stillLater.result);
    }

    // While no code is in view, every second frame may be let pass unread; from a frame that
    // shows a code on, every frame is read until one shows none.
    void everySecondFrameIsReadWhileNoneShowsACode_data() {
        QTest::addColumn<bool>("everySecond");
        QTest::addColumn<QString>("frames"); // '.': no code in view, 'c': a code
        QTest::addColumn<QString>("read");   // '1': the frame was read, '0': let pass
        QTest::newRow("all") << false << "....cccc.."
                             << "1111111111";
        QTest::newRow("every second") << true << "....cccc.."
                                      << "1010111110";
        // The cost: a code that comes into view on a frame let pass is read one frame later.
        QTest::newRow("a code on a frame let pass") << true << ".cc."
                                                    << "1011";
    }
    void everySecondFrameIsReadWhileNoneShowsACode() {
        QFETCH(bool, everySecond);
        QFETCH(QString, frames);
        QFETCH(QString, read);
        ScanPipeline pipeline(RepeatFilter{}, nullptr,
                              everySecond ? ScanPipeline::FrameStep::EverySecondWhileNone
                                          : ScanPipeline::FrameStep::All);
        QSignalSpy decoded(&pipeline, &ScanPipeline::frameDecoded);
        const QSize size(640, 360);
        const QVideoFrame blank = BarcodeFrames::toVideoFrame(BarcodeFrames::emptyFrame(size, 10));
        const QVideoFrame code = BarcodeFrames::toVideoFrame(BarcodeFrames::composeFrame(
            BarcodeFrames::renderCode(BarcodeFormat::QRCode, "4000123412341234"),
            {QPointF(320, 180), 0, 0, 5}, size));
        QString seen;
        for (const QChar shown : frames) {
            pipeline.offer(MediaFrame::wrap(shown == u'c' ? code : blank));
            if (!pipeline.isBusy()) {
                seen += u'0';
                continue;
            }
            QVERIFY(decoded.wait(10000));
            QCOMPARE(decoded.last().at(0).toBool(), shown == u'c');
            seen += u'1';
        }
        QCOMPARE(seen, read);
    }

    // A linear code away from the middle rows escapes the quick read; the thorough one,
    // made on the first frame and then at most every half second, finds it.
    void aCodeOnlyAThoroughReadFindsIsFoundWithinHalfASecond() {
        const QImage code = BarcodeFrames::renderCode(BarcodeFormat::EAN13, "4006381333931", 3, 40);
        auto frame = [&](quint32 seed) {
            return BarcodeFrames::composeFrame(code, {QPointF(640, 60), 0, 10, seed})
                .convertToFormat(QImage::Format_Grayscale8);
        };
        const DecodeRegion whole{QRect(0, 0, 1280, 720), 1};
        const QImage f1 = frame(1), f2 = frame(2), f3 = frame(3);
        QVERIFY(!BarcodeDecoder::read(greyView(f2), false)); // the fixture: quick misses it
        QVERIFY(BarcodeDecoder::read(greyView(f2), true));
        const auto t0 = FrameReader::Clock::now();
        FrameReader reader;
        const auto first = reader.read(greyView(f1), whole, t0);
        QVERIFY(first.thorough);
        QVERIFY(first.result);
        const auto soon = reader.read(greyView(f2), whole, t0 + FrameReader::kThoroughEvery / 2);
        QVERIFY(!soon.thorough);
        QVERIFY(!soon.result);
        const auto later = reader.read(greyView(f3), whole, t0 + FrameReader::kThoroughEvery);
        QVERIFY(later.thorough);
        QVERIFY(later.result);
    }

    // The preview's own conversion reads each 4:2:0 layout's planes as Qt's conversion does
    // (a frame that names no colour space: Qt's CPU conversion, the one this machine has).
    void previewReadsThePlanesAsQtDoes_data() {
        QTest::addColumn<PF>("pixelFormat");
        QTest::newRow("NV12") << PF::Format_NV12;
        QTest::newRow("NV21") << PF::Format_NV21;
        QTest::newRow("YUV420P") << PF::Format_YUV420P;
        QTest::newRow("YV12") << PF::Format_YV12;
        QTest::newRow("BGRX") << PF::Format_BGRX8888;
    }
    void previewReadsThePlanesAsQtDoes() {
        QFETCH(PF, pixelFormat);
        const QSize size(64, 48);
        QVideoFrame frame{QVideoFrameFormat(size, pixelFormat)};
        QVERIFY(frame.map(QVideoFrame::WriteOnly));
        // Gradients in every plane, so a swapped or misread plane shows.
        for (int p = 0; p < frame.planeCount(); ++p)
            for (int i = 0; i < frame.mappedBytes(p); ++i)
                frame.bits(p)[i] =
                    uchar((i * (p + 3) + (i / frame.bytesPerLine(p)) * 7 * (p + 1)) % 256);
        frame.unmap();
        const QImage expected = frame.toImage().convertToFormat(QImage::Format_RGB32);
        const QImage picture = previewOf(frame, size);
        QCOMPARE(picture.size(), size);
        int worst = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                worst = std::max(worst, colourDistance(picture.pixel(x, y), expected.pixel(x, y)));
        QVERIFY2(worst <= 3, qPrintable(QStringLiteral("off by %1").arg(worst)));
    }

    // Frames that name their colour space and range get its colours: textbook values.
    void previewFollowsTheFramesColourSpace_data() {
        QTest::addColumn<QVideoFrameFormat::ColorSpace>("space");
        QTest::addColumn<QVideoFrameFormat::ColorRange>("range");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("v");
        QTest::addColumn<QColor>("colour");
        using F = QVideoFrameFormat;
        QTest::newRow("BT.601 video, white") << F::ColorSpace_BT601 << F::ColorRange_Video << 235
                                             << 128 << 128 << QColor(255, 255, 255);
        QTest::newRow("BT.601 video, black")
            << F::ColorSpace_BT601 << F::ColorRange_Video << 16 << 128 << 128 << QColor(0, 0, 0);
        QTest::newRow("BT.601 video, below black")
            << F::ColorSpace_BT601 << F::ColorRange_Video << 5 << 128 << 128 << QColor(0, 0, 0);
        QTest::newRow("BT.601 video, red")
            << F::ColorSpace_BT601 << F::ColorRange_Video << 81 << 90 << 240 << QColor(255, 0, 0);
        QTest::newRow("BT.709 video, red")
            << F::ColorSpace_BT709 << F::ColorRange_Video << 63 << 102 << 240 << QColor(255, 0, 0);
        QTest::newRow("BT.709 video, blue")
            << F::ColorSpace_BT709 << F::ColorRange_Video << 32 << 240 << 118 << QColor(0, 0, 255);
        QTest::newRow("BT.709 full, grey") << F::ColorSpace_BT709 << F::ColorRange_Full << 200
                                           << 128 << 128 << QColor(200, 200, 200);
        QTest::newRow("BT.601 full, green")
            << F::ColorSpace_BT601 << F::ColorRange_Full << 150 << 44 << 21 << QColor(0, 255, 1);
        QTest::newRow("unnamed: as BT.601 video")
            << F::ColorSpace_Undefined << F::ColorRange_Unknown << 81 << 90 << 240
            << QColor(255, 0, 0);
    }
    void previewFollowsTheFramesColourSpace() {
        QFETCH(QVideoFrameFormat::ColorSpace, space);
        QFETCH(QVideoFrameFormat::ColorRange, range);
        QFETCH(int, y);
        QFETCH(int, u);
        QFETCH(int, v);
        QFETCH(QColor, colour);
        const QSize size(16, 16);
        QVideoFrameFormat format(size, PF::Format_NV12);
        format.setColorSpace(space);
        format.setColorRange(range);
        QVideoFrame frame(format);
        QVERIFY(frame.map(QVideoFrame::WriteOnly));
        std::memset(frame.bits(0), y, size_t(frame.mappedBytes(0)));
        for (int i = 0; i + 1 < frame.mappedBytes(1); i += 2) {
            frame.bits(1)[i] = uchar(u);
            frame.bits(1)[i + 1] = uchar(v);
        }
        frame.unmap();
        // Rows are converted eight pixels at a time and the rest one by one: a cut-out
        // from x = 3 to 8 gives every row a darkened and a clear run of single pixels and a
        // darkened run of eight, and both ways must give the same colours.
        const QImage picture = previewOf(frame, size, QRectF(3, 0, 5, 16));
        QCOMPARE(picture.size(), size);
        const int off = colourDistance(picture.pixel(5, 8), colour.rgb());
        QVERIFY2(off <= 3, qPrintable(QStringLiteral("%1 is off by %2")
                                          .arg(QColor(picture.pixel(5, 8)).name())
                                          .arg(off)));
        QCOMPARE(QColor(picture.pixel(12, 8)), QColor(picture.pixel(1, 8)));
        QVERIFY(qGray(picture.pixel(12, 8)) < qGray(picture.pixel(5, 8)) || colour == Qt::black);
    }

    // The preview with its mask looks as the picture with the mask painted over it does:
    // darkened outside the cut-out and in its corners outside the rounding, untouched inside.
    void previewMaskMatchesThePaintedMask_data() {
        QTest::addColumn<QPoint>("offset"); // from the cut-out's top-left corner
        QTest::newRow("inside") << QPoint(150, 150);
        QTest::newRow("outside, left") << QPoint(-40, 150);
        QTest::newRow("outside, above") << QPoint(150, -3);
        QTest::newRow("just inside the left edge") << QPoint(1, 150);
        QTest::newRow("corner, outside the rounding") << QPoint(0, 0);
        QTest::newRow("on a corner mark") << QPoint(1, 20);
        QTest::newRow("far corner of the view") << QPoint(-490, -130);
    }
    void previewMaskMatchesThePaintedMask() {
        QFETCH(QPoint, offset);
        const QSize size(1280, 560);
        const QRectF cut = ScannerOverlay::cutOutRect(QSizeF(size), ScannerOverlay::kLargeSide);
        const QImage still = BarcodeFrames::emptyFrame({1280, 720}, 0, 3);
        const QVideoFrame frame = BarcodeFrames::toVideoFrame(still, PF::Format_BGRX8888);
        ScannerOverlay::Style style;
        style.corners = QColor(0, 150, 136);
        QImage painted(size, QImage::Format_RGB32);
        {
            QPainter p(&painted);
            p.drawImage(ScannerOverlay::coverRect(QSizeF(still.size()), QSizeF(size)), still);
            ScannerOverlay::paint(p, QRectF(QPointF(), size), cut, style);
        }
        PreviewWorker worker;
        const QImage rendered = worker.render(MediaFrame::wrap(frame), size, cut, style.corners);
        QCOMPARE(rendered.size(), size);
        const QPoint at = cut.topLeft().toPoint() + offset;
        const QRgb a = rendered.pixel(at), b = painted.pixel(at);
        QVERIFY2(colourDistance(a, b) <= 3,
                 qPrintable(QStringLiteral("%1 vs %2").arg(a, 0, 16).arg(b, 0, 16)));
    }
};

QTEST_MAIN(ScanRegionTest)
#include "test_scan_region.moc"
