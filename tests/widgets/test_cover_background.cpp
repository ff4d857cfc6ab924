// The cover background shows its picture covering the widget, centred and cropped, exactly
// as the cover decode at the widget's shown size gives it: also when it started decoding
// ahead for its window's size and the window was resized before showing, and when it joins a
// window already on screen.
#include "widgets/cover_background.h"

#include "platform/jpeg_cover_decode.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <future>

using namespace tavrin;

namespace {

const QString kPicture = QStringLiteral(":/assets/images/shop.jpg");

// What the widget must show at `size`: the picture decoded to cover that size, centred.
QImage expectedAt(QSize size) {
    QFile file(kPicture);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QImage picture = decodeJpegToCover(file.readAll(), size);
    QImage out(size, QImage::Format_RGB32);
    QPainter p(&out);
    p.drawImage(
        QPointF((size.width() - picture.width()) / 2.0, (size.height() - picture.height()) / 2.0),
        picture);
    return out;
}

} // namespace

class TestCoverBackground : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void showsThePictureAtItsShownSize_data() {
        QTest::addColumn<QSize>("sizeWhenJoined");
        QTest::addColumn<QSize>("shownSize");
        QTest::addColumn<bool>("windowAlreadyShown");
        // Before any widget exists (the application's first screen), or none.
        QTest::addColumn<QSize>("decodedEarlyFor");
        QTest::newRow("window keeps its size")
            << QSize(640, 400) << QSize(640, 400) << false << QSize();
        QTest::newRow("window resized before showing")
            << QSize(640, 400) << QSize(300, 500) << false << QSize();
        QTest::newRow("joins a shown window")
            << QSize(500, 300) << QSize(500, 300) << true << QSize();
        QTest::newRow("decoded early for its size")
            << QSize(640, 400) << QSize(640, 400) << false << QSize(640, 400);
        QTest::newRow("decoded early for another size")
            << QSize(640, 400) << QSize(640, 400) << false << QSize(1000, 300);
    }
    void showsThePictureAtItsShownSize() {
        QFETCH(QSize, sizeWhenJoined);
        QFETCH(QSize, shownSize);
        QFETCH(bool, windowAlreadyShown);
        QFETCH(QSize, decodedEarlyFor);

        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        window.resize(sizeWhenJoined);
        if (windowAlreadyShown) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        auto* cover = new CoverBackground({kPicture});
        if (!decodedEarlyFor.isEmpty())
            cover->takeDecode(decodedEarlyFor,
                              std::async(std::launch::async, CoverBackground::decode,
                                         QStringList{kPicture}, decodedEarlyFor));
        layout->addWidget(cover);
        window.resize(shownSize);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(cover->size(), shownSize);

        const QImage shown = cover->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, expectedAt(shownSize));
    }

    // Two renderings told apart by colour: the small one is used up to its own size (in
    // either direction of the window's shape), the large one beyond, and the large one when the
    // small one cannot be read.
    void decodesTheSmallestRenderingThatCovers_data() {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<bool>("smallReadable");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("well within") << QSize(200, 100) << true << QColor(Qt::red);
        QTest::newRow("its own size") << QSize(400, 300) << true << QColor(Qt::red);
        QTest::newRow("wider than it") << QSize(500, 300) << true << QColor(Qt::blue);
        QTest::newRow("taller than it") << QSize(300, 320) << true << QColor(Qt::blue);
        QTest::newRow("unreadable") << QSize(200, 100) << false << QColor(Qt::blue);
    }
    void decodesTheSmallestRenderingThatCovers() {
        QFETCH(QSize, pixels);
        QFETCH(bool, smallReadable);
        QFETCH(QColor, expected);
        QTemporaryDir dir;
        const QString small = dir.filePath(QStringLiteral("small.jpg"));
        const QString large = dir.filePath(QStringLiteral("large.jpg"));
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(smallReadable ? picture.save(small, "JPEG")
                              : QFile(small).open(QIODevice::WriteOnly));
        picture = QImage(800, 600, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(large, "JPEG"));

        const QImage decoded = CoverBackground::decode({small, large}, pixels);
        QVERIFY(!decoded.isNull());
        const QColor middle = decoded.pixelColor(decoded.width() / 2, decoded.height() / 2);
        QVERIFY2(qAbs(middle.red() - expected.red()) < 16 &&
                     qAbs(middle.blue() - expected.blue()) < 16,
                 qPrintable(middle.name()));
    }
};

QTEST_MAIN(TestCoverBackground)
#include "test_cover_background.moc"
