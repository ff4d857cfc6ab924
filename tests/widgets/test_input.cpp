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
