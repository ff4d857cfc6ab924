// The application pins its own style and light palette: a desktop that hands it a dark
// palette and a dark style before start-up must not leave any screen's text unreadable.

#include "support/app_harness.h"
#include "support/settle.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProxyStyle>
#include <QtTest>

#include <map>

using namespace tavrin;

namespace {

// Puts a dark style and palette on the application, applies the theme over them, and measures the
// contrast of what results. One test compares colour pairs of the application palette; the other
// opens a screen for each data row, grabs its window and works out a label's text and ground
// colours from the pixels. Style and palette belong to the whole application, so initTestCase sets
// them once, the dark ones first, and both tests depend on that order.
QPalette darkPalette() {
    const QColor ground(0x20, 0x20, 0x20);
    const QColor light(0xF0, 0xF0, 0xF0);
    // The two-colour constructor derives the roles not named here from a button and a window
    // colour. The setColor calls below then replace the named roles in the active, inactive and
    // disabled groups alike.
    QPalette pal(light, ground);
    pal.setColor(QPalette::Window, ground);
    pal.setColor(QPalette::WindowText, light);
    pal.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    pal.setColor(QPalette::Text, light);
    pal.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    pal.setColor(QPalette::ButtonText, light);
    pal.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    return pal;
}

// A desktop style that insists on dark: it hands out the dark palette as its own.
class DarkDesktopStyle : public QProxyStyle {
  public:
    DarkDesktopStyle() : QProxyStyle(QStringLiteral("Windows")) {}
    QPalette standardPalette() const override { return darkPalette(); }
    // Overwrites whatever palette it is handed, so a light palette cannot get past this style
    // while it is in place.
    void polish(QPalette& pal) override { pal = darkPalette(); }
    using QProxyStyle::polish;
};

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. The
// weights add up to 1, so black gives 0 and white 1.
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Rendered {
    QColor background;
    QColor text;
};

// What the user sees of `label`: the colour that fills most of its box is the ground, the
// pixel that stands out most against it is the text.
Rendered rendered(QMainWindow& window, QLabel* label) {
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = shot.devicePixelRatio();
    // The grab is in device pixels while the label's geometry is in logical ones, hence the
    // factor. The box must hold at least one pixel, because the most frequent colour is read
    // without a check for an empty map.
    const QRect box(label->mapTo(&window, QPoint(0, 0)) * dpr, label->size() * dpr);
    std::map<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[shot.pixel(x, y)];
    const auto mode = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    // Text starts out equal to the ground, so a label that paints nothing visible ends with a
    // ratio of 1 and fails the test.
    Rendered r{QColor(mode->first), QColor(mode->first)};
    for (const auto& [rgb, count] : counts)
        if (contrast(QColor(rgb), r.background) > contrast(r.text, r.background))
            r.text = QColor(rgb);
    return r;
}

} // namespace

class LightPaletteTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        QApplication::setStyle(new DarkDesktopStyle);
        QApplication::setPalette(darkPalette());
        // Has to come last: the theme is tested on whether it replaces the dark style and palette
        // already set.
        TavrinApp::applyTheme();
    }

    void pinsStyleAndPalette() {
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
        const QPalette pal = QApplication::palette();
        QVERIFY(contrast(pal.color(QPalette::WindowText), pal.color(QPalette::Window)) >= 7);
        QVERIFY(contrast(pal.color(QPalette::Text), pal.color(QPalette::Base)) >= 7);
        QVERIFY(contrast(pal.color(QPalette::ButtonText), pal.color(QPalette::Button)) >= 4.5);
        QVERIFY(contrast(pal.color(QPalette::PlaceholderText), pal.color(QPalette::Base)) >= 4.5);
        QCOMPARE(pal.color(QPalette::Highlight), QColor(0x0A, 0xB3, 0x9C));
    }

    void textsContrastWithTheirGround_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("label");
        QTest::newRow("about heading") << "/about"
                                       << "aboutHeading";
        QTest::newRow("about text") << "/about"
                                    << "aboutParagraph1";
        QTest::newRow("settings programs heading") << "/settings"
                                                   << "programsHeading";
        QTest::newRow("settings events heading") << "/settings"
                                                 << "eventsHeading";
        QTest::newRow("card screen prompt") << "/cardcapture"
                                            << "cardCapturePrompt";
        QTest::newRow("home greeting") << "/home"
                                       << "homeGreeting";
        QTest::newRow("home subtitle") << "/home"
                                       << "homeSubtitle";
    }

    void textsContrastWithTheirGround() {
        QFETCH(QString, route);
        QFETCH(QString, label);
        test::AppHarness root(std::nullopt, {1000, 800});
        root.backend.onGet("/loyalty-program/organization/7", 200,
                           R"([{"id":"p1","name":"Coffee Club"},{"id":"p2","name":"Bakery"}])");
        root.backend.onGet("/events/organization/7", 200, R"([{"id":"e1","name":"Jazz Night"}])");
        QVERIFY(QTest::qWaitForWindowExposed(&root.window()));
        QVERIFY(test::signIn(root.scope(), test::superAdmin()));
        QVERIFY(root.router().replaceWith(route));
        QLabel* shown = nullptr;
        // Looked up afresh on each try, since the label may not exist until the screen has been
        // built; the null check must stay ahead of the calls on it.
        QTRY_VERIFY((shown = root.window().findChild<QLabel*>(label)) && shown->isVisible() &&
                    !shown->text().isEmpty());
        // The lists' answers are in and what they set off has run, so nothing repaints.
        QVERIFY(test::waitUntilSettled({test::watched(root.session())}, &root.backend));
        const Rendered r = rendered(root.window(), shown);
        const double ratio = contrast(r.text, r.background);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3")
                                              .arg(r.text.name(), r.background.name())
                                              .arg(ratio, 0, 'f', 2)));
    }
};

QTEST_MAIN(LightPaletteTest)
#include "test_light_palette.moc"
