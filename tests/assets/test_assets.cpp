// The bundled assets, read back from the resources exactly as the screens read them.

#include <QtTest>

#include <QFontDatabase>
#include <QImage>

#include <rlottie.h>

#include <cstring>

namespace {

// Returns an empty array when the resource can't be opened, so a missing file and an empty one
// look the same. animationRenders() checks for that itself; bellDecodes() relies on parseWav()
// turning it into a zeroed Pcm.
QByteArray resource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Fields stay zero, and data empty, when their chunk is not found, so a failed parse shows up as
// format 0.
struct Pcm {
    int format = 0, channels = 0, rate = 0, bits = 0;
    QByteArray data;
};

// Walks the RIFF chunks rather than assuming the 44-byte header, so an extra chunk
// (LIST, fact) does not break the read.
Pcm parseWav(const QByteArray& bytes) {
    Pcm pcm;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return pcm;
    // Neither reader checks bounds; callers must first make sure that the bytes at the offset
    // exist.
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(at + 4), body = at + 8;
        // A chunk that claims more bytes than remain ends the walk, keeping whatever earlier
        // chunks supplied.
        if (body + size > bytes.size()) break;
        // The 16 bytes cover every field read here, the last being the two bytes at offset 14.
        if (id == "fmt " && size >= 16) {
            pcm.format = u16(body);
            pcm.channels = u16(body + 2);
            pcm.rate = int(u32(body + 4));
            pcm.bits = u16(body + 14);
        } else if (id == "data") {
            pcm.data = bytes.mid(body, size);
        }
        // RIFF pads odd-sized chunks to an even length without counting the pad byte: a size of 5
        // moves on by 8 + 5 + 1 = 14 bytes. Without the pad, the next id would be read one byte
        // early.
        at = body + size + (size & 1);
    }
    return pcm;
}

} // namespace

// Qt Test runs a slot once for each row that its _data partner adds, and a failed check leaves
// only the current row.
class AssetsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void imageDecodes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<bool>("transparentCorners");
        QTest::newRow("shop") << ":/assets/images/shop.jpg" << QSize(1280, 720) << false;
        QTest::newRow("shop-1440") << ":/assets/images/shop-1440.jpg" << QSize(1440, 810) << false;
        QTest::newRow("shop-light")
            << ":/assets/images/shop-light.jpg" << QSize(1280, 720) << false;
        QTest::newRow("logo") << ":/assets/images/logo.png" << QSize(300, 100) << true;
        QTest::newRow("light_logo") << ":/assets/images/light_logo.png" << QSize(300, 100) << true;
        QTest::newRow("icon") << ":/assets/images/icon.png" << QSize(256, 256) << true;
        QTest::newRow("icon_white") << ":/assets/images/icon_white.png" << QSize(256, 256) << true;
    }
    void imageDecodes() {
        QFETCH(QString, path);
        QFETCH(QSize, minimum);
        QFETCH(bool, transparentCorners);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QVERIFY(image.width() >= minimum.width() && image.height() >= minimum.height());
        QVERIFY(image.width() <= 4096 && image.height() <= 4096);
        if (transparentCorners) {
            // Drawn over backgrounds and the teal drawer: no box may show around them.
            QVERIFY(image.hasAlphaChannel());
            const QRect r = image.rect();
            // QRect's right and bottom edges are inclusive, so these corners are real pixels, the
            // last at (width - 1, height - 1).
            for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
                QCOMPARE(qAlpha(image.pixel(corner)), 0);
        }
        // Only the "icon" row matches, since icon_white.png does not end in "icon.png".
        if (path.endsWith("icon.png")) QCOMPARE(image.width(), image.height());
    }

    void animationRenders_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("greenish"); // success is teal, error is red
        QTest::newRow("success") << ":/assets/animations/success.json" << true;
        QTest::newRow("error") << ":/assets/animations/error.json" << false;
    }
    void animationRenders() {
        QFETCH(QString, path);
        QFETCH(bool, greenish);
        const QByteArray json = resource(path);
        QVERIFY2(!json.isEmpty(), qPrintable(path));
        // The key names the cache entry; rlottie keeps parsed animations by key.
        auto animation = rlottie::Animation::loadFromData(json.toStdString(), path.toStdString());
        QVERIFY2(animation, "rlottie could not parse the animation");
        QVERIFY(animation->totalFrame() > 1);
        QVERIFY(animation->frameRate() > 0);
        QVERIFY(animation->duration() > 0.5 && animation->duration() < 5);
        size_t width = 0, height = 0;
        animation->size(width, height);
        QVERIFY(width > 0 && height > 0);

        QImage frame(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        // The surface draws straight into the frame's own buffer, so the frame must outlive the
        // render and keep its size. The stride is in bytes, not pixels.
        rlottie::Surface surface(reinterpret_cast<uint32_t*>(frame.bits()), width, height,
                                 size_t(frame.bytesPerLine()));
        // renderSync() returns once the frame is drawn, so the pixels can be read straight away.
        animation->renderSync(animation->totalFrame() / 2, surface);
        qint64 painted = 0, red = 0, green = 0;
        for (int y = 0; y < frame.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x) {
                // Mostly transparent pixels are left out of both the coverage count and the colour
                // sums.
                if (qAlpha(line[x]) < 128) continue;
                ++painted;
                red += qRed(line[x]);
                green += qGreen(line[x]);
            }
        }
        // More than a fiftieth of the area must be painted: for 200 x 200 that is over 800 pixels.
        QVERIFY2(painted > qint64(width * height / 50), "the middle frame is (nearly) empty");
        // Compares totals over the whole frame, so single pixels may differ; equal totals count as
        // not greenish.
        QCOMPARE(green > red, greenish);
    }

    void bellDecodes() {
        const Pcm pcm = parseWav(resource(":/assets/sounds/bicycle-bell_08.wav"));
        QCOMPARE(pcm.format, 1); // plain PCM, which every audio back end plays
        QCOMPARE(pcm.bits, 16);
        QVERIFY(pcm.channels == 1 || pcm.channels == 2);
        QVERIFY(pcm.rate >= 22050);
        // Counts samples across all channels, hence the division by channels below: 176400 bytes
        // of stereo at 44100 Hz are 88200 samples, or 1 second. The channel and rate checks above
        // must come first, as they rule out dividing by zero.
        const qsizetype samples = pcm.data.size() / 2;
        const double seconds = double(samples) / pcm.channels / pcm.rate;
        QVERIFY2(seconds > 0.8 && seconds < 2.0, qPrintable(QString::number(seconds)));
        int peak = 0;
        for (qsizetype i = 0; i < samples; ++i)
            peak = std::max(peak,
                            std::abs(int(qFromLittleEndian<qint16>(pcm.data.constData() + 2 * i))));
        QVERIFY2(peak > 32767 / 4, "the sound is (nearly) silent");
        // Full scale in either direction fails: -32768 becomes 32768, because the sample is
        // widened to int before abs().
        QVERIFY2(peak < 32767, "the sound clips");
    }

    void fontLoads_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("family");
        for (const char* weight : {"400Regular", "500Medium", "600SemiBold", "700Bold"})
            QTest::newRow(weight) << QStringLiteral(":/assets/fonts/Montserrat_%1.ttf").arg(weight)
                                  << "Montserrat";
        QTest::newRow("material icons") << ":/assets/fonts/MaterialIcons-Regular.ttf"
                                        << "Material Icons";
    }
    void fontLoads() {
        QFETCH(QString, path);
        QFETCH(QString, family);
        // Returns -1 when the font can't be loaded. Loaded fonts stay registered for later rows,
        // so the family is looked up by this id, not among all fonts.
        const int id = QFontDatabase::addApplicationFont(path);
        QVERIFY2(id >= 0, qPrintable(path));
        QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(family));
    }
};

// Creates the GUI application object before the tests run, which QFontDatabase needs.
QTEST_MAIN(AssetsTest)
#include "test_assets.moc"
