// Draws the screenshots of the phone number field for docs/screenshots/. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/dev/tools/phone_field_shots/phone_field_shots docs/screenshots
#include "app/tavrin_app.h"
#include "platform/overlay/overlay_host.h"
#include "widgets/country_picker.h"
#include "widgets/phone_field.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace tavrin;

namespace {

// Stages phone number fields in real windows and writes one picture per window. Each of the two
// blocks in main builds a window, shows it and waits until it is exposed, and after that sends key
// events and hands the window to save. The window ends with its block, so the second picture
// starts from fresh widgets. The target folder has to exist already, because nothing here creates
// it.
QWidget* captioned(const QString& caption, PhoneNumberField* field) {
    // The box has no parent until the caller's layout adopts it; the column then makes it the
    // parent of the label and the field, so they are deleted with it.
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption);
    label->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
    column->addWidget(label);
    column->addWidget(field);
    return box;
}

void save(QWidget& window, const QDir& dir, const QString& name) {
    // Lets pending layout and paint work, and whatever the typing queued, finish before the grab.
    QApplication::processEvents();
    QTest::qWait(50);
    const QString path = dir.filePath(name);
    // A failed write, such as one into a missing folder, ends the program at once, leaving later
    // pictures undrawn.
    if (!window.grab().save(path)) qFatal("cannot write %s", qPrintable(path));
    qInfo("wrote %s", qPrintable(path));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TavrinApp::applyTheme();
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    {
        QMainWindow window;
        new OverlayHost(&window);
        auto* central = new QWidget;
        // Without a selector the rule also applies to the widgets inside.
        central->setStyleSheet(QStringLiteral("background: white;"));
        auto* column = new QVBoxLayout(central);
        column->setContentsMargins(24, 16, 24, 16);
        column->setSpacing(12);

        auto* empty = new PhoneNumberField;
        // Its country is never set below, so the caption holds only while a new field starts on
        // South Africa.
        auto* typing = new PhoneNumberField;
        auto* invalid = new PhoneNumberField;
        column->addWidget(captioned(QStringLiteral("Empty"), empty));
        column->addWidget(captioned(QStringLiteral("Typing, South Africa"), typing));
        column->addWidget(captioned(QStringLiteral("Too short, United Kingdom"), invalid));
        window.setCentralWidget(central);
        window.resize(440, 330);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) return 1;

        // The country is set before the digits, so the five typed are judged as a British number.
        invalid->setCountry(QStringLiteral("GB"));
        QTest::keyClicks(invalid->input(), QStringLiteral("74001"));
        // keyClicks delivers to the given widget without moving focus, so focus is set explicitly
        // to show this field as the active one.
        typing->input()->setFocus();
        QTest::keyClicks(typing->input(), QStringLiteral("821234567"));
        save(window, dir, QStringLiteral("phone_field.png"));
    }
    {
        QMainWindow window;
        new OverlayHost(&window);
        auto* central = new QWidget;
        central->setStyleSheet(QStringLiteral("background: white;"));
        auto* column = new QVBoxLayout(central);
        column->setContentsMargins(24, 24, 24, 24);
        auto* field = new PhoneNumberField;
        column->addWidget(field);
        // The stretch takes the spare height and keeps the field at the top.
        column->addStretch();
        window.setCentralWidget(central);
        window.resize(480, 640);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) return 1;

        // Comes first, since the search box is reached through the picker.
        field->openPicker();
        QTest::keyClicks(field->picker()->searchBox(), QStringLiteral("south"));
        save(window, dir, QStringLiteral("phone_picker_search.png"));
    }
    return 0;
}
