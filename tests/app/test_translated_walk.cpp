/*
 * Opens the terminal's screens and dialogs in a translated catalogue and gathers the texts that do
 * not fit or were never translated. Each data row pairs one catalogue with one window width. The
 * translator is installed before the row's first window is built, and one collector then goes
 * through them all: a screen is brought up against canned backend answers, waited for, laid out,
 * painted and searched widget by widget. Findings do not stop the row; they add up and fail it
 * together at the end. Each group of screens lives in a scope of its own, so its window and
 * overlays are gone before the next group starts.
 */
#include "app/router.h"
#include "app/session_end.h"
#include "app/setup_notice.h"
#include "app/tavrin_app.h"
#include "constants/routes.h"
#include "helpers/stored_session.h"
#include "platform/installation_settings.h"
#include "platform/overlay/overlay_host.h"
#include "platform/translation.h"
#include "screens/capture/phone_capture_page.h"
#include "screens/login.h"
#include "support/app_harness.h"
#include "widgets/alert_dialog.h"
#include "widgets/button.h"
#include "widgets/fitted_text.h"
#include "widgets/material_icon.h"
#include "widgets/phone_field.h"
#include "widgets/screen_frame.h"
#include "widgets/snack_bar.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QTranslator>
#include <QtTest>

#include <functional>

using namespace tavrin;

namespace {

// What the fixture and the backend put on the screens: names are shown as they come, so
// no catalogue translates them.
const QStringList kNamesFromElsewhere{"Ana", "Amara", "Coffee", "Jazz", "Coffee Club", "Bakery",
                                      "Jazz Night", "Food Fair", "Tavrin",
                                      // The home country's name, from the locale data.
                                      "South Africa"};

const QString kPrograms = QStringLiteral("/loyalty-program/organization/7");
const QString kEvents = QStringLiteral("/events/organization/7");
const QByteArray kLoadPath = "/loyalty-client/load";
const QByteArray kVerifyPath = "/events-customer/verify";

bool hasLetters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// Whether `text` may stand untranslated: no words in it, or words that come from elsewhere.
bool comesFromElsewhere(const QString& text) {
    // An empty text or a bare count such as "7/10" has no letters and passes here.
    if (!hasLetters(text)) return true;
    // The whole text has to match: "Coffee" passes, while "Coffee stamps" still needs the
    // translation's mark.
    if (kNamesFromElsewhere.contains(text)) return true;
    // A backend's origin, an email address, a phone number's country name from the locale
    // data.
    return text.contains(QLatin1String("://")) || text.contains(u'@');
}

// The setup notice's lines as they are written in the file, and the console's line that says
// what is wrong with one: kept as written, so that an administrator can search and quote them.
const QStringList kWrittenAsIs{"setupShopLine", "setupDemoLine", "setupRefusedLine",
                               "setupProblem"};

// One opening bracket anywhere is enough, so a text put together from a number or a name and a
// translated part, such as "12 ⟦...⟧", passes as a whole.
bool marked(const QString& text) {
    return text.contains(QStringLiteral("⟦"));
}

// The rectangle of `w` that its ancestors leave visible, up to the window or a scroll
// area's viewport (whose content scrolls into view, so is not cut).
QRect visiblePart(const QWidget* w) {
    QRect rect = w->rect();
    const QWidget* child = w;
    for (const QWidget* parent = w->parentWidget(); parent; parent = parent->parentWidget()) {
        // The position comes first, because `rect` has to be in the parent's coordinates before
        // the parent's rectangle can cut it. A label 100 wide at x = 50 in a parent 120 wide spans
        // 50 to 150 and keeps 50 to 120, so 70 of its 100 pixels stay visible.
        rect.translate(child->pos());
        rect &= parent->rect();
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            area && area->viewport() == parent)
            return rect.translated(-w->mapTo(parent, QPoint(0, 0)));
        // The window's own rectangle has been applied by now. A window may have a parent widget
        // too, but that parent does not clip it, so the climb ends here.
        if (parent->isWindow()) break;
        child = parent;
    }
    // Back to the coordinates of `w`. The callers compare only the size with the widget's own, and
    // moving the rectangle does not change that. For a window the loop ends with its first turn or
    // never starts.
    return rect.translated(-w->mapTo(w->window(), QPoint(0, 0)));
}

// The findings on every visible widget under `root`: texts cut, and under a catalogue that
// marks what it translates, texts that did not come through it.
class Walk {
  public:
    explicit Walk(bool everyTextMarked) : everyTextMarked_(everyTextMarked) {}

    void check(const QString& where, QWidget* root) {
        // Laid out as a person sees it: a new screen's layouts settle on the next loop turns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Runs what the new layouts set off in turn, such as resizes, so that the painting and the
        // measuring below see final sizes.
        QCoreApplication::processEvents();
        // Painted now, so that the widgets that draw their own text have judged its fit.
        (void)root->grab();
        // Listed only after the events have run, since they may add or remove widgets; the checks
        // below run no event loop, so the pointers stay good.
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        // findChildren() leaves out the widget it is called on, and the root can carry texts of
        // its own.
        widgets.prepend(root);
        for (QWidget* w : widgets) {
            // A widget inside a hidden parent counts as hidden too, so only what is on the screen
            // at this moment is judged. A dialog or another view has to be brought up and checked
            // by a call of its own.
            if (!w->isVisible()) continue;
            checkFit(where, w);
            if (everyTextMarked_) checkTranslated(where, w);
        }
    }

    // Grows over all calls of check() in a row of the test, which fails at its end if anything is
    // in here.
    QStringList findings;

  private:
    void add(const QString& where, const QWidget* w, const QString& text, const char* what) {
        // A finding reads like: about: QLabel title "Some text" overflows its label (120x18).
        const QString line = QStringLiteral("%1: %2 %3 \"%4\" %5 (%6x%7)")
                                 .arg(where, QString::fromLatin1(w->metaObject()->className()),
                                      w->objectName(), text, QLatin1String(what))
                                 .arg(w->width())
                                 .arg(w->height());
        // The same text can be met twice on one widget, for instance as a label's text and as its
        // accessible name, and would give the same line again.
        if (!findings.contains(line)) findings << line;
    }

    void checkFit(const QString& where, QWidget* w) {
        // Widgets that draw their own text leave their verdict in this property when painted,
        // hence the grab() in check(). A widget without the property yields an invalid value,
        // which reads as false.
        if (w->property(kTextCutProperty).toBool()) {
            // A widget that has no "text" property is named in the finding by its accessible name.
            const QVariant text = w->property("text");
            add(where, w, text.isValid() ? text.toString() : w->accessibleName(),
                "is cut where it is drawn");
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // An icon label's text selects a glyph and is not read as words, so its width says
            // nothing about a translation.
            if (label->text().isEmpty() || label->font().family() == kMaterialIconsFamily) return;
            // A wrapping label keeps its width and grows downwards, so its height is compared:
            // text that needs 60 pixels at the label's width overflows a height of 40. A label on
            // one line can only run out of width.
            const bool overflows = label->wordWrap()
                                       ? label->heightForWidth(label->width()) > label->height()
                                       : label->minimumSizeHint().width() > label->width();
            // One finding per label is enough: clipping by a parent is looked at only when the
            // text fits the label itself.
            if (overflows)
                add(where, w, label->text(), "overflows its label");
            else if (visiblePart(label).size() != label->size())
                add(where, w, label->text(), "is clipped by its parent");
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // The hint shows only while the field is empty, so a field with text in it is not
            // judged. With 200 pixels inside the frame and text margins of 8 on both sides, 200 -
            // 8 - 8 - 4 leaves 180, and a hint 181 wide is reported.
            const QString hint = edit->placeholderText();
            if (!hint.isEmpty() && edit->text().isEmpty() &&
                edit->fontMetrics().horizontalAdvance(hint) > edit->contentsRect().width() -
                                                                  edit->textMargins().left() -
                                                                  edit->textMargins().right() - 4)
                add(where, w, hint, "placeholder is cut");
        } else if (auto* button = qobject_cast<QAbstractButton*>(w);
                   button && !button->text().isEmpty() &&
                   !button->property(kTextCutProperty).isValid() &&
                   visiblePart(button).size() != button->size()) {
            // Only buttons without the cut property come here, whatever its value; those that have
            // it were judged by it at the top.
            add(where, w, button->text(), "is clipped by its parent");
        }
    }

    void checkTranslated(const QString& where, QWidget* w) {
        if (kWrittenAsIs.contains(w->objectName())) return;
        // Names, descriptions and tool tips count as well: a person meets them through a screen
        // reader or by hovering, and a missed translation there shows in no picture.
        QStringList texts{w->accessibleName(), w->accessibleDescription(), w->toolTip()};
        // Only the glyph text of an icon label is left out; its accessible name is in the list
        // already and must be translated.
        if (auto* label = qobject_cast<QLabel*>(w);
            label && label->font().family() != kMaterialIconsFamily)
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
        // The hint only, not the field's content, which is what someone typed.
        if (auto* edit = qobject_cast<QLineEdit*>(w)) texts << edit->placeholderText();
        for (const QString& text : texts) {
            if (text.isEmpty() || marked(text) || comesFromElsewhere(text)) continue;
            add(where, w, text, "did not come through translation");
        }
    }

    // True only for the pseudo-translation. A real catalogue puts no marks in its texts, so this
    // check would report nearly every one of them.
    bool everyTextMarked_;
};

// One session with both a program and an event chosen, so the same terminal can open the loyalty
// routes and the event routes.
test::StoredSession everything() {
    return test::StoredSession{.profile = test::superAdmin(),
                               .program = test::coffee(),
                               .event = test::jazz(),
                               .stampCounter = 12,
                               .ticketCounter = 3};
}

// The terminal signed in on `route` at `size`.
struct Terminal : test::AppHarness {
    Terminal(QSize size, const QString& route) : AppHarness(everything(), size) {
        // The answers are in place before signing in and opening the route, as a screen may ask
        // for its lists as soon as it opens.
        backend.on("GET", kPrograms.toUtf8(),
                   {200, R"([{"id":"p1","name":"Coffee Club"},{"id":"p2","name":"Bakery"}])"});
        backend.on("GET", kEvents.toUtf8(),
                   {200, R"([{"id":"e1","name":"Jazz Night"},{"id":"e2","name":"Food Fair"}])"});
        signIn();
        // A QVERIFY in here would leave only the constructor and let the test go on, so the result
        // is kept for the caller to check.
        page = open(route);
        (void)QTest::qWaitForWindowExposed(&window());
    }
    QWidget* page = nullptr;
    // The dialog a submission of `code` into `field` leads to, once it is up.
    bool submit(const char* field, const QString& code) {
        auto* edit = find<QLineEdit>(QLatin1String(field));
        if (!edit) return false;
        // Replaces what an earlier submission left in the field, so the same terminal can submit
        // several times.
        edit->setText(code);
        QTest::mouseClick(find<Button>(QStringLiteral("submitButton")), Qt::LeftButton);
        // Waits for exactly one overlay, so an earlier dialog has to be closed first. False when
        // none comes up in time or the field is not there.
        return QTest::qWaitFor([this] { return overlays().count() == 1; });
    }
    bool closeDialog() {
        // The key goes to whichever widget has the focus, so the dialog must hold it by now.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return QTest::qWaitFor([this] { return overlays().count() == 0; });
    }
};

} // namespace

// Every screen and dialog of the terminal in a translation, at a narrow and a wide window:
// no text of a label, button or field is cut, and under the pseudo-translation (each text
// about 40 % longer and marked) no text a person meets was left out of translation.
class TranslatedWalkTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { TavrinApp::applyTheme(); }

    void walk_data() {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<bool>("everyTextMarked");
        QTest::addColumn<int>("width");
        // Both widths run with each catalogue: with two shipped languages that makes 2 x (1 + 2) =
        // 6 rows.
        for (const int width : {600, 1280}) {
            QTest::addRow("pseudo, %d px", width)
                << QStringLiteral(TAVRIN_PSEUDO_QM) << true << width;
            // Each catalogue the terminal ships, as its own words fit.
            for (const QString& language : kCatalogueLanguages)
                QTest::addRow("%s, %d px", qPrintable(language), width)
                    << QStringLiteral(":/i18n/tavrin_%1.qm").arg(language) << false << width;
        }
    }
    void walk() {
        QFETCH(QString, catalogue);
        QFETCH(bool, everyTextMarked);
        QFETCH(int, width);
        QTranslator translator;
        // Without this check a missing catalogue would leave the source texts on the screens, and
        // a row that only looks at the fit could pass without having tested its language.
        QVERIFY(translator.load(catalogue));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // Declared after the translator, so it runs before the translator is destroyed, also when
        // a failed check returns early. The next row then starts without this catalogue.
        const auto removed =
            qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
        const QSize size(width, 800);
        Walk walk(everyTextMarked);

        {
            test::AppHarness intro(std::nullopt, size); // opens on the introduction
            QVERIFY(QTest::qWaitForWindowExposed(&intro.window()));
            walk.check(QStringLiteral("introduction"), &intro.window());
            intro.router().replaceWith(Routes::login);
            auto* login = qobject_cast<Login*>(intro.router().currentScreen());
            QVERIFY(login);
            // The form need not be the first view the login screen shows, so the check waits for
            // it.
            QTRY_VERIFY(login->view() == Login::View::Form);
            walk.check(QStringLiteral("login"), &intro.window());
            // Registered before the button is clicked, so the attempt is refused and brings up its
            // dialog.
            intro.backend.on("POST", "/auth/login", {401, R"({"message":"no"})"});
            QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("emailField")),
                             QStringLiteral("sam@example.com"));
            QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("passwordField")),
                             QStringLiteral("wrong"));
            QTest::mouseClick(login->findChild<Button*>(QStringLiteral("loginButton")),
                              Qt::LeftButton);
            QTRY_COMPARE(intro.overlays().count(), 1);
            walk.check(QStringLiteral("login refused"), &intro.window());
        }

        // The name opens each finding and is part of the picture's file name; the route is what
        // gets opened.
        const QList<QPair<QString, QString>> screens{
            {QStringLiteral("home"), Routes::home},
            {QStringLiteral("loyalty home"), Routes::programsCapture},
            {QStringLiteral("events home"), Routes::eventsCapture},
            {QStringLiteral("settings"), Routes::settings},
            {QStringLiteral("about"), Routes::about},
            {QStringLiteral("card number"), Routes::cardCapture},
            {QStringLiteral("phone number"), Routes::phoneCapture},
            {QStringLiteral("loyalty scan"), Routes::scanCapture},
            {QStringLiteral("entry code"), Routes::codeCapture},
            {QStringLiteral("entry scan"), Routes::entryScanCapture},
            {QStringLiteral("onboard customer"), Routes::onboardCustomer}};
        for (const auto& [name, route] : screens) {
            // A new terminal for each route, so nothing a screen changed or left open reaches the
            // next one.
            Terminal t(size, route);
            QVERIFY2(t.page, qPrintable(name));
            // The lists on this screen are filled after it opens. Checked too early, they would be
            // empty and their rows would go unjudged.
            if (route == Routes::settings)
                QTRY_VERIFY(t.page->findChildren<QListView*>().size() == 2 &&
                            t.page->findChildren<QListView*>().constFirst()->model()->rowCount() >
                                0);
            walk.check(name, &t.window());
            // The variable holds the folder for the pictures, which must exist already, since
            // save() creates none. The about screen at 600 pixels becomes about-600.png.
            if (qEnvironmentVariableIsSet("TAVRIN_WALK_PICTURES"))
                t.window().grab().save(QStringLiteral("%1/%2-%3.png")
                                           .arg(qEnvironmentVariable("TAVRIN_WALK_PICTURES"), name)
                                           .arg(width));
            if (auto* frame = qobject_cast<ScreenFrame*>(t.page); frame && route == Routes::home) {
                frame->openDrawer();
                QTRY_VERIFY(t.overlays().count() == 1);
                walk.check(QStringLiteral("drawer"), &t.window());
            }
        }

        {
            Terminal t(size, Routes::cardCapture);
            const QString card = QStringLiteral("1234567890123456");
            // Two successful loads that lead to different dialogs: 7 of 10 is below the goal, 10
            // of 10 reaches it.
            const QList<QPair<QString, QByteArray>> answers{
                {QStringLiteral("stamp loaded"),
                 R"({"goalAchieved":false,"balanceScore":7,"programGoal":10})"},
                {QStringLiteral("goal reached"),
                 R"({"goalAchieved":true,"balanceScore":10,"programGoal":10})"}};
            for (const auto& [name, answer] : answers) {
                t.backend.onPost(kLoadPath, 201, answer);
                QVERIFY(t.submit("cardNumberField", card));
                walk.check(name, &t.window());
                // The dialog must be gone before the next turn, or its overlay would already
                // satisfy the wait in submit().
                QVERIFY(t.closeDialog());
            }
            // Comes last, so its dialog can stay open until the terminal is destroyed.
            t.backend.onPost(kLoadPath, 500, "{}");
            QVERIFY(t.submit("cardNumberField", card));
            walk.check(QStringLiteral("stamp failed"), &t.window());
        }
        {
            Terminal t(size, Routes::codeCapture);
            for (const bool valid : {true, false}) {
                t.backend.onPost(kVerifyPath, 201,
                                 valid ? R"({"valid":true,"expired":false,"entries":1})"
                                       : R"({"valid":false,"expired":true,"entries":4})");
                QVERIFY(t.submit("eventCodeField", QStringLiteral("JAZZ0001")));
                walk.check(valid ? QStringLiteral("ticket valid")
                                 : QStringLiteral("ticket invalid"),
                           &t.window());
                QVERIFY(t.closeDialog());
            }
        }
        {
            Terminal t(size, Routes::phoneCapture);
            auto* page = qobject_cast<PhoneCapturePage*>(t.page);
            QVERIFY(page);
            page->phoneField()->openPicker();
            QTRY_VERIFY(t.overlays().count() == 1);
            walk.check(QStringLiteral("country picker"), &t.window());
        }
        {
            Terminal t(size, Routes::home);
            // This message and the two alerts below are shown directly, without acting out the
            // failures that lead to them. Their texts are fetched here, with the translator
            // already installed.
            showSnackBar(&t.window(), SessionTexts::sessionEnded());
            walk.check(QStringLiteral("session ended"), &t.window());
            showAlert(&t.window(), SessionEnd::tokenKeptTitle(), SessionEnd::tokenKeptMessage(),
                      AlertDialog::okOnly());
            QTRY_VERIFY(t.overlays().count() == 1);
            walk.check(QStringLiteral("sign-in kept"), &t.window());
            // With the first alert still up, the wait for one overlay would be met before the
            // second one appeared.
            QVERIFY(t.closeDialog());
            showAlert(&t.window(), Login::notSavedTitle(), Login::notSavedMessage(),
                      AlertDialog::okOnly());
            QTRY_VERIFY(t.overlays().count() == 1);
            walk.check(QStringLiteral("sign-in not saved"), &t.window());
        }

        // The notice is a window of its own and needs no terminal or backend. It is walked once
        // with untouched settings and once with a refused line.
        for (const bool refused : {false, true}) {
            InstallationSettings settings;
            if (refused) {
                settings.error = QStringLiteral("tavrin: line 2: fullscreen is 'true' or 'false'");
                settings.errorFile = QStringLiteral("/etc/tavrin/tavrin.conf");
                settings.errorLine = 2;
                settings.errorLineText = QStringLiteral("fullscreen=yes");
            }
            SetupNotice notice(settings, QStringLiteral("/etc/tavrin/tavrin.conf"));
            notice.resize(size);
            notice.show();
            QVERIFY(QTest::qWaitForWindowExposed(&notice));
            walk.check(refused ? QStringLiteral("settings refused") : QStringLiteral("no backend"),
                       &notice);
        }

        // Everything found is printed before the row fails, so one run shows the whole list. If an
        // earlier check ends the row, this point is not reached and what was gathered is not
        // printed.
        for (const QString& finding : std::as_const(walk.findings))
            qWarning().noquote() << finding;
        QVERIFY2(walk.findings.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts cut or untranslated, listed above")
                                .arg(walk.findings.size())));
    }
};

// Supplies main() with the QApplication the widgets need. The class is declared in a source file,
// so its generated moc code has to be included below it.
QTEST_MAIN(TranslatedWalkTest)
#include "test_translated_walk.moc"
