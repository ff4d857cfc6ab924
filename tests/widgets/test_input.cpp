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
        const QString out = qEnvironmentVariable("TAVRIN_SHOTS");
        if (!out.isEmpty()) window.grab().save(out + "/input.png");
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
};

QTEST_MAIN(InputTest)
#include "test_input.moc"
