// The cover decode against Qt's own JPEG reader: the same picture, framed to cover the asked
// size (cropped at most 1 % more on a side than exactly covering), for the bundled pictures;
// damaged or foreign data gives a null image and never a crash.
#include "platform/jpeg_cover_decode.h"
#include "platform/large_image.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtTest>

using tavrin::decodeJpegToCover;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Mean difference per channel (0-255) between two images of one size.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) +
                   std::abs(qGreen(p[col]) - qGreen(q[col])) +
                   std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    return sum / (3.0 * x.width() * x.height());
}

// Qt's reading of the picture scaled to exactly cover `pixels`, cut to `shown` around its
// centre.
QImage reference(const QByteArray& jpeg, QSize pixels, QSize shown) {
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer);
    reader.setScaledSize(reader.size().scaled(pixels, Qt::KeepAspectRatioByExpanding));
    const QImage whole = reader.read();
    return whole.copy((whole.width() - shown.width()) / 2, (whole.height() - shown.height()) / 2,
                      shown.width(), shown.height());
}

} // namespace

class TestJpegCoverDecode : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void coversLikeTheGeneralReader_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("pixels");
        const QString shop = QStringLiteral(":/assets/images/shop.jpg");
        const QString light = QStringLiteral(":/assets/images/shop-light.jpg");
        // 1920x1080 pictures: 6/8 is 1.3 % over covering 1280x800 (cropped), 2/8 and 7/8 are
        // 20 % and 5 % over covering 400x200 and 500x900 (scaled down), 8/8 is exact.
        QTest::newRow("window 1280x800") << shop << QSize(1280, 800);
        QTest::newRow("light 1280x800") << light << QSize(1280, 800);
        QTest::newRow("small 400x200") << shop << QSize(400, 200);
        QTest::newRow("tall 500x900") << shop << QSize(500, 900);
        QTest::newRow("full size") << shop << QSize(1920, 1080);
        QTest::newRow("larger than the picture") << light << QSize(2560, 1600);
    }
    void coversLikeTheGeneralReader() {
        QFETCH(QString, picture);
        QFETCH(QSize, pixels);
        const QByteArray jpeg = readAll(picture);
        QVERIFY(!jpeg.isEmpty());

        const QImage image = decodeJpegToCover(jpeg, pixels);
        QVERIFY(!image.isNull());
        QCOMPARE(image.format(), QImage::Format_RGB32);
        const QSize covering = QSize(1920, 1080).scaled(pixels, Qt::KeepAspectRatioByExpanding);
        // Either exactly the asked window or the whole picture just covering it.
        QVERIFY2(image.size() == pixels || image.size() == covering,
                 qPrintable(QStringLiteral("%1x%2").arg(image.width()).arg(image.height())));

        const double difference = meanDifference(image, reference(jpeg, pixels, image.size()));
        // Different scalers on a soft photograph; a shifted or mirrored frame, swapped colour
        // channels or a wrong zoom give tens.
        QVERIFY2(difference < 4, qPrintable(QString::number(difference)));
    }

    void greyPictureComesOutGrey() {
        QImage grey(320, 200, QImage::Format_Grayscale8);
        for (int y = 0; y < grey.height(); ++y)
            std::memset(grey.scanLine(y), y, size_t(grey.width()));
        QByteArray jpeg;
        QBuffer out(&jpeg);
        QVERIFY(grey.save(&out, "JPG", 95));

        const QImage image = decodeJpegToCover(jpeg, QSize(160, 100));
        QCOMPARE(image.size(), QSize(160, 100));
        const QRgb middle = image.pixel(80, 50);
        QCOMPARE(qRed(middle), qGreen(middle));
        QCOMPARE(qGreen(middle), qBlue(middle));
        QVERIFY(std::abs(qRed(middle) - 100) <= 3);
    }

    void damagedOrForeignDataGivesNull_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QSize>("pixels");
        const QByteArray jpeg = readAll(QStringLiteral(":/assets/images/shop.jpg"));
        QTest::newRow("empty") << QByteArray() << QSize(100, 100);
        QTest::newRow("no size asked") << jpeg << QSize();
        QTest::newRow("header cut short") << jpeg.left(40) << QSize(100, 100);
        QTest::newRow("not a JPEG")
            << readAll(QStringLiteral(":/assets/images/logo.png")) << QSize(100, 100);
        QTest::newRow("noise") << QByteArray(4096, '\x5a') << QSize(100, 100);
        QByteArray noHeight = jpeg;
        const qsizetype frame = noHeight.indexOf(QByteArray("\xff\xc0", 2));
        noHeight[frame + 5] = noHeight[frame + 6] = '\0'; // the frame's height
        QTest::newRow("frame of height 0") << noHeight << QSize(100, 100);
        QTest::newRow("more than 16/8 of the picture") << jpeg << QSize(4000, 100);
    }
    void damagedOrForeignDataGivesNull() {
        QFETCH(QByteArray, data);
        QFETCH(QSize, pixels);
        QVERIFY(decodeJpegToCover(data, pixels).isNull());
    }

    // A file cut in its picture data decodes as far as it goes, like Qt's reader does, and
    // the rest stays grey: never a crash or a read past the end.
    void pictureCutShortStillDecodes() {
        const QByteArray jpeg = readAll(QStringLiteral(":/assets/images/shop.jpg"));
        const QImage image = decodeJpegToCover(jpeg.left(jpeg.size() / 2), QSize(640, 400));
        QCOMPARE(image.size(), QSize(640, 400));
    }

    // The decode's buffer, in huge pages from 2 MiB on, is laid out as Qt's own and behaves as
    // an image of its own: painted into, copied (the copy detaches on write) and freed.
    void largeImageIsAnOrdinaryImage_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("small, below a huge page") << QSize(300, 200) << QImage::Format_RGB32;
        QTest::newRow("window size") << QSize(1280, 800) << QImage::Format_RGB32;
        QTest::newRow("odd width, 24-bit rows padded")
            << QSize(1001, 1001) << QImage::Format_RGB888;
        QTest::newRow("empty") << QSize(0, 10) << QImage::Format_RGB32;
    }
    void largeImageIsAnOrdinaryImage() {
        QFETCH(QSize, size);
        QFETCH(QImage::Format, format);
        QImage image = tavrin::newLargeImage(size, format);
        const QImage reference(size, format);
        QCOMPARE(image.isNull(), reference.isNull());
        if (image.isNull()) return;
        QCOMPARE(image.bytesPerLine(), reference.bytesPerLine());
        image.fill(Qt::red);
        QImage copy = image;
        copy.setPixelColor(0, 0, Qt::blue);
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(image.pixelColor(size.width() - 1, size.height() - 1), QColor(Qt::red));
        QCOMPARE(copy.pixelColor(0, 0), QColor(Qt::blue));
    }
};

QTEST_MAIN(TestJpegCoverDecode)
#include "test_jpeg_cover_decode.moc"
