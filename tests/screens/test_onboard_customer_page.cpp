// The onboard customer screen inside the real application root, against the fake backend:
// the composed request, the required-fields rule, the notices, the reset after a success and
// the spinner.
#include "constants/routes.h"
#include "platform/http/http_client.h"
#include "platform/overlay/overlay_host.h"
#include "screens/onboard/onboard_customer_page.h"
#include "support/app_harness.h"
#include "support/settle.h"
#include "widgets/button.h"
#include "widgets/phone_field.h"
#include "widgets/progress_spinner.h"
#include "widgets/snack_bar.h"
#include "widgets/switch.h"
#include "widgets/top_bar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using namespace tavrin;
using test::FakeBackend;

namespace {

// Used both to script the backend's reply and to check the path of the request, so the two cannot
// drift apart.
const QByteArray kRegisterPath = "/loyalty-client";

// The app on the onboard customer screen, signed in, with a stand-in "/home".
struct Screen {
    // Declared before `page` and so built first: the constructor needs the running application in
    // order to open the screen.
    test::AppHarness h;
    // Turns null when the router destroys the page, which `leavingMidRequestShowsNoNotice` waits
    // for.
    QPointer<OnboardCustomerPage> page;

    // With `program` false the session has no loyalty program selected, the case in which a
    // registration is refused before any request. The order in the body matters: the home route
    // and the session must exist before the page opens.
    explicit Screen(bool program = true, QSize size = {800, 700})
        : h(test::staffSession({.program = test::when(program, test::lunchClub())}), size) {
        h.stubRoutes({Routes::home});
        h.signIn();
        page = h.open<OnboardCustomerPage>(Routes::onboardCustomer);
    }
    // These lookups go through `page` without a check, so they hold only while the page is open.
    QLineEdit* name() const { return page->nameController(); }
    QLineEdit* email() const { return page->emailController(); }
    PhoneNumberField* phone() const { return page->phoneField(); }
    Switch* optIn() const { return page->optInSwitch(); }
    Button* submit() const { return page->findChild<Button*>(QStringLiteral("submitButton")); }
    // Page 1 of the result area is the spinner, page 0 the submit button.
    bool busy() const {
        return page->findChild<QStackedWidget*>(QStringLiteral("onboardCustomerResultArea"))
                   ->currentIndex() == 1;
    }
    // Adds to what the fields hold and does not clear them. The two encodings agree only for plain
    // ASCII: "é" is two bytes in UTF-8 and one in Latin-1, so a name with it is inserted in one go
    // instead of typed.
    void fill(const QString& n, const QString& e, const QString& number) const {
        // QTest types ASCII only: anything else is put in as an input method would.
        if (n.toUtf8() == n.toLatin1())
            QTest::keyClicks(name(), n);
        else
            name()->insert(n);
        QTest::keyClicks(email(), e);
        QTest::keyClicks(phone()->input(), number);
    }
    void pressSubmit() const { QTest::mouseClick(submit(), Qt::LeftButton); }
    // The text of the notice on display, empty when none shows.
    QString notice() const {
        // A notice that is still registered but no longer visible counts as none, so tests see
        // what a person would see.
        auto* bar = qobject_cast<SnackBar*>(h.app.overlays().notice());
        return bar && bar->isVisible() ? bar->message() : QString();
    }
    // A body that is not a JSON object gives an empty object, whose values read as an empty string
    // or false.
    QJsonObject sentBody() const {
        return QJsonDocument::fromJson(h.backend.lastRequest().body).object();
    }
};

} // namespace

// Each test or data row starts from a new `Screen`, so requests are counted from zero and no
// notice carries over from another test.
class OnboardCustomerPageTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opensEmptyOnItsOwnWithThePlainBar() {
        Screen s;
        QVERIFY(s.page);
        QCOMPARE(s.h.router().currentRoute(), QStringLiteral("/onboardcustomer"));
        // Not wrapped: the route's screen is the page itself.
        QCOMPARE(s.h.router().currentScreen(), s.page.data());
        QVERIFY(qobject_cast<PlainTopBar*>(s.page->bar()));
        QCOMPARE(s.page->navbar(), nullptr);
        QCOMPARE(s.page->bar()->title(), QStringLiteral("Onboard Customer"));
        QCOMPARE(s.page->currentPage(), QStringLiteral("Home"));
        QCOMPARE(s.name()->accessibleName(), QStringLiteral("Customer Name"));
        QCOMPARE(s.email()->accessibleName(), QStringLiteral("Email (Optional)"));
        QCOMPARE(s.phone()->accessibleName(), QStringLiteral("Phone Number"));
        QCOMPARE(s.phone()->country().regionCode, QStringLiteral("ZA"));
        QCOMPARE(s.optIn()->text(), QStringLiteral("Opt-in for Marketing"));
        QVERIFY(!s.optIn()->isChecked());
        // No dial code is reported until a country has been picked, although the field already
        // starts on South Africa.
        QVERIFY(!s.page->countryCode());
        QCOMPARE(s.submit()->text(), QStringLiteral("Submit"));
        QCOMPARE(s.submit()->style().color, kTeal);
        auto* home = s.page->findChild<Button*>(QStringLiteral("homeButton"));
        QCOMPARE(home->text(), QStringLiteral("Home"));
        QCOMPARE(home->style().color, QColor(Qt::black));
        // Focus arrives through the event loop after the page opens, so it is polled for.
        QTRY_COMPARE(QApplication::focusWidget(), s.name());
        QVERIFY(std::holds_alternative<CustomerInitial>(s.page->bloc().state()));
        QCOMPARE(s.notice(), QString());
        // "Home" leads to "/home".
        QTest::mouseClick(home, Qt::LeftButton);
        QTRY_COMPARE(s.h.router().currentRoute(), QStringLiteral("/home"));
    }

    void addUserOnTheLoyaltyHomeLeadsHere() {
        // Uses the harness directly, because `Screen` would open the onboard page itself instead
        // of arriving there through the tile.
        test::AppHarness h(test::staffSession({.program = test::lunchClub()}));
        h.signIn();
        QVERIFY(h.open(Routes::programsCapture));
        auto* tile = h.find<QAbstractButton>(QStringLiteral("addUserTile"));
        QVERIFY(tile);
        QTest::mouseClick(tile, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<OnboardCustomerPage*>(h.router().currentScreen()));
    }

    // The whole body of one registration, byte for byte.
    void sendsTheComposedCustomer_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("countryBefore"); // picked before typing; empty: none
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("countryAfter"); // picked after typing, without an edit
        QTest::addColumn<bool>("optIn");
        QTest::addColumn<QByteArray>("body");
        // Builds the expected body with its keys in the order they are sent. `email` is passed as
        // raw JSON, so a caller gives either a quoted string or the bare word null. The program
        // and organization ids come from the signed-in session and the score is the same in each
        // row.
        const auto body = [](const char* name, const char* phone, const char* email, bool optIn) {
            return QByteArray("{\"customerName\":\"") + name + "\",\"customerPhoneNumber\":\"" +
                   phone + "\",\"customerEmail\":" + email +
                   ",\"programId\":\"p-7\",\"organizationId\":\"42\",\"optInMarketing\":" +
                   (optIn ? "true" : "false") + ",\"currentScore\":1}";
        };
        // The dial code without its plus sign goes in front of the national number: 27 and
        // 821234567 give 27821234567.
        QTest::newRow("South Africa, e-mail, opted in")
            << "Thandi Nkosi"
            << "thandi@example.org"
            << ""
            << "821234567"
            << "" << true << body("Thandi Nkosi", "27821234567", "\"thandi@example.org\"", true);
        // An e-mail left empty is sent as null and not as an empty string.
        QTest::newRow("no e-mail is null, opted out")
            << "Thandi"
            << ""
            << ""
            << "821234567"
            << "" << false << body("Thandi", "27821234567", "null", false);
        // The two text fields are treated differently: the name loses its outer blanks, the e-mail
        // keeps them.
        QTest::newRow("name trimmed, e-mail as typed")
            << "  Thandi  "
            << " t@example.org "
            << ""
            << "821234567"
            << "" << false << body("Thandi", "27821234567", "\" t@example.org \"", false);
        // Only a truly empty e-mail becomes null; three blanks are not empty and go out as three
        // blanks.
        QTest::newRow("e-mail of blanks sent as typed")
            << "Thandi"
            << "   "
            << ""
            << "821234567"
            << "" << false << body("Thandi", "27821234567", "\"   \"", false);
        // The spaces and the leading zero of the national form are dropped: 072 123 4567 becomes
        // 721234567, and with the dial code 27721234567.
        QTest::newRow("South African number as written")
            << "Thandi"
            << ""
            << ""
            << "072 123 4567"
            << "" << false << body("Thandi", "27721234567", "null", false);
        // The dial code is already in the number and must not be added twice: the result is the
        // same as in the row above.
        QTest::newRow("pasted in international form")
            << "Thandi"
            << ""
            << ""
            << "+27 72 123 4567"
            << "" << false << body("Thandi", "27721234567", "null", false);
        // The zero is dropped for this country as well: 07400 123456 becomes 7400123456, and with
        // 44 in front 447400123456.
        QTest::newRow("United Kingdom as written")
            << "Olivia"
            << ""
            << "GB"
            << "07400 123456"
            << "" << false << body("Olivia", "447400123456", "null", false);
        QTest::newRow("United Kingdom")
            << "Olivia"
            << ""
            << "GB"
            << "7400123456"
            << "" << false << body("Olivia", "447400123456", "null", false);
        // The digits are typed under South Africa and stay as they are; only the prefix follows
        // the later choice, so 821234567 goes out as 44821234567 and not with 27.
        QTest::newRow("country picked after the last edit gives its dial code")
            << "Olivia"
            << ""
            << ""
            << "821234567"
            << "GB" << false << body("Olivia", "44821234567", "null", false);
        // The length check of the field is advice to the person and does not block the request:
        // 8212 goes out as 278212.
        QTest::newRow("too short is flagged and still sent")
            << "Olivia"
            << ""
            << ""
            << "8212"
            << "" << false << body("Olivia", "278212", "null", false);
        QTest::newRow("quotes, backslash and emoji")
            << QString::fromUtf8("O\"Neil \\ \xF0\x9F\x98\x80") << ""
            << ""
            << "821234567"
            << "" << false << body("O\\\"Neil \\\\ \xF0\x9F\x98\x80", "27821234567", "null", false);
    }
    void sendsTheComposedCustomer() {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, countryBefore);
        QFETCH(QString, number);
        QFETCH(QString, countryAfter);
        QFETCH(bool, optIn);
        QFETCH(QByteArray, body);
        Screen s;
        s.h.backend.onPost(kRegisterPath, 201);
        // The country is set before or after the typing as the row asks, because the number is
        // read for the country chosen at the time of the edit.
        if (!countryBefore.isEmpty()) s.phone()->setCountry(countryBefore);
        s.fill(name, email, number);
        if (!countryAfter.isEmpty()) s.phone()->setCountry(countryAfter);
        if (optIn) QTest::mouseClick(s.optIn(), Qt::LeftButton);
        QCOMPARE(s.page->optInMarketing(), optIn);
        s.pressSubmit();
        QVERIFY(s.h.backend.waitForRequests(1));
        const auto& request = s.h.backend.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, kRegisterPath);
        // Compares raw bytes, so key order, escaping and spacing are fixed along with the values.
        QCOMPARE(request.body, body);
        // Waiting for the notice also lets the registration finish before the `Screen` is torn
        // down.
        QTRY_COMPARE(s.notice(), QStringLiteral("Customer successfully onboarded!"));
    }

    void aVeryLongNameIsSentWhole() {
        Screen s;
        s.h.backend.onPost(kRegisterPath, 201);
        // Well under the 32767 characters a QLineEdit takes by default, so any shortening would
        // come from the code that composes the request.
        const QString name(10000, QLatin1Char('n'));
        s.name()->setText(name);
        QTest::keyClicks(s.phone()->input(), QStringLiteral("821234567"));
        s.pressSubmit();
        QVERIFY(s.h.backend.waitForRequests(1));
        QCOMPARE(s.sentBody().value(QStringLiteral("customerName")).toString(), name);
    }

    void missingRequiredFieldsSendNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::newRow("nothing") << ""
                                 << "";
        QTest::newRow("only a name") << "Thandi"
                                     << "";
        QTest::newRow("only a number") << ""
                                       << "821234567";
        QTest::newRow("a name of blanks") << "   "
                                          << "821234567";
        QTest::newRow("a number of blanks") << "Thandi"
                                            << "   ";
    }
    void missingRequiredFieldsSendNothing() {
        QFETCH(QString, name);
        QFETCH(QString, number);
        Screen s;
        // The backend would accept a request if one came. A stray one would then succeed and empty
        // the form, so the checks on the kept texts would fail as well as the count.
        s.h.backend.onPost(kRegisterPath, 201);
        s.fill(name, QStringLiteral("t@example.org"), number);
        s.pressSubmit();
        // Compared without waiting: the refusal is decided during the click itself.
        QCOMPARE(s.notice(), QStringLiteral("Enter all required fields!"));
        // Enter in the number is the same press.
        QTest::keyClick(s.phone()->input(), Qt::Key_Return);
        // A request leaves through the event loop, so the bloc and the backend are given time to
        // settle before the count of zero is trusted.
        QVERIFY(test::waitUntilSettled({test::watched(s.page->bloc())}, &s.h.backend));
        QCOMPARE(s.h.backend.requestCount(), 0);
        QVERIFY(std::holds_alternative<CustomerInitial>(s.page->bloc().state()));
        QCOMPARE(s.name()->text(), name);
        QCOMPARE(s.email()->text(), QStringLiteral("t@example.org"));
        QCOMPARE(s.phone()->number(), number);
    }

    void aSuccessEmptiesTheFormForTheNextCustomer() {
        Screen s;
        s.h.backend.onPost(kRegisterPath, 201);
        // Moves away from the home country first, so that the return to it after the success can
        // be seen.
        s.phone()->setCountry(QStringLiteral("GB"));
        s.fill(QStringLiteral("Olivia"), QStringLiteral("olivia@example.org"),
               QStringLiteral("7400123456"));
        QTest::mouseClick(s.optIn(), Qt::LeftButton);
        QStringList emptied;
        // Attached after the form has been filled, so the list holds just the clearing done by the
        // reset.
        const auto record = [&emptied](QLineEdit* edit, const QString& what) {
            QObject::connect(edit, &QLineEdit::textChanged, edit,
                             [&emptied, what](const QString& t) {
                                 if (t.isEmpty()) emptied << what;
                             });
        };
        record(s.email(), QStringLiteral("email"));
        record(s.name(), QStringLiteral("name"));
        record(s.phone()->input(), QStringLiteral("phone"));
        s.pressSubmit();
        QTRY_COMPARE(s.notice(), QStringLiteral("Customer successfully onboarded!"));
        // Comparing the whole list fixes the order of the reset and shows that each field was
        // emptied once.
        QCOMPARE(emptied, (QStringList{"email", "name", "phone"}));
        QVERIFY(!s.optIn()->isChecked());
        // Back on the home country; the dial code reported last stays as it was.
        QCOMPARE(s.phone()->country().regionCode, QStringLiteral("ZA"));
        // Picking a country reports its dial code, but the reset does not report one, so the page
        // still says +44 while the field is back on ZA. The next number must therefore not be
        // composed from this value.
        QCOMPARE(s.page->countryCode(), std::optional<QString>(QStringLiteral("+44")));
        // Emptying the number is not an edit by the person, so the field must not complain that it
        // is blank.
        QCOMPARE(s.phone()->errorText(), QString());
        // The next customer's number is read for the home country.
        s.fill(QStringLiteral("Jack"), QString(), QStringLiteral("0721234567"));
        s.pressSubmit();
        QVERIFY(s.h.backend.waitForRequests(2));
        QCOMPARE(s.sentBody().value(QStringLiteral("customerPhoneNumber")).toString(),
                 QStringLiteral("27721234567"));
        QCOMPARE(s.sentBody().value(QStringLiteral("optInMarketing")).toBool(), false);
    }

    void aFailureIsToldAndTheFieldsKept_data() {
        QTest::addColumn<bool>("program");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        const QString saveFailed = QStringLiteral("Error: Exception: Failed to save customer");
        // A 200 counts as a failure too: of the statuses tried in these tests, 201 is the one
        // taken as a success.
        QTest::newRow("200") << true << 200 << saveFailed;
        QTest::newRow("400 bad phone") << true << 400 << saveFailed;
        QTest::newRow("409 already registered") << true << 409 << saveFailed;
        QTest::newRow("500") << true << 500 << saveFailed;
        // The backend is scripted to accept, so the failure can come only from the missing
        // program. Its text also lacks the "Exception:" part that a refused save has.
        QTest::newRow("no program selected") << false << 201 << "Error: program not found";
    }
    void aFailureIsToldAndTheFieldsKept() {
        QFETCH(bool, program);
        QFETCH(int, status);
        QFETCH(QString, notice);
        Screen s(program);
        s.h.backend.onPost(kRegisterPath, status, R"({"message":"refused"})");
        s.fill(QStringLiteral("Thandi"), QStringLiteral("t@example.org"),
               QStringLiteral("821234567"));
        QTest::mouseClick(s.optIn(), Qt::LeftButton);
        s.pressSubmit();
        QTRY_COMPARE(s.notice(), notice);
        // Without a program nothing is sent at all; otherwise a refusal is not tried again on its
        // own.
        QCOMPARE(s.h.backend.requestCount(), program ? 1 : 0);
        QCOMPARE(s.name()->text(), QStringLiteral("Thandi"));
        QCOMPARE(s.email()->text(), QStringLiteral("t@example.org"));
        QCOMPARE(s.phone()->number(), QStringLiteral("821234567"));
        QVERIFY(s.optIn()->isChecked());
        QVERIFY(!s.busy());
    }

    // A backend that does not answer at all within the request's deadline: the notice says
    // so in a plain sentence, and the form is kept for another try.
    void aBackendPastTheDeadlineIsToldPlainly() {
        // The deadline belongs to the whole process, so it would leak into later tests. The guard
        // puts it back even when a failed check returns early, and since it is declared before the
        // `Screen`, it runs after the screen has been destroyed.
        const auto deadline = http::requestDeadline();
        const auto restore = qScopeGuard([deadline] { http::setRequestDeadline(deadline); });
        // 1000 milliseconds appear as "1 second" in the notice, in the singular; another value
        // here changes the expected text.
        http::setRequestDeadline(std::chrono::milliseconds(1000));
        Screen s;
        FakeBackend::Reply never;
        never.neverAnswer = true;
        s.h.backend.on("POST", kRegisterPath, never);
        s.fill(QStringLiteral("Thandi"), QString(), QStringLiteral("821234567"));
        s.pressSubmit();
        // The longer timeout leaves room for the deadline to pass on a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(
            s.notice(),
            QStringLiteral("Error: Exception: The backend did not answer within 1 second."), 10000);
        QCOMPARE(s.h.backend.requestCount(), 1);
        QCOMPARE(s.name()->text(), QStringLiteral("Thandi"));
        QCOMPARE(s.phone()->number(), QStringLiteral("821234567"));
    }

    void theSpinnerReplacesSubmitWhileSaving() {
        Screen s;
        // The late reply keeps the request in flight while the spinner, the second press and the
        // typing are checked.
        s.h.backend.on("POST", kRegisterPath, FakeBackend::Reply{201, {}, 400});
        s.fill(QStringLiteral("Thandi"), QString(), QStringLiteral("821234567"));
        s.pressSubmit();
        QTRY_VERIFY(s.busy());
        QVERIFY(std::holds_alternative<CustomerSubmitting>(s.page->bloc().state()));
        QVERIFY(s.page->findChild<ProgressSpinner*>(QStringLiteral("captureSpinner"))->isVisible());
        QVERIFY(!s.submit()->isVisible());
        // Enter in the number sends nothing more; the fields stay editable.
        QTest::keyClick(s.phone()->input(), Qt::Key_Return);
        // The fields must not be locked during a save: the typed text lands after what is already
        // there.
        QTest::keyClicks(s.name(), QStringLiteral(" Jr"));
        QCOMPARE(s.name()->text(), QStringLiteral("Thandi Jr"));
        QTRY_COMPARE(s.notice(), QStringLiteral("Customer successfully onboarded!"));
        QVERIFY(!s.busy());
        // Counted after the save has ended, so a second request from the Enter press above would
        // have been seen.
        QCOMPARE(s.h.backend.requestCount(), 1);
    }

    void leavingMidRequestShowsNoNotice() {
        Screen s;
        s.h.backend.on("POST", kRegisterPath, FakeBackend::Reply{201, {}, 300});
        s.fill(QStringLiteral("Thandi"), QString(), QStringLiteral("821234567"));
        s.pressSubmit();
        QVERIFY(s.h.backend.waitForRequests(1));
        // Watches the bloc's lifetime without extending it, and the page is not needed to ask
        // about it later.
        std::weak_ptr<const void> holder = s.page->bloc().shared_from_this();
        QTest::mouseClick(s.page->findChild<Button*>(QStringLiteral("homeButton")), Qt::LeftButton);
        QTRY_VERIFY(!s.page);
        // The reply must really have been sent and the bloc released before the notice is checked;
        // any earlier, its absence would prove nothing.
        QVERIFY(s.h.backend.waitForReplies(1));
        QTRY_VERIFY(holder.expired());
        QCOMPARE(s.notice(), QString());
    }

    void enterWalksDownTheForm() {
        Screen s;
        // The walk starts from the name field, so the opening focus is awaited first; it could
        // otherwise arrive late and undo a step.
        QTRY_COMPARE(QApplication::focusWidget(), s.name());
        QTest::keyClick(s.name(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s.email());
        QTest::keyClick(s.email(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s.phone()->input());
        // Enter on the way down only moves the focus: with the required fields empty, a submit
        // would have shown the notice about them.
        QCOMPARE(s.h.backend.requestCount(), 0);
        QCOMPARE(s.notice(), QString());
    }
};

// Supplies `main` with a QApplication, which the widgets and the focus checks need. The moc output
// is included below because the test class is declared in this source file.
QTEST_MAIN(OnboardCustomerPageTest)
#include "test_onboard_customer_page.moc"
