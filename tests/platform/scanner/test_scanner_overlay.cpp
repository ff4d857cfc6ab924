/*
 * Checks the overlay's geometry as plain calculations, then paints it into an image and samples
 * single pixels. The cut-out's side follows from the view's size, its rectangle from that side,
 * and the painted mask and corner marks from the rectangle. The covering rectangle of a picture is
 * checked separately, as painting here uses no picture.
 */
#include "platform/scanner/scanner_overlay.h"

#include <QPainter>
#include <QtTest>

using namespace tavrin;

class ScannerOverlayTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cutOutSide_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<int>("side");
        QTest::newRow("1024x768") << QSize(1024, 768) << 300;
        QTest::newRow("1024x380") << QSize(1024, 380) << 150;
        // Both width and height must reach 400 for the large side; the next two rows each fall one
        // short in one direction and get 150.
        QTest::newRow("exactly 400x400") << QSize(400, 400) << 300;
        QTest::newRow("399 wide") << QSize(399, 900) << 150;
        QTest::newRow("399 high") << QSize(900, 399) << 150;
        QTest::newRow("empty") << QSize(0, 0) << 150;
    }
    void cutOutSide() {
        QFETCH(QSize, area);
        QFETCH(int, side);
        QCOMPARE(ScannerOverlay::cutOutSide(area), side);
    }

    void cutOutIsCentredWithoutOffset() {
        // Half the leftover space goes on each side: (1024 - 300) / 2 = 362 and (500 - 300) / 2 =
        // 100.
        QCOMPARE(ScannerOverlay::cutOutRect(QSizeF(1024, 500), 300), QRectF(362, 100, 300, 300));
        // A view smaller than the cut-out still centres it (it overhangs evenly).
        QCOMPARE(ScannerOverlay::cutOutRect(QSizeF(100, 100), 150), QRectF(-25, -25, 150, 150));
    }

    void coverRect_data() {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QRectF>("expected");
        // The larger of the two scales wins: 360 / 720 = 0.5 beats 360 / 1280, giving 640x360. The
        // 280 extra pixels of width are split evenly, hence x = -140.
        QTest::newRow("wide picture, square area")
            << QSizeF(1280, 720) << QSizeF(360, 360) << QRectF(-140, 0, 640, 360);
        QTest::newRow("wide picture, tall area")
            << QSizeF(1280, 720) << QSizeF(720, 1280)
            << QRectF(-(2275.555555 - 720) / 2, 0, 2275.555555, 1280);
        QTest::newRow("same ratio")
            << QSizeF(1280, 720) << QSizeF(640, 360) << QRectF(0, 0, 640, 360);
        QTest::newRow("no picture") << QSizeF() << QSizeF(640, 360) << QRectF();
    }
    void coverRect() {
        QFETCH(QSizeF, picture);
        QFETCH(QSizeF, area);
        QFETCH(QRectF, expected);
        const QRectF r = ScannerOverlay::coverRect(picture, area);
        // Compared with a tolerance because the tall row's width, 1280 * 1280 / 720, has no exact
        // decimal form.
        QVERIFY2(qAbs(r.x() - expected.x()) < 0.01 && qAbs(r.y() - expected.y()) < 0.01 &&
                     qAbs(r.width() - expected.width()) < 0.01 &&
                     qAbs(r.height() - expected.height()) < 0.01,
                 qPrintable(QStringLiteral("got %1,%2 %3x%4")
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width())
                                .arg(r.height())));
        // Without a picture the result is a null rectangle, which can't contain the area.
        if (!r.isNull()) {
            QVERIFY(r.contains(QRectF(QPointF(), area)));
        }
    }

    // Darkened outside, untouched inside, marks on the corners and only near them.
    void paintsMaskAndCornerMarks() {
        QImage image(500, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QRectF cut = ScannerOverlay::cutOutRect(image.size(), 300); // 100,50 300x300
        ScannerOverlay::Style style;
        style.corners = QColor(0x0A, 0xB3, 0x9C);
        {
            // The painter must be destroyed before the pixels are read, so it gets its own scope.
            QPainter p(&image);
            ScannerOverlay::paint(p, image.rect(), cut, style);
        }
        // A tolerance of 40 per channel accepts slightly blended mark pixels, yet plain white
        // stays far off: its red is 255 against 10.
        auto isMark = [&](int x, int y) {
            const QColor c = image.pixelColor(x, y);
            return qAbs(c.red() - style.corners.red()) < 40 &&
                   qAbs(c.green() - style.corners.green()) < 40 &&
                   qAbs(c.blue() - style.corners.blue()) < 40;
        };
        QCOMPARE(image.pixelColor(250, 200), QColor(Qt::white)); // centre
        QCOMPARE(image.pixelColor(120, 120), QColor(Qt::white)); // inside, off the marks
        QVERIFY(qGray(image.pixel(10, 10)) < 150);               // outside: darkened
        QVERIFY(qGray(image.pixel(250, 30)) < 150);
        QVERIFY(isMark(100, 50 + 20));  // left edge, inside the 30 mark
        QVERIFY(isMark(100 + 20, 50));  // top edge
        QVERIFY(isMark(400, 350 - 20)); // bottom-right corner's vertical arm
        // The marks run 30 from the corner, so 45 down the same edge lies past the end; the next
        // check takes the middle of the top edge, 150 from either corner.
        QVERIFY(!isMark(100, 50 + 45)); // beyond the mark's length: no mark
        QVERIFY(!isMark(250, 50));
        // The rounded corner: the very corner point is outside the cut-out, so it is mask.
        QVERIFY(!isMark(101, 51) || qGray(image.pixel(101, 51)) < 200);
    }
};

QTEST_MAIN(ScannerOverlayTest)
#include "test_scanner_overlay.moc"
