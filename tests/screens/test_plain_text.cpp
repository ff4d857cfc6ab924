// Text from outside (a name or a message from the backend, a title a screen passes on) shows
// as the characters it is, never as markup: a staff member named "<b>x</b>" reads "<b>x</b>".
// A QLabel left to guess draws a text that begins like a tag as rich text; every label of the
// terminal is set to plain text, and the notices draw theirs themselves.
#include "constants/routes.h"
#include "support/app_harness.h"
#include "widgets/alert_dialog.h"
#include "widgets/capture/modal_utils.h"
#include "widgets/capture/ticket_validation_modal.h"
#include "widgets/snack_bar.h"

#include <QImage>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace tavrin;

namespace {

// Two spellings of the same markup. As rich text both draw one bold "x", pixel for pixel;
// a widget that shows the characters draws "<b>x</b>" and "<B>x</B>", which differ.
const QString kMarkup = QStringLiteral("<b>x</b>");
const QString kMarkupUpper = QStringLiteral("<B>x</B>");

// A terminal whose signed-in staff member and chosen program carry `text` as their names.
struct Terminal {
    explicit Terminal(const QString& text)
        : h(test::staffSession({.profile = test::staffMember(text),
                                .program = test::StoredChoice{QStringLiteral("p-7"), text}})) {}
    test::AppHarness h;
};

// Where a row's text shows: the widget that draws it and the text it was given.
struct Shown {
    QWidget* widget = nullptr;
    QString text;
};

using Show = std::function<Shown(Terminal&, const QString& text)>;

Shown labelShown(QLabel* label) {
    return {label, label ? label->text() : QString()};
}

// Opens the home screen, to anchor dialogs and notices to.
QWidget* screenOf(Terminal& t) {
    return t.h.open(Routes::home);
}

Shown alertMessage(Terminal& t, const QString& text) {
    showAlert(screenOf(t), QStringLiteral("Notice"), text, {{QStringLiteral("OK")}});
    return labelShown(t.h.find<QLabel>(QStringLiteral("dialogMessage")));
}

Shown alertTitle(Terminal& t, const QString& text) {
    showAlert(screenOf(t), text, QStringLiteral("Something happened."), {{QStringLiteral("OK")}});
    return labelShown(t.h.find<QLabel>(QStringLiteral("dialogTitle")));
}

Shown errorDialogMessage(Terminal& t, const QString& text) {
    showErrorDialog(screenOf(t), text);
    return labelShown(t.h.find<QLabel>(QStringLiteral("dialogMessage")));
}

Shown snackBar(Terminal& t, const QString& text) {
    SnackBar* bar = showSnackBar(screenOf(t), text);
    return {bar, bar ? bar->message() : QString()};
}

// The list error shows the list holder's failure text, today a constant of ours; a text that
// a later holder passes on from the backend must show as characters too.
Shown listError(Terminal& t, const QString& text) {
    if (!t.h.signIn() || !t.h.open(Routes::settings)) return {};
    auto* error = t.h.find<QLabel>(QStringLiteral("programError"));
    if (!error || !QTest::qWaitFor([error] { return error->isVisible(); })) return {};
    error->setText(text);
    return labelShown(error);
}

Shown drawerUserLine(Terminal& t, const QString&) {
    if (!t.h.signIn() || !screenOf(t)) return {};
    QTest::mouseClick(t.h.find<QToolButton>(QStringLiteral("navbarMenuButton")), Qt::LeftButton);
    return labelShown(t.h.find<QLabel>(QStringLiteral("drawerUserLine")));
}

Shown homeGreeting(Terminal& t, const QString&) {
    if (!t.h.signIn() || !screenOf(t)) return {};
    return labelShown(t.h.find<QLabel>(QStringLiteral("homeGreeting")));
}

Shown programOnTheStampsCard(Terminal& t, const QString&) {
    if (!t.h.signIn() || !t.h.open(Routes::programsCapture)) return {};
    return labelShown(t.h.find<QLabel>(QStringLiteral("scoreCounterTitle")));
}

// What `show` draws for `text` in a terminal of its own.
struct Drawn {
    QString text;
    QImage image;
};
Drawn draw(const Show& show, const QString& text) {
    Terminal t(text);
    const Shown shown = show(t, text);
    if (!shown.widget) return {};
    return {shown.text, shown.widget->grab().toImage()};
}

QImage drawnByAGuessingLabel(const QString& text) {
    QLabel label(text);
    label.resize(200, 40);
    return label.grab().toImage();
}

// Every label in `root` with text that could be read as markup, by object name and text.
QStringList labelsLeftToGuess(QWidget* root) {
    QStringList found;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull() || label->textFormat() == Qt::PlainText) continue;
        found << label->objectName() + QStringLiteral(": ") + label->text();
    }
    return found;
}

} // namespace

Q_DECLARE_METATYPE(Show)

class PlainTextTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The probe below can tell: a label left to guess draws the two spellings alike.
    void aGuessingLabelDrawsBothSpellingsAlike() {
        QVERIFY(!drawnByAGuessingLabel(kMarkup).isNull());
        QCOMPARE(drawnByAGuessingLabel(kMarkup), drawnByAGuessingLabel(kMarkupUpper));
        QVERIFY(drawnByAGuessingLabel(QStringLiteral("bx")) !=
                drawnByAGuessingLabel(QStringLiteral("Bx")));
    }

    void markupShowsAsCharacters_data() {
        QTest::addColumn<Show>("show");
        QTest::newRow("alert dialog message") << Show(alertMessage);
        QTest::newRow("alert dialog title") << Show(alertTitle);
        QTest::newRow("error dialog message") << Show(errorDialogMessage);
        QTest::newRow("snack bar") << Show(snackBar);
        QTest::newRow("list error text") << Show(listError);
        QTest::newRow("drawer user line") << Show(drawerUserLine);
        QTest::newRow("home greeting") << Show(homeGreeting);
        QTest::newRow("program on the stamps card") << Show(programOnTheStampsCard);
    }
    void markupShowsAsCharacters() {
        QFETCH(Show, show);
        const Drawn lower = draw(show, kMarkup);
        const Drawn upper = draw(show, kMarkupUpper);
        QVERIFY2(lower.text.contains(kMarkup), qPrintable(lower.text));
        QVERIFY2(upper.text.contains(kMarkupUpper), qPrintable(upper.text));
        QVERIFY(!lower.image.isNull() && !upper.image.isNull());
        QVERIFY2(lower.image != upper.image, "drawn alike: the text was read as markup");
    }

    // No label anywhere is left to guess: every screen with its drawer, signed in (with
    // names that are markup) and signed out, and every dialog.
    void noLabelIsLeftToGuess_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in") << true;
        QTest::newRow("signed out") << false;
    }
    void noLabelIsLeftToGuess() {
        QFETCH(bool, signedIn);
        test::AppHarness h(signedIn
                               ? std::optional(test::staffSession(
                                     {.profile = test::staffMember(kMarkup),
                                      .program = test::StoredChoice{QStringLiteral("p-7"), kMarkup},
                                      .event = test::StoredChoice{QStringLiteral("e-9"), kMarkup}}))
                               : std::nullopt);
        if (signedIn) QVERIFY(h.signIn());
        QStringList found;
        for (const QString& route : h.router().routes()) {
            QVERIFY2(h.router().replaceWith(route), qPrintable(route));
            // A screen may move on at once (the sign-in, with a stored login): sweep whatever
            // shows then.
            QPointer<QWidget> screen = h.router().currentScreen();
            QVERIFY2(QTest::qWaitFor([&screen] { return !screen || screen->isVisible(); }),
                     qPrintable(route));
            found << labelsLeftToGuess(&h.app.window());
            if (auto* menu = h.find<QToolButton>(QStringLiteral("navbarMenuButton"))) {
                QTest::mouseClick(menu, Qt::LeftButton);
                found << labelsLeftToGuess(&h.app.window());
            }
        }
        QWidget* anchor = h.router().currentScreen();
        QVERIFY(anchor);
        showAlert(anchor, kMarkup, kMarkup, {{QStringLiteral("OK")}});
        showErrorDialog(anchor, kMarkup);
        showGoalProgressDialog(anchor, 3, 10);
        showGoalReachedDialog(anchor, 10, 10);
        showTicketValidationModal(anchor, true);
        showTicketValidationModal(anchor, false);
        found << labelsLeftToGuess(&h.app.window());
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(PlainTextTest)
#include "test_plain_text.moc"
