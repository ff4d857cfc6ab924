#include "app/tavrin_app.h"
#include "widgets/button.h"
#include "widgets/input.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace tavrin;

class InputTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { TavrinApp::applyTheme(); }

    void obscuredTextShowsBulletsAndKeepsTheText() {
        Input input(QStringLiteral("Password"), MaterialIcon::Password, {}, {},
                    Input::kDefaultBorderColor, true);
        QTest::keyClicks(input.lineEdit(), QStringLiteral("s3 cr-t"));
        QCOMPARE(input.text(), QStringLiteral("s3 cr-t"));
        QCOMPARE(input.lineEdit()->displayText(), QString(7, QChar(0x2022)));
        Input plain(QStringLiteral("Your Email..."), MaterialIcon::MailOutline);
        QTest::keyClicks(plain.lineEdit(), QStringLiteral("a@b.c"));
        QCOMPARE(plain.lineEdit()->displayText(), QStringLiteral("a@b.c"));
    }

    void callbacksAndLabel() {
        int taps = 0;
        QStringList changes;
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* input = new Input(
            QStringLiteral("Your Email..."), MaterialIcon::MailOutline, [&] { ++taps; },
            [&](const QString& t) { changes << t; });
        auto* other = new QLineEdit;
        column->addWidget(input);
        column->addWidget(other);
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        other->setFocus();
        QVERIFY(!input->labelFloats());
        QTest::mouseClick(input->lineEdit(), Qt::LeftButton);
        QCOMPARE(taps, 1);
        QVERIFY(input->lineEdit()->hasFocus());
        QVERIFY(input->labelFloats()); // focus floats the label
        QTest::keyClicks(input->lineEdit(), QStringLiteral("ab"));
        QCOMPARE(changes, (QStringList{"a", "ab"}));
        other->setFocus();
        QVERIFY(input->labelFloats()); // so does text
        QSignalSpy submitted(input, &Input::submitted);
        QTest::keyClick(input->lineEdit(), Qt::Key_Return);
        QCOMPARE(submitted.count(), 1);
        QCOMPARE(input->accessibleName(), QStringLiteral("Your Email..."));
        QCOMPARE(input->lineEdit()->accessibleName(), QStringLiteral("Your Email..."));

        // The border: grey without focus, teal with it (sampled on the left edge, mid-height).
        const auto edge = [&] {
            const QImage img = input->grab().toImage();
            return img.pixelColor(1, img.height() / 2 + 4);
        };
        const QColor unfocused = edge();
        input->lineEdit()->setFocus();
        QTRY_VERIFY(input->lineEdit()->hasFocus());
        const QColor focused = edge();
        QVERIFY2(qAbs(focused.green() - 0xB3) < 40 && focused.red() < 80,
                 qPrintable(focused.name()));
        QVERIFY2(unfocused.red() > 180 && unfocused.green() > 180, qPrintable(unfocused.name()));
    }

    // Black text, grey-blue cursor: the cursor column is grey-blue and nothing in the empty
    // focused field is drawn in the text colour.
    void cursorIsGreyBlueWhileTextStaysBlack() {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* input = new Input(QStringLiteral("Your Email..."), MaterialIcon::MailOutline);
        column->addWidget(input);
        window.resize(400, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        input->lineEdit()->setFocus();
        QTRY_VERIFY(input->lineEdit()->hasFocus());
        const auto count = [](const QImage& img, const QColor& colour) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += img.pixelColor(x, y) == colour;
            return n;
        };
        // Glyphs are antialiased: "dark" stands for the black text.
        const auto dark = [](const QImage& img) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += img.pixelColor(x, y).value() < 60;
            return n;
        };
        // The leading icon shows, in the accent while focused (the outline must not paint
        // over what the field drew inside it).
        const QImage whole = input->grab().toImage();
        int iconPixels = 0;
        for (int y = 12; y < whole.height() - 4; ++y)
            for (int x = 8; x < 44; ++x) {
                const QColor c = whole.pixelColor(x, y);
                iconPixels += qAbs(c.green() - 0xB3) < 40 && c.red() < 120 && c.blue() > 100;
            }
        QVERIFY2(iconPixels > 10, qPrintable(QString::number(iconPixels)));
        const QImage empty = input->lineEdit()->grab().toImage();
        QVERIFY(count(empty, Input::kCursorColor) >= 8); // a vertical line
        QCOMPARE(dark(empty), 0);
        QTest::keyClicks(input->lineEdit(), QStringLiteral("W"));
        const QImage typed = input->lineEdit()->grab().toImage();
        QVERIFY(dark(typed) > 0);
        QVERIFY(count(typed, Input::kCursorColor) >= 8);
    }

    // A button with an unbounded width fills its container; one of 80 grows with its label.
    void buttonWidths() {
        QWidget box;
        auto* column = new QVBoxLayout(&box);
        auto* wide = new Button({}, QStringLiteral("Login"));
        ButtonStyle narrowStyle;
        narrowStyle.width = 80;
        narrowStyle.color = Qt::black;
        auto* home = new Button({}, QStringLiteral("Home"), narrowStyle);
        column->addWidget(wide);
        column->addWidget(home, 0, Qt::AlignLeft);
        box.resize(500, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(wide->width(),
                 500 - column->contentsMargins().left() - column->contentsMargins().right());
        QVERIFY(home->width() >= 80);
        QVERIFY(home->height() >= 50);
    }

    // The painted surface keeps the style's minimum (50 high; 80 wide for the narrow "Home"):
    // the shadow of elevation 5, black at 20 %, takes room of its own around it. Measured on
    // the picture, where a person sees it.
    void buttonSurfaceKeepsItsMinimumBesideItsShadow_data() {
        QTest::addColumn<qreal>("elevation");
        QTest::addColumn<QColor>("shadowColor"); // invalid: the style's own
        QTest::addColumn<bool>("shadowSeen");
        QTest::newRow("as given") << qreal(5) << QColor() << true;
        QTest::newRow("no elevation") << qreal(0) << QColor() << false;
        QTest::newRow("a clear shadow colour") << qreal(5) << QColor(Qt::transparent) << false;
    }
    void buttonSurfaceKeepsItsMinimumBesideItsShadow() {
        QFETCH(qreal, elevation);
        QFETCH(QColor, shadowColor);
        QFETCH(bool, shadowSeen);
        const ButtonStyle given;
        QCOMPARE(given.elevation, qreal(5));
        QCOMPARE(given.shadowColor.rgba(), qRgba(0, 0, 0, 0x33));

        ButtonStyle style = ButtonStyle::home(80);
        style.elevation = elevation;
        if (shadowColor.isValid()) style.shadowColor = shadowColor;
        QWidget box;
        box.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&box);
        auto* home = new Button({}, QStringLiteral("Home"), style);
        home->setFocusPolicy(Qt::NoFocus); // no focus ring across the surface
        column->addWidget(home, 0, Qt::AlignLeft);
        column->addStretch();
        box.resize(300, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QImage picture = box.grab().toImage();
        const QRect surface(home->mapTo(&box, home->surface().topLeft()), home->surface().size());
        const QColor face = style.color;
        // Down a column clear of the rounded corners and the label, and across a row above
        // the label.
        const int x = surface.left() + int(style.borderRadius) + 2;
        const int y = surface.top() + int(style.borderRadius) + 1;
        int rows = 0, columns = 0;
        for (int row = 0; row < picture.height(); ++row)
            rows += picture.pixelColor(x, row) == face;
        for (int col = 0; col < picture.width(); ++col)
            columns += picture.pixelColor(col, y) == face;
        QVERIFY2(rows >= 50, qPrintable(QString::number(rows)));
        QVERIFY2(columns >= 80, qPrintable(QString::number(columns)));
        // Just below the surface: the shadow, darker than the ground it falls on, or nothing.
        const QColor below = picture.pixelColor(x, surface.bottom() + 1);
        const QColor ground = box.palette().color(QPalette::Window);
        QCOMPARE(below.value() < ground.value(), shadowSeen);
    }
};

QTEST_MAIN(InputTest)
#include "test_input.moc"
