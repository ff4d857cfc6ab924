/*
 * Drives the card number screen of the running app through real key and mouse events and checks
 * what the user, the backend and the stamp counter see. Each test builds its own Screen, which
 * starts the app with a stored staff session and opens the page. The test then queues a canned
 * reply, types a number, submits it, and follows the result into a dialog, the field and the
 * counter. Replies arrive through the event loop, so results are polled for, and a check that
 * nothing happened comes after a wait for pending work to finish.
 */
#include "app/router.h"
#include "app/tavrin_app.h"
#include "constants/routes.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "platform/overlay/overlay_host.h"
#include "platform/sound.h"
#include "screens/capture/card_capture_page.h"
#include "support/app_harness.h"
#include "support/fake_backend.h"
#include "support/settle.h"
#include "support/stored_session.h"
#include "support/test_env.h"
#include "widgets/button.h"
#include "widgets/capture/error_dialog.h"
#include "widgets/capture/goal_progress_modal.h"
#include "widgets/capture/goal_reached_modal.h"
#include "widgets/progress_spinner.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStackedWidget>
#include <QtTest>

using namespace tavrin;
using test::FakeBackend;

namespace {

const QByteArray kLoadPath = "/loyalty-client/load";
// Seven of ten points shows up in the dialog as "7 / 10 points". The failure rows send this same
// body, so there only the status or the missing program can cause the error.
const QByteArray kProgress = R"({"goalAchieved":false,"balanceScore":7,"programGoal":10})";
const QByteArray kReached = R"({"goalAchieved":true,"balanceScore":10,"programGoal":10})";

// The app on the card screen, talking to a fake backend, with a stand-in "/home".
struct Screen : test::AppHarness {
    // Becomes null by itself when the page is destroyed, which is how the leaving test sees that
    // the screen is gone.
    QPointer<CardCapturePage> page;
    bool ready = false;

    // Passing false stores a session without a program, for the row that expects the "select
    // program" message. The stamp counter starts at 5, the baseline for every later count.
    explicit Screen(bool program = true)
        : AppHarness(test::staffSession(
              {.profile = test::staffMember(
                   QStringLiteral("Ana"), QStringLiteral("ana@example.org"), QStringLiteral("u1")),
               .program = test::when(program, test::coffee()),
               .stampCounter = 5})) {
        // The Home button needs a route to land on; an empty widget keeps the real home screen out
        // of these tests.
        router().add(Routes::home, [](AppScope&) {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("homeStandIn"));
            return w;
        });
        session().add(FetchUserProfileSession{});
        page = open<CardCapturePage>(Routes::cardCapture);
        ready = page != nullptr;
    }
    QLineEdit* field() const { return find<QLineEdit>("cardNumberField"); }
    QLabel* errorText() const { return find<QLabel>("cardNumberError"); }
    Button* submit() const { return find<Button>("submitButton"); }
    ProgressSpinner* spinner() const { return find<ProgressSpinner>("captureSpinner"); }
    bool loading() const {
        return find<QStackedWidget>("cardCaptureResultArea")->currentIndex() == 1;
    }
    // Sends one key event per character, so the page runs its check after each of them, as with a
    // real keyboard.
    void type(const QString& text) const { QTest::keyClicks(field(), text); }
    void pressSubmit() const { QTest::mouseClick(submit(), Qt::LeftButton); }
    OverlayHost& overlays() { return app.overlays(); }
};

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row.
class CardCapturePageTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opensEmptyWithTheErrorTextAndSubmit() {
        Screen s;
        QVERIFY(s.page && s.ready);
        QCOMPARE(s.app.router().currentRoute(), QStringLiteral("/cardcapture"));
        QCOMPARE(s.page->title(), QStringLiteral("Capture Card Number"));
        QCOMPARE(s.page->currentPage(), QStringLiteral("CardCapture"));
        // The isVisible() checks below need a shown window: a widget reports false while a parent
        // is hidden.
        QVERIFY(QTest::qWaitForWindowExposed(&s.app.window()));
        QCOMPARE(s.find<QLabel>("cardCapturePrompt")->text(),
                 QStringLiteral("Please enter customer card number:"));
        QCOMPARE(s.field()->text(), QString());
        QCOMPARE(s.field()->accessibleName(), QStringLiteral("Card Number"));
        QVERIFY(!s.page->isCardValid());
        QVERIFY(s.errorText()->isVisible());
        QCOMPARE(s.errorText()->text(),
                 QStringLiteral("Please enter a valid 16-digit card number"));
        QVERIFY(s.submit()->isVisible());
        QCOMPARE(s.submit()->text(), QStringLiteral("Submit"));
        QCOMPARE(s.submit()->style().color, kTeal);
        QVERIFY(!s.spinner()->isVisible());
        auto* home = s.find<Button>("homeButton");
        // Ready for a scanner (test_capture_forms): the field has the focus; Tab goes on to
        // Submit, then Home.
        QTRY_COMPARE(QApplication::focusWidget(), s.field());
        QTest::keyClick(s.field(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.submit());
        QTest::keyClick(s.submit(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), home);
        QCOMPARE(s.backend.requestCount(), 0);
    }

    // Only the length after trimming counts, and it must be exactly 16. Four groups of four make
    // 19 characters because inner spaces stay, while 16 letters pass.
    void everyEditChecksTheTrimmedLength_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::newRow("16 digits") << "1234567890123456" << true;
        QTest::newRow("16 digits with spaces around") << "  1234567890123456 " << true;
        QTest::newRow("four groups of four") << "1234 5678 9012 3456" << false;
        QTest::newRow("16 letters") << "abcdefghijklmnop" << true;
        QTest::newRow("15 digits") << "123456789012345" << false;
        QTest::newRow("17 digits") << "12345678901234567" << false;
    }
    void everyEditChecksTheTrimmedLength() {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        Screen s;
        s.type(typed);
        QCOMPARE(s.page->isCardValid(), valid);
        QCOMPARE(s.errorText()->isVisible(), !valid);
        // Deleting one character is an edit too.
        QTest::keyClick(s.field(), Qt::Key_Backspace);
        // The expected value follows the same rule: 17 digits lose one and become valid, 16 digits
        // drop to 15 and become invalid, and the padded number loses only its trailing space and
        // stays valid.
        QCOMPARE(s.page->isCardValid(), typed.chopped(1).trimmed().size() == 16);
    }

    void blankFieldSubmitsNothing() {
        Screen s;
        s.type(QStringLiteral("    "));
        s.pressSubmit();
        QTest::keyClick(s.field(), Qt::Key_Return);
        // Without this wait, a count of 0 could just mean that the request had not gone out yet.
        QVERIFY(test::waitUntilSettled({test::watched(s.page->bloc())}, &s.backend));
        QVERIFY(std::holds_alternative<StampCaptureInitial>(s.page->bloc().state()));
        QCOMPARE(s.backend.requestCount(), 0);
    }

    // The length check is only a hint to the user: a 10-digit number shows the error text and is
    // still sent, without its blanks.
    void anyLengthIsSubmittedTrimmed() {
        Screen s;
        s.backend.onPost(kLoadPath, 201, kProgress);
        s.type(QStringLiteral("  1234567890 "));
        QVERIFY(s.errorText()->isVisible());
        s.pressSubmit();
        QVERIFY(s.backend.waitForRequests(1));
        QCOMPARE(
            s.backend.lastRequest().body,
            QByteArray(
                R"({"organizationId":"42","points":1,"programId":"p-7","phoneNumber":null,"proofUrl":null,"cardNumber":"1234567890","employeeId":null})"));
        QTRY_COMPARE(s.overlays().count(), 1);
    }

    void successOpensTheGoalDialogCountsAndClears_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<QString>("typed");
        QTest::newRow("progress, 16 digits") << kProgress << false << "1234567890123456";
        QTest::newRow("reached, 16 digits") << kReached << true << "1234567890123456";
        QTest::newRow("progress, 10 digits") << kProgress << false << "1234567890";
    }
    void successOpensTheGoalDialogCountsAndClears() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, reached);
        QFETCH(QString, typed);
        Screen s;
        QTRY_COMPARE(s.counter(test::Counter::Stamps), 5);
        // The spy must exist before the submit, or a sound requested early would be missed.
        QSignalSpy rings(&SoundPlayer::instance(), &SoundPlayer::playRequested);
        s.backend.onPost(kLoadPath, 201, answer);
        s.type(typed);
        s.pressSubmit();
        QTRY_COMPARE(s.overlays().count(), 1);
        QWidget* dialog = s.overlays().top()->content();
        if (reached)
            QVERIFY(qobject_cast<GoalReachedModal*>(dialog));
        else
            QVERIFY(qobject_cast<GoalProgressModal*>(dialog));
        // Only a reached goal asks for a sound; plain progress stays silent.
        QCOMPARE(rings.count(), reached ? 1 : 0);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("goalPointsLine"))->text(),
                 reached ? QStringLiteral("10 / 10 points") : QStringLiteral("7 / 10 points"));
        QCOMPARE(s.field()->text(), QString());
        // Clearing is no edit: the flag keeps the value of the last typed number.
        QCOMPARE(s.errorText()->isVisible(), typed.size() != 16);
        QTRY_COMPARE(s.counter(test::Counter::Stamps), 6);
        // Compared without polling: once the counter reads 6, the stored value must already be 6
        // too.
        QCOMPARE(s.storedCounter(test::Counter::Stamps), 6);
        QVERIFY(s.submit()->isVisible());
        QCOMPARE(s.backend.requestCount(), 1);
    }

    // Only 201 counts as success, so a 200 with a well-formed body still fails. In the last row
    // the backend would answer 201, so the message comes from the missing program.
    void failureShowsTheHoldersTextAndKeepsTheField_data() {
        QTest::addColumn<bool>("program");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("server error") << true << 500 << "Failed to capture customer points.";
        QTest::newRow("200 is no success") << true << 200 << "Failed to capture customer points.";
        QTest::newRow("no program") << false << 201 << "Please select program on the menu.";
    }
    void failureShowsTheHoldersTextAndKeepsTheField() {
        QFETCH(bool, program);
        QFETCH(int, status);
        QFETCH(QString, message);
        Screen s(program);
        QTRY_COMPARE(s.counter(test::Counter::Stamps), 5);
        s.backend.onPost(kLoadPath, status, kProgress);
        s.type(QStringLiteral("1234567890123456"));
        QTest::keyClick(s.field(), Qt::Key_Return);
        QTRY_COMPARE(s.overlays().count(), 1);
        auto* dialog = qobject_cast<ErrorDialog*>(s.overlays().top()->content());
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"))->text(), message);
        QCOMPARE(s.field()->text(), QStringLiteral("1234567890123456"));
        // The counter is 5 before and after, so polling for 5 would pass at once. Waiting for both
        // the page's bloc and the session gives a wrong increment time to appear.
        QVERIFY(test::waitUntilSettled({test::watched(s.page->bloc()), test::watched(s.session())},
                                       &s.backend));
        QCOMPARE(s.counter(test::Counter::Stamps), 5);
        QCOMPARE(s.storedCounter(test::Counter::Stamps), 5);
        // OK closes it and the field is back in use, with its number.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(s.overlays().count(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), s.field());
    }

    void leavingDuringALoadShowsNothingAndCountsNothing() {
        Screen s;
        QTRY_COMPARE(s.counter(test::Counter::Stamps), 5);
        // This answer would open a dialog and add a stamp if the screen were still there to take
        // it.
        s.backend.on("POST", kLoadPath, FakeBackend::Reply{201, kReached, 300});
        s.type(QStringLiteral("1234567890123456"));
        s.pressSubmit();
        QVERIFY(s.backend.waitForRequests(1));
        // Taken while the page exists, because s.page is null by the time the wait below needs it.
        const auto holder = test::watched(s.page->bloc());
        QTest::mouseClick(s.find<Button>("homeButton"), Qt::LeftButton);
        QTRY_VERIFY(s.page.isNull());
        QVERIFY(s.backend.waitForReplies(1)); // the answer is out
        // and read by the holder, whose handler has ended
        QVERIFY(test::waitUntilSettled({holder, test::watched(s.session())}, &s.backend));
        QCOMPARE(s.overlays().count(), 0);
        QCOMPARE(s.counter(test::Counter::Stamps), 5);
        QCOMPARE(s.storedCounter(test::Counter::Stamps), 5);
        QCOMPARE(s.app.router().currentRoute(), QStringLiteral("/home"));
    }
};

// Supplies main() with an application object. The moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(CardCapturePageTest)
#include "test_card_capture_page.moc"
