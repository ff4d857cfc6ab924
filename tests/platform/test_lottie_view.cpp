#include "platform/lottie_view.h"
#include "platform/overlay/overlay_host.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavrin;

namespace {

// 40x40, 10 frames at 10 fps: a red square over the whole canvas for the first half, then
// a blue one.
const char* kTinyLottie = R"({"v":"5.5.2","fr":10,"ip":0,"op":10,"w":40,"h":40,"nm":"tiny",
"ddd":0,"assets":[],"layers":[{"ddd":0,"ind":1,"ty":4,"nm":"box","sr":1,
"ks":{"o":{"a":0,"k":100},"r":{"a":0,"k":0},"p":{"a":0,"k":[20,20,0]},"a":{"a":0,"k":[0,0,0]},
"s":{"a":0,"k":[100,100,100]}},"ao":0,"shapes":[{"ty":"rc","d":1,"s":{"a":0,"k":[40,40]},
"p":{"a":0,"k":[0,0]},"r":{"a":0,"k":0},"nm":"r"},{"ty":"fl","nm":"f","o":{"a":0,"k":100},"r":1,
"c":{"a":1,"k":[{"t":0,"s":[1,0,0,1],"h":1},{"t":5,"s":[0,0,1,1],"h":1}]}}],
"ip":0,"op":10,"st":0,"bm":0}]})";

QString writeFile(QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(content);
    return f.fileName();
}

} // namespace

class LottieViewTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void unloadableFileShowsNothingQuietly_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::newRow("missing file") << QByteArray() << false;
        QTest::newRow("not JSON") << QByteArray("this is not an animation") << true;
        QTest::newRow("empty object") << QByteArray("{}") << true;
        QTest::newRow("no frames")
            << QByteArray(R"({"v":"5.5.2","fr":30,"ip":0,"op":0,"w":10,"h":10,"layers":[]})")
            << true;
        QTest::newRow("zero frame rate")
            << QByteArray(kTinyLottie).replace(R"("fr":10)", R"("fr":0)") << true;
        QTest::newRow("larger than the limit")
            << QByteArray(kTinyLottie) + QByteArray(LottieView::kMaxFileBytes, ' ') << true;
    }
    void unloadableFileShowsNothingQuietly() {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        QTemporaryDir dir;
        const QString path = create ? writeFile(dir, QStringLiteral("a.json"), content)
                                    : dir.filePath(QStringLiteral("missing.json"));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        LottieView view(path);
        view.resize(40, 40);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(!view.isLoaded());
        QVERIFY(!view.isPlaying());
        QCOMPARE(view.sizeHint(), QSize(0, 0));
        QCOMPARE(view.currentFrame(), size_t(0));
        // No timer runs to ask for a frame (above); a paint, made here and now, renders none.
        view.grab();
        QCOMPARE(view.framesRendered(), quint64(0));
    }

    void playsAtTheFileFrameRateAndLoops() {
        QTemporaryDir dir;
        LottieView view(writeFile(dir, QStringLiteral("tiny.json"), kTinyLottie));
        QVERIFY(view.isLoaded());
        QCOMPARE(view.frameRate(), 10.0);
        QCOMPARE(view.totalFrames(), size_t(10));
        QCOMPARE(view.sizeHint(), QSize(40, 40));
        QVERIFY(!view.isPlaying()); // not before it is shown

        view.resize(40, 40);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.isPlaying());
        QElapsedTimer clock;
        clock.start();
        // The frame follows the clock at 10 frames a second...
        QTRY_VERIFY(view.currentFrame() >= 3);
        QVERIFY2(clock.elapsed() >= 250, qPrintable(QString::number(clock.elapsed())));
        // ...and starts again after the last one.
        size_t highest = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const size_t f = view.currentFrame();
                const bool wrapped = f < highest;
                highest = std::max(highest, f);
                return wrapped;
            }(),
            5000);
        QCOMPARE(highest, size_t(9));
        QTRY_VERIFY(view.framesRendered() >= 3);
    }

    void rendersTheFrameScaledToTheWidget() {
        QTemporaryDir dir;
        LottieView view(writeFile(dir, QStringLiteral("tiny.json"), kTinyLottie));
        view.resize(80, 80);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Frames 0..4 are red, 5..9 blue: wait for each and look at the middle and a corner.
        QTRY_VERIFY(view.currentFrame() < 4);
        QImage red = view.grab().toImage();
        QTRY_VERIFY(view.currentFrame() >= 5 && view.currentFrame() < 9);
        QImage blue = view.grab().toImage();
        for (const QPoint p : {QPoint(40, 40), QPoint(2, 2), QPoint(77, 77)}) {
            const QColor r = red.pixelColor(p * red.devicePixelRatio());
            const QColor b = blue.pixelColor(p * blue.devicePixelRatio());
            QVERIFY2(r.red() > 200 && r.blue() < 50, qPrintable(r.name()));
            QVERIFY2(b.blue() > 200 && b.red() < 50, qPrintable(b.name()));
        }
    }

    // An opaque view on a card: its own backdrop, not what lies beneath, fills the space the
    // animation (kept square) leaves free.
    void aBackdropFillsWhatTheAnimationLeavesFree() {
        QTemporaryDir dir;
        QWidget parent;
        parent.setAutoFillBackground(true);
        QPalette pal = parent.palette();
        pal.setColor(QPalette::Window, Qt::black);
        parent.setPalette(pal);
        parent.resize(120, 40);
        auto* view =
            new LottieView(writeFile(dir, QStringLiteral("tiny.json"), kTinyLottie), &parent);
        view->setBackdrop(QColor(0, 255, 0));
        view->setGeometry(0, 0, 120, 40);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QTRY_VERIFY(view->framesRendered() >= 1);
        const QImage shot = parent.grab().toImage();
        const auto at = [&](QPoint p) { return shot.pixelColor(p * shot.devicePixelRatio()); };
        QCOMPARE(at(QPoint(3, 20)), QColor(0, 255, 0));
        QCOMPARE(at(QPoint(116, 20)), QColor(0, 255, 0));
        QVERIFY(at(QPoint(60, 20)) != QColor(0, 255, 0));
        QVERIFY(view->testAttribute(Qt::WA_OpaquePaintEvent));
    }

    void stopsRenderingWhileHiddenAndResumes() {
        QTemporaryDir dir;
        LottieView view(writeFile(dir, QStringLiteral("tiny.json"), kTinyLottie));
        view.resize(40, 40);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(view.framesRendered() >= 2);
        view.hide();
        QVERIFY(!view.isPlaying());
        const quint64 rendered = view.framesRendered();
        const size_t frame = view.currentFrame();
        QTest::qWait(400); // fixed: four frames' time passing without one is what this checks
        QCOMPARE(view.framesRendered(), rendered);
        QCOMPARE(view.currentFrame(), frame); // the clock is paused too
        view.show();
        QVERIFY(view.isPlaying());
        QTRY_VERIFY(view.framesRendered() > rendered);
        view.close();
        QVERIFY(!view.isPlaying());
    }

    // Two verdict dialogs stacked: only the top one's animation runs; the one beneath rests
    // until the top one closes.
    void restsWhileAnotherLayerCoversIt() {
        QTemporaryDir dir;
        QWidget window;
        window.resize(400, 300);
        OverlayHost host(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* view = new LottieView(writeFile(dir, QStringLiteral("tiny.json"), kTinyLottie));
        view->setFixedSize(40, 40);
        Overlay* first = host.showDialog(view);
        QTRY_VERIFY(view->framesRendered() >= 2);
        QVERIFY(!first->isCovered());

        Overlay* second = host.showDialog(new QLabel(QStringLiteral("second")));
        QVERIFY(first->isCovered());
        QVERIFY(!second->isCovered());
        QVERIFY(!view->isPlaying());
        // A paint asked for before the cover may still be due: made here and now, it renders
        // the frame the paused clock stands on, and no later paint has another to render.
        view->grab();
        const quint64 rendered = view->framesRendered();
        QTest::qWait(400); // fixed: four frames' time passing without one is what this checks
        QCOMPARE(view->framesRendered(), rendered);

        host.dismissTop();
        QVERIFY(!first->isCovered());
        QVERIFY(view->isPlaying());
        QTRY_VERIFY(view->framesRendered() > rendered);
    }
};

QTEST_MAIN(LottieViewTest)
#include "test_lottie_view.moc"
