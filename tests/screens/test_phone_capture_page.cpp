// The phone number screen inside the real application root, against the fake backend: the
// composed number per country, the exact load body, the spinner, and the reaction to results.
#include "constants/routes.h"
#include "platform/overlay/overlay_host.h"
#include "platform/sound.h"
#include "screens/capture/phone_capture_page.h"
#include "support/app_harness.h"
#include "support/settle.h"
#include "support/state_kinds.h"
#include "widgets/button.h"
#include "widgets/capture/error_dialog.h"
#include "widgets/capture/goal_progress_modal.h"
#include "widgets/capture/goal_reached_modal.h"
#include "widgets/country_picker.h"
#include "widgets/phone_field.h"
#include "widgets/progress_spinner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using namespace tavrin;
using test::FakeBackend;

namespace {

// Drives the page with key and mouse events, then checks both the request that goes out and what
// the screen makes of the answer. A test builds its own Screen, which signs in and opens the page,
// and sets the backend's reply before it submits a number. From the input, a submission passes
// through the page's bloc to a POST; the outcome shows as a dialog, a cleared or kept number and a
// stamp counter that moved or stayed. Much of this happens in the event loop, so tests wait for a
// request, a dialog or a settled bloc before they compare results.
const QByteArray kLoadPath = "/loyalty-client/load";
// The scores in these two replies come back in the dialog's points line: 3 and 10 here must read
// "3 / 10 points".
const QByteArray kProgress = R"({"goalAchieved":false,"balanceScore":3,"programGoal":10})";
const QByteArray kReached = R"({"goalAchieved":true,"balanceScore":10,"programGoal":10})";

// The app on the phone screen, signed in, with a stand-in "/home".
struct Screen {
    test::AppHarness h;
    // Turns null by itself once the page is deleted, which is how the leaving test sees the screen
    // go. The helpers below dereference it, so they work only while the page lives.
    QPointer<PhoneCapturePage> page;

    // Passing false leaves the session without a chosen program, for the case that is refused
    // before a request. The stamp counter starts at 5, the baseline for later checks: 6 after a
    // success, still 5 after a failure.
    explicit Screen(bool program = true)
        : h(test::staffSession(
              {.program = test::when(program, test::coffee()), .stampCounter = 5})) {
        h.stubRoutes({Routes::home});
        h.signIn();
        page = h.open<PhoneCapturePage>(Routes::phoneCapture);
    }
    // Searches the page's whole subtree by type and object name and gives null when nothing
    // matches. Several callers dereference the result at once, so renaming an object in the page
    // crashes the test instead of failing a comparison.
    template <typename T> T* find(const char* name) const {
        return page->findChild<T*>(QLatin1String(name));
    }
    PhoneNumberField* field() const { return page->phoneField(); }
    QLineEdit* input() const { return field()->input(); }
    Button* submit() const { return find<Button>("submitButton"); }
    // Page 1 of the result stack counts as loading; reordering the stack's pages would break this
    // check.
    bool loading() const {
        return find<QStackedWidget>("phoneCaptureResultArea")->currentIndex() == 1;
    }
    // Sends one key event per character, so the field handles each edit as it would for a person
    // typing, which setting the whole text at once would not show.
    void type(const QString& text) const { QTest::keyClicks(input(), text); }
    void pressSubmit() const { QTest::mouseClick(submit(), Qt::LeftButton); }
    // The phone number of the one load the backend received.
    QString sentNumber() {
        // The marker text makes a missing request fail the caller's comparison with a readable
        // value, and keeps lastRequest() from being asked for when nothing arrived.
        if (!h.backend.waitForRequests(1)) return QStringLiteral("<no request>");
        // A body that is not a JSON object, or has no string under the key, ends up as an empty
        // string and so fails the comparison too.
        const auto body = QJsonDocument::fromJson(h.backend.lastRequest().body).object();
        return body.value(QStringLiteral("phoneNumber")).toString();
    }
};

} // namespace

// Qt Test runs each private slot as a test and pairs a function with the "_data" one of the same
// name, running it once per row. Renaming one of a pair without the other breaks that link.
class PhoneCapturePageTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opensOnSouthAfricaWithTheFocusInTheNumber() {
        Screen s;
        QVERIFY(s.page);
        QCOMPARE(s.h.router().currentRoute(), QStringLiteral("/phonecapture"));
        QCOMPARE(s.page->title(), QStringLiteral("Capture Phone Number"));
        QCOMPARE(s.page->currentPage(), QStringLiteral("PhoneCapture"));
        QCOMPARE(s.find<QLabel>("phoneCapturePrompt")->text(),
                 QStringLiteral("Please enter customer phone number:"));
        QCOMPARE(s.field()->country().regionCode, QStringLiteral("ZA"));
        QCOMPARE(s.field()->dialCode(), QStringLiteral("+27"));
        QCOMPARE(s.field()->accessibleName(), QStringLiteral("Phone Number"));
        QCOMPARE(s.field()->number(), QString());
        QCOMPARE(s.field()->errorText(), QString());
        // The dial code is an optional that stays empty until the field has reported one; after
        // typing it holds a value such as "+27".
        QVERIFY(!s.page->countryCode());
        QCOMPARE(s.submit()->text(), QStringLiteral("Submit"));
        QCOMPARE(s.submit()->style().color, kTeal);
        QVERIFY(std::holds_alternative<StampCaptureInitial>(s.page->bloc().state()));
        QCOMPARE(s.h.backend.requestCount(), 0);
    }

    // The dial digits of the country shown at the press, then the trimmed national number.
    void composesDialDigitsAndNationalNumber_data() {
        QTest::addColumn<QString>("countryBefore"); // picked before typing; empty: none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("countryAfter"); // picked after typing, without an edit
        QTest::addColumn<QString>("sent");
        const auto row = [](const char* name, const char* before, const char* typed,
                            const char* after, const char* sent) {
            QTest::newRow(name) << QString::fromUtf8(before) << QString::fromUtf8(typed)
                                << QString::fromUtf8(after) << QString::fromUtf8(sent);
        };
        // The plus sign is left out of the dial code: "27" followed by "831234567" gives
        // "27831234567".
        row("South Africa", "", "831234567", "", "27831234567");
        // As South Africans write it: trunk prefix and spaces are dropped.
        row("South Africa as written", "", "072 123 4567", "", "27721234567");
        row("South Africa with dashes", "", "072-123-4567", "", "27721234567");
        // The country code already in the text must not be doubled: "+27 72 123 4567" reduces to
        // "721234567" before "27" is put in front.
        row("South Africa in international form", "", "+27 72 123 4567", "", "27721234567");
        row("South Africa with the call prefix", "", "0027 72 123 4567", "", "27721234567");
        row("blanks around", "", " 8312345 ", "", "278312345");
        row("United Kingdom", "GB", "7400123456", "", "447400123456");
        row("United Kingdom as written", "GB", "07400 123456", "", "447400123456");
        row("Nigeria", "NG", "8021234567", "", "2348021234567");
        row("United States", "US", "2015550123", "", "12015550123");
        row("country picked after the last edit", "", "831234567", "GB", "44831234567");
        // The leading zero is dropped even though the country changes afterwards: "072 123 4567"
        // becomes "721234567", and the press adds the "44" of the country then shown.
        row("written nationally, country picked after", "", "072 123 4567", "GB", "44721234567");
        row("too short is still sent", "", "8312", "", "278312");
        row("letters are sent as typed", "", "83abc", "", "2783abc");
    }
    void composesDialDigitsAndNationalNumber() {
        QFETCH(QString, countryBefore);
        QFETCH(QString, typed);
        QFETCH(QString, countryAfter);
        QFETCH(QString, sent);
        Screen s;
        s.h.backend.onPost(kLoadPath, 201, kProgress);
        if (!countryBefore.isEmpty()) s.field()->setCountry(countryBefore);
        s.type(typed);
        // Changes the country without touching the text, so a number composed at the last edit
        // would still carry the earlier dial code and fail the row.
        if (!countryAfter.isEmpty()) s.field()->setCountry(countryAfter);
        s.pressSubmit();
        QCOMPARE(s.sentNumber(), sent);
        // The reply opens one dialog; waiting for it lets the load run to its end before the
        // Screen is destroyed.
        QTRY_COMPARE(s.h.overlays().count(), 1);
    }

    // Through the picker, as staff do it: the number is typed first, the country chosen after.
    void aCountryPickedAfterTypingIsTheOneSent() {
        Screen s;
        s.h.backend.onPost(kLoadPath, 201, kProgress);
        s.type(QStringLiteral("821234567"));
        QTest::mouseClick(s.field()->countryButton(), Qt::LeftButton);
        CountryPicker* picker = s.field()->picker();
        QVERIFY(picker);
        QTest::keyClicks(picker->searchBox(), QStringLiteral("united kingdom"));
        QTest::keyClick(picker->searchBox(), Qt::Key_Return);
        QCOMPARE(s.field()->country().regionCode, QStringLiteral("GB"));
        // The last edit was made with South Africa shown; the press is what counts.
        QCOMPARE(s.page->countryCode(), std::optional<QString>(QStringLiteral("+27")));
        // The overlays must be gone before Enter goes to the number input, so that the key submits
        // the number with nothing still open above it.
        QTRY_COMPARE(s.h.overlays().count(), 0);
        QTest::keyClick(s.input(), Qt::Key_Return);
        QCOMPARE(s.sentNumber(), QStringLiteral("44821234567"));
    }

    void theLoadBodyCarriesANullCardNumber() {
        Screen s;
        s.h.backend.onPost(kLoadPath, 201, kProgress);
        s.type(QStringLiteral("831234567"));
        QTest::keyClick(s.input(), Qt::Key_Return); // Enter submits as "Submit" does
        QVERIFY(s.h.backend.waitForRequests(1));
        const auto request = s.h.backend.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, kLoadPath);
        // Compares raw bytes, so key order counts, and a field left out is not the same as one
        // sent as null.
        QCOMPARE(
            request.body,
            QByteArray(
                R"({"organizationId":"42","points":1,"programId":"p-7","phoneNumber":"27831234567","proofUrl":null,"cardNumber":null,"employeeId":null})"));
    }

    void aTooShortNumberIsFlaggedAndStillSent() {
        Screen s;
        s.h.backend.onPost(kLoadPath, 201, kProgress);
        s.type(QStringLiteral("8312"));
        // The error appears while typing, before any press, and does not block the submission that
        // follows.
        QCOMPARE(s.field()->errorText(), QStringLiteral("Invalid Mobile Number"));
        s.pressSubmit();
        QCOMPARE(s.sentNumber(), QStringLiteral("278312"));
    }

    void aBlankNumberSendsNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "    ";
    }
    void aBlankNumberSendsNothing() {
        QFETCH(QString, typed);
        Screen s;
        s.type(typed);
        s.pressSubmit();
        // Tries the second way to submit as well, since the button and the Enter key must both
        // refuse a blank number.
        QTest::keyClick(s.input(), Qt::Key_Return);
        // An absence cannot be polled for: a count of zero would pass at once. Settling first
        // gives a stray request or dialog time to show up.
        QVERIFY(test::waitUntilSettled({test::watched(s.page->bloc())}, &s.h.backend));
        QVERIFY(std::holds_alternative<StampCaptureInitial>(s.page->bloc().state()));
        QCOMPARE(s.h.backend.requestCount(), 0);
        QCOMPARE(s.h.overlays().count(), 0);
    }

    void thePickerStaysUsableWhileLoading() {
        Screen s;
        s.h.backend.on("POST", kLoadPath, FakeBackend::Reply{201, kProgress, 400});
        s.type(QStringLiteral("831234567"));
        s.pressSubmit();
        // Catches the state between request and reply, so the checks up to the next wait must run
        // before the answer arrives.
        QTRY_VERIFY(s.loading());
        QVERIFY(std::holds_alternative<LoadingPhoneCaptureState>(s.page->bloc().state()));
        // The picker stays usable while loading (the spinner, Enter and the field are checked
        // for the three form screens in test_capture_forms).
        QVERIFY(s.field()->countryButton()->isEnabled());
        QTRY_COMPARE(s.h.overlays().count(), 1);
        QVERIFY(!s.loading());
    }

    void successOpensTheGoalDialogCountsAndClearsForTheNextCustomer_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("reached");
        QTest::newRow("progress") << kProgress << false;
        QTest::newRow("reached") << kReached << true;
    }
    void successOpensTheGoalDialogCountsAndClearsForTheNextCustomer() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, reached);
        Screen s;
        // Waits for the starting count to be in place, so that the later 6 can only mean 5 plus
        // one stamp.
        QTRY_COMPARE(s.h.counter(test::Counter::Stamps), 5);
        // A spy records only signals emitted after it is created, so it has to exist before the
        // submission.
        QSignalSpy rings(&SoundPlayer::instance(), &SoundPlayer::playRequested);
        s.h.backend.onPost(kLoadPath, 201, answer);
        // A country other than the home one is needed here; with South Africa kept, the return to
        // "ZA" checked below would prove nothing.
        s.field()->setCountry(QStringLiteral("GB"));
        s.type(QStringLiteral("7400123456"));
        s.pressSubmit();
        QTRY_COMPARE(s.h.overlays().count(), 1);
        QWidget* dialog = s.h.overlays().top()->content();
        if (reached)
            QVERIFY(qobject_cast<GoalReachedModal*>(dialog));
        else
            QVERIFY(qobject_cast<GoalProgressModal*>(dialog));
        // The sound is asked for once when the goal is reached and not at all for mere progress.
        QCOMPARE(rings.count(), reached ? 1 : 0);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("goalPointsLine"))->text(),
                 reached ? QStringLiteral("10 / 10 points") : QStringLiteral("3 / 10 points"));
        QCOMPARE(s.field()->number(), QString());
        // Back on the home country; the dial code reported last stays as it was.
        QCOMPARE(s.field()->country().regionCode, QStringLiteral("ZA"));
        QCOMPARE(s.page->countryCode(), std::optional<QString>(QStringLiteral("+44")));
        QTRY_COMPARE(s.h.counter(test::Counter::Stamps), 6);
        // Compared without waiting, so the stored count must already be written by the time the
        // shown one reads 6.
        QCOMPARE(s.h.storedCounter(test::Counter::Stamps), 6);
        QVERIFY(s.submit()->isVisible());

        // The next customer's number is read for the home country.
        s.h.overlays().dismissTop();
        QTRY_COMPARE(s.h.overlays().count(), 0);
        s.type(QStringLiteral("0721234567"));
        s.pressSubmit();
        // The backend counts requests from the start, so the second customer's load is number 2.
        QVERIFY(s.h.backend.waitForRequests(2));
        // "0721234567" loses its zero and gains "27"; had the United Kingdom stayed selected,
        // "44721234567" would have gone out.
        QVERIFY(s.h.backend.lastRequest().body.contains(R"("phoneNumber":"27721234567")"));
    }

    void failureShowsTheHoldersTextAndKeepsTheNumber_data() {
        QTest::addColumn<bool>("program");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << true << 400 << "Failed to capture customer points.";
        QTest::newRow("server error") << true << 500 << "Failed to capture customer points.";
        // The 201 in this row is never used: without a program no request is sent, and the message
        // comes from the app itself.
        QTest::newRow("no program") << false << 201 << "Please select program on the menu.";
    }
    void failureShowsTheHoldersTextAndKeepsTheNumber() {
        QFETCH(bool, program);
        QFETCH(int, status);
        QFETCH(QString, message);
        Screen s(program);
        QTRY_COMPARE(s.h.counter(test::Counter::Stamps), 5);
        // Failing statuses are sent with a body that reads like a success, so the status alone has
        // to decide the outcome.
        s.h.backend.onPost(kLoadPath, status, kProgress);
        s.type(QStringLiteral("831234567"));
        s.pressSubmit();
        QTRY_COMPARE(s.h.overlays().count(), 1);
        auto* dialog = qobject_cast<ErrorDialog*>(s.h.overlays().top()->content());
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"))->text(), message);
        // The text stays exactly as typed, so the person can send it again.
        QCOMPARE(s.field()->number(), QStringLiteral("831234567"));
        QCOMPARE(s.h.backend.requestCount(), program ? 1 : 0);
        // Both the page's bloc and the session have to come to rest first; reading 5 straight away
        // would not rule out an increment still on its way.
        QVERIFY(test::waitUntilSettled(
            {test::watched(s.page->bloc()), test::watched(s.h.session())}, &s.h.backend));
        QCOMPARE(s.h.counter(test::Counter::Stamps), 5);
        QCOMPARE(s.h.storedCounter(test::Counter::Stamps), 5);
    }

    void leavingDuringALoadShowsNothingAndCountsNothing() {
        Screen s;
        QTRY_COMPARE(s.h.counter(test::Counter::Stamps), 5);
        // Answers with a reached goal, the result with the most visible effects, so a reply
        // handled after leaving would show up as a dialog or a sixth stamp.
        s.h.backend.on("POST", kLoadPath, FakeBackend::Reply{201, kReached, 300});
        s.type(QStringLiteral("831234567"));
        s.pressSubmit();
        // The request must be out before the page is left; otherwise the test would not cover a
        // load in progress.
        QVERIFY(s.h.backend.waitForRequests(1));
        // Taken while the page still exists, because its bloc can no longer be reached through the
        // page pointer once that turns null below.
        const auto holder = test::watched(s.page->bloc());
        QTest::mouseClick(s.find<Button>("homeButton"), Qt::LeftButton);
        QTRY_VERIFY(s.page.isNull());
        QVERIFY(s.h.backend.waitForReplies(1)); // the answer is out
        // and read by the holder, whose handler has ended
        QVERIFY(test::waitUntilSettled({holder, test::watched(s.h.session())}, &s.h.backend));
        QCOMPARE(s.h.overlays().count(), 0);
        QCOMPARE(s.h.counter(test::Counter::Stamps), 5);
        QCOMPARE(s.h.storedCounter(test::Counter::Stamps), 5);
    }
};

// Supplies main() with an application object, which widgets need. The include after it brings in
// the meta-object code for a Q_OBJECT class defined in a source file, and has to follow the class.
QTEST_MAIN(PhoneCapturePageTest)
#include "test_phone_capture_page.moc"
