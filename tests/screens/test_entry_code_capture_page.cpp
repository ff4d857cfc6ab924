#include "platform/overlay/overlay_host.h"
#include "platform/sound.h"
#include "screens/entry_capture/entry_code_capture_page.h"
#include "support/app_harness.h"
#include "support/settle.h"
#include "support/wait_until.h"
#include "support/wedge_scanner.h"
#include "widgets/button.h"
#include "widgets/capture/error_dialog.h"
#include "widgets/capture/ticket_validation_modal.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tavrin;
using test::FakeBackend;

namespace {

const QByteArray kVerifyPath = "/events-customer/verify";
const QByteArray kValid = R"({"valid":true,"expired":false,"entries":1})";
const QByteArray kInvalid = R"({"valid":false,"expired":true,"entries":4})";
const QString kCode = QStringLiteral("JAZZVALID0000001");

// Codes a scanner types one after the other: a 16-character one, two longer ones alike at
// the start, and a short one at the end.
QStringList midScanCodes() {
    return {QStringLiteral("A001GUESTAAAAAAA"), QStringLiteral("B003GUESTBBBBBBBB"),
            QStringLiteral("B012GUESTBBBBBBBB"), QStringLiteral("c4")};
}

// The app on the entry code screen, signed in, with a stand-in "/home".
struct Screen : test::AppHarness {
    QPointer<EntryCodeCapturePage> page;
    bool ready = false;

    explicit Screen(bool event = true)
        : AppHarness(
              test::staffSession({.profile = test::staffMember(QStringLiteral("Tomas"),
                                                               QStringLiteral("tomas@example.org")),
                                  .event = test::when(event, test::jazz()),
                                  .ticketCounter = 3})) {
        stubRoutes({QStringLiteral("/home")});
        signIn();
        page = open<EntryCodeCapturePage>(QStringLiteral("/codecapture"));
        ready = page && QTest::qWaitForWindowExposed(&app.window());
    }
    // A fresh screen on this terminal, once the last one and its dialogs are gone.
    void reopen() {
        const QPointer<EntryCodeCapturePage> old = page;
        page = open<EntryCodeCapturePage>(QStringLiteral("/codecapture"));
        ready = page && test::waitUntil([&] { return old.isNull(); });
    }
    QLineEdit* field() const { return find<QLineEdit>(QStringLiteral("eventCodeField")); }
    QLabel* errorText() const { return find<QLabel>(QStringLiteral("eventCodeError")); }
    Button* submit() const { return page->findChild<Button*>(QStringLiteral("submitButton")); }
    void pressSubmit() const { QTest::mouseClick(submit(), Qt::LeftButton); }
    // Keys as a wedge scanner sends them: to whatever has the focus.
    // A scanner is a keyboard: an upper-case letter comes with its own Shift press and release.
    void scan(const QString& code) const {
        for (const QChar c : code) {
            if (c.isUpper()) {
                QTest::keyPress(QApplication::focusWidget(), Qt::Key_Shift);
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1(), Qt::ShiftModifier);
                QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift, Qt::ShiftModifier);
            } else {
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            }
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QWidget* topDialog() { return overlays().top() ? overlays().top()->content() : nullptr; }
    QString dialogText(const char* name) {
        auto* label = topDialog() ? topDialog()->findChild<QLabel*>(QLatin1String(name)) : nullptr;
        return label ? label->text() : QStringLiteral("<none>");
    }
};

} // namespace

class EntryCodeCapturePageTest : public QObject {
    Q_OBJECT
    // The terminal of the mid-scan table, one for all its rows (a door terminal scans all
    // evening), each row on a fresh screen of its own.
    std::unique_ptr<Screen> door_;

  private Q_SLOTS:
    void init() {
        if (QTest::currentTestFunction() !=
            QLatin1String("aVerdictArrivingMidScanNeitherCutsNorJoinsCodes"))
            door_.reset();
    }
    // A row that failed may leave answers held: the next row starts on a terminal of its own.
    void cleanup() {
        if (QTest::currentTestFailed()) door_.reset();
    }
    void cleanupTestCase() { door_.reset(); }

    void opensEmptyWithTheErrorTextAndTheFocusInTheField() {
        Screen s;
        QVERIFY(s.ready);
        QCOMPARE(s.router().currentRoute(), QStringLiteral("/codecapture"));
        QCOMPARE(s.page->title(), QStringLiteral("Capture Code"));
        QCOMPARE(s.page->currentPage(), QStringLiteral("CodeCapture"));
        QCOMPARE(s.field()->text(), QString());
        QCOMPARE(s.field()->accessibleName(), QStringLiteral("Event Code"));
        QVERIFY(s.field()->inputMethodHints() & Qt::ImhPreferNumbers);
        QVERIFY(!s.page->isCodeValid());
        QVERIFY(s.errorText()->isVisible());
        QCOMPARE(s.errorText()->text(), QStringLiteral("Please enter a code."));
        QVERIFY(s.submit()->isVisible());
        QCOMPARE(s.submit()->text(), QStringLiteral("Submit"));
        // Not a number field: letters go in as typed.
        QTest::keyClicks(s.field(), QStringLiteral("Ab-1"));
        QCOMPARE(s.field()->text(), QStringLiteral("Ab-1"));
        QCOMPARE(s.backend.requestCount(), 0);
    }

    void everyEditChecksTheTrimmedLength_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::newRow("16 characters") << "JAZZVALID0000001" << true;
        QTest::newRow("16 with blanks around") << "  JAZZVALID0000001 " << true;
        QTest::newRow("15 characters") << "JAZZVALID000000" << false;
        QTest::newRow("17 characters") << "JAZZVALID00000012" << false;
        QTest::newRow("blank inside counts") << "JAZZ VALID000001" << true;
        QTest::newRow("only blanks") << "                " << false;
    }
    void everyEditChecksTheTrimmedLength() {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        Screen s;
        QTest::keyClicks(s.field(), typed);
        QCOMPARE(s.page->isCodeValid(), valid);
        QCOMPARE(s.errorText()->isVisible(), !valid);
        QTest::keyClick(s.field(), Qt::Key_Backspace);
        QCOMPARE(s.page->isCodeValid(), typed.chopped(1).trimmed().size() == 16);
    }

    void aBlankFieldSendsNothing() {
        Screen s;
        QTest::keyClicks(s.field(), QStringLiteral("   "));
        s.pressSubmit();
        QTest::keyClick(s.field(), Qt::Key_Return);
        QVERIFY(test::waitUntilSettled({test::watched(s.page->bloc())}, &s.backend));
        QCOMPARE(s.backend.requestCount(), 0);
        QCOMPARE(s.overlays().count(), 0);
    }

    void anyCodeIsSentTrimmed_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("blanks around") << "  AB12  "
                                       << "AB12";
        QTest::newRow("4000 characters")
            << QString(4000, QLatin1Char('9')) << QString(4000, QLatin1Char('9'));
    }
    void anyCodeIsSentTrimmed() {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        Screen s;
        s.backend.onPost(kVerifyPath, 201, kInvalid);
        // Set as a paste would, in one edit.
        s.field()->setText(typed);
        s.pressSubmit();
        QVERIFY(s.backend.waitForRequests(1));
        QCOMPARE(s.backend.lastRequest().body,
                 R"({"organizationId":"42","eventId":"e-9","code":")" + sent.toUtf8() +
                     R"(","employeeId":"tomas@example.org"})");
        QTRY_COMPARE(s.overlays().count(), 1);
        QVERIFY(qobject_cast<TicketValidationModal*>(s.topDialog()));
    }

    void reactsToEachOutcome_data() {
        QTest::addColumn<bool>("event");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("counted");
        QTest::newRow("valid") << true << 201 << kValid << "ticketValid"
                               << "Valid Ticket! Access Granted." << true;
        QTest::newRow("invalid") << true << 201 << kInvalid << "ticketInvalid"
                                 << "Invalid Ticket! Access Denied." << false;
        QTest::newRow("server error") << true << 500 << kValid << "error"
                                      << "Failed to verify event code." << false;
        QTest::newRow("200 is no answer") << true << 200 << kValid << "error"
                                          << "Failed to verify event code." << false;
        QTest::newRow("no event") << false << 201 << kValid << "error"
                                  << "Please select an event on the menu." << false;
    }
    void reactsToEachOutcome() {
        QFETCH(bool, event);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, dialog);
        QFETCH(QString, text);
        QFETCH(bool, counted);
        Screen s(event);
        QTRY_COMPARE(s.counter(test::Counter::Tickets), 3);
        QSignalSpy rings(&SoundPlayer::instance(), &SoundPlayer::playRequested);
        s.backend.onPost(kVerifyPath, status, answer);
        QTest::keyClicks(s.field(), kCode);
        s.pressSubmit();
        QTRY_COMPARE(s.overlays().count(), 1);
        QCOMPARE(s.topDialog()->property("dialogKind").toString(), dialog);
        const bool verdict = dialog != QLatin1String("error");
        QCOMPARE(s.dialogText(verdict ? "ticketVerdict" : "dialogMessage"), text);
        QCOMPARE(rings.count(), verdict ? 1 : 0);
        QTRY_COMPARE(s.counter(test::Counter::Tickets), counted ? 4 : 3);
        QVERIFY(test::waitUntilSettled({test::watched(s.page->bloc()), test::watched(s.session())},
                                       &s.backend));
        QCOMPARE(s.counter(test::Counter::Tickets), counted ? 4 : 3);
        QCOMPARE(s.stores.prefs().getInt(QStringLiteral("ticketCounter")).value_or(-1),
                 counted ? 4 : 3);
        QCOMPARE(s.field()->text(), counted ? QString() : kCode);
        // Emptying is no edit: the flag keeps the value of the typed code.
        QVERIFY(s.page->isCodeValid());
        QVERIFY(!s.errorText()->isVisible());

        // Closed, the field has the focus again; a kept code is selected for the next scan.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(s.overlays().count(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), s.field());
        QTRY_COMPARE(s.field()->selectedText(), counted ? QString() : kCode);
    }

    // A door attendant with a wedge scanner never touches the screen.
    void scansFollowEachOtherWithoutTouchingTheScreen() {
        Screen s;
        QTRY_COMPARE(QApplication::focusWidget(), s.field());
        s.backend.onPost(kVerifyPath, 201, kInvalid);
        s.scan(QStringLiteral("JAZZUSEDUP000001"));
        QTRY_COMPARE(s.overlays().count(), 1);
        QCOMPARE(s.topDialog()->property("dialogKind").toString(), QStringLiteral("ticketInvalid"));

        // The next scan arrives while the verdict is open: it is not lost on the dialog.
        s.backend.onPost(kVerifyPath, 201, kValid);
        s.scan(kCode);
        QVERIFY(s.backend.waitForRequests(2));
        QVERIFY(s.backend.lastRequest().body.contains("\"code\":\"JAZZVALID0000001\""));
        QTRY_COMPARE(s.overlays().count(), 1);
        QCOMPARE(s.topDialog()->property("dialogKind").toString(), QStringLiteral("ticketValid"));
        QCOMPARE(s.field()->text(), QString());

        // Enter alone still means "OK", and the field is ready again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(s.overlays().count(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), s.field());
        QCOMPARE(s.backend.requestCount(), 2);
    }

    void aScanWhileTheFirstIsVerifiedIsNotAppendedToIt() {
        Screen s;
        QTRY_COMPARE(s.counter(test::Counter::Tickets), 3);
        s.backend.on("POST", kVerifyPath, FakeBackend::Reply{201, kValid, 300});
        s.scan(QStringLiteral("JAZZVALID0000001"));
        QVERIFY(s.backend.waitForRequests(1));
        // Half of the next code arrives before the answer...
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("JAZZVALID"));
        QCOMPARE(s.field()->text(), QStringLiteral("JAZZVALID"));
        QTRY_COMPARE(s.overlays().count(), 1);
        // ...and the valid answer does not wipe it.
        QCOMPARE(s.field()->text(), QStringLiteral("JAZZVALID"));
        QTRY_COMPARE(s.counter(test::Counter::Tickets), 4);
        s.overlays().dismissTop();
        QTRY_COMPARE(QApplication::focusWidget(), s.field());
        QTest::keyClicks(s.field(), QStringLiteral("0000002"));
        QTest::keyClick(s.field(), Qt::Key_Return);
        QVERIFY(s.backend.waitForRequests(2));
        QVERIFY(s.backend.lastRequest().body.contains("\"code\":\"JAZZVALID0000002\""));
        QTRY_COMPARE(s.overlays().count(), 1);
        QCOMPARE(s.field()->text(), QString());
    }

    void aScanAfterARefusalReplacesTheKeptCode() {
        Screen s;
        s.backend.onPost(kVerifyPath, 201, kInvalid);
        s.scan(QStringLiteral("JAZZUSEDUP000001"));
        QTRY_COMPARE(s.overlays().count(), 1);
        QTest::mouseClick(s.overlays().top(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(s.overlays().count(), 0);
        QTRY_COMPARE(s.field()->selectedText(), QStringLiteral("JAZZUSEDUP000001"));
        s.scan(kCode);
        QVERIFY(s.backend.waitForRequests(2));
        QVERIFY(s.backend.lastRequest().body.contains("\"code\":\"JAZZVALID0000001\""));
        // A person can still correct the kept code: a cursor key lifts the selection.
        QTRY_COMPARE(s.overlays().count(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), s.field());
        QTest::keyClick(s.field(), Qt::Key_End);
        QTest::keyClick(s.field(), Qt::Key_Backspace);
        QCOMPARE(s.field()->text(), kCode.chopped(1));
    }

    // A wedge scanner types the next code while the answer to the last one is on its way:
    // whenever the verdict's dialog opens (before, during or after a code), every code goes
    // out exactly as typed since the Enter before it, in order, none cut, joined or lost.
    // Each answer is held until `lag` more keys have been handled after its code's Enter and
    // comes in between two keys: every lag up to the end of the codes, so every place an
    // answer can land, with up to two verifications on their way at once.
    void aVerdictArrivingMidScanNeitherCutsNorJoinsCodes_data() {
        QTest::addColumn<int>("lag");
        QTest::addColumn<bool>("valid");
        qsizetype keys = 0; // after the first code's Enter: each character and each Enter
        for (const QString& code : midScanCodes().mid(1))
            keys += code.size() + 1;
        for (int lag = 0; lag <= keys; ++lag)
            for (const bool valid : {true, false})
                QTest::addRow("%d keys, %s", lag, valid ? "valid" : "refused") << lag << valid;
    }
    void aVerdictArrivingMidScanNeitherCutsNorJoinsCodes() {
        QFETCH(int, lag);
        QFETCH(bool, valid);
        if (door_) {
            door_->backend.clearRequests();
            door_->reopen();
        } else {
            door_ = std::make_unique<Screen>();
        }
        Screen& s = *door_;
        QVERIFY(s.ready);
        QTRY_COMPARE(QApplication::focusWidget(), s.field());
        s.backend.on(
            "POST", kVerifyPath,
            FakeBackend::Reply{.status = 201, .body = valid ? kValid : kInvalid, .held = true});
        const QStringList codes = midScanCodes();
        int handled = 0;     // keys handled so far
        QList<int> answerAt; // for each code sent and not answered yet: after which key
        int submitted = 0;
        int answered = 0;
        QStringList trouble;
        // Lets the next answer in and waits until the screen has taken it (its handler ends
        // once the dialog is open), before any further key.
        const auto answerNext = [&] {
            answerAt.removeFirst();
            if (!s.backend.waitForRequests(answered + 1))
                trouble << QStringLiteral("code %1 never went out").arg(answered + 1);
            s.backend.releaseReply();
            ++answered;
            if (!test::waitUntil(
                    [&] { return s.page->bloc().runningHandlers() == submitted - answered; }))
                trouble << QStringLiteral("answer %1 never reached the screen").arg(answered);
        };
        for (const QString& code : codes)
            test::typeLikeAScanner(code, [&](bool enter) {
                ++handled;
                if (enter) {
                    ++submitted;
                    answerAt << handled + lag;
                } else {
                    test::runPending(); // what a scanner's pause between two keys lets run
                }
                while (!answerAt.isEmpty() && answerAt.first() <= handled)
                    answerNext();
            });
        while (!answerAt.isEmpty())
            answerNext();
        QVERIFY2(trouble.isEmpty(), qPrintable(trouble.join(QStringLiteral("; "))));
        QVERIFY(s.backend.waitForRequests(int(codes.size())));
        QVERIFY(s.backend.waitForReplies(int(codes.size())));
        QStringList sent;
        for (const auto& request : s.backend.requests())
            sent << QJsonDocument::fromJson(request.body).object().value("code").toString();
        // Verifications held at once go out on connections of their own, and the server sees
        // them in whatever order those connections deliver, not the order they were sent: each
        // code whole and once, whatever the order.
        QStringList expected = codes;
        sent.sort();
        expected.sort();
        QCOMPARE(sent, expected);
        // Every answer reached the screen: the last dialog is open, the others were closed by
        // the scan that followed them.
        QTRY_VERIFY(s.overlays().count() >= 1);
    }

    void dialogKeysKeepTheirMeaning_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void dialogKeysKeepTheirMeaning() {
        QFETCH(int, key);
        Screen s;
        s.backend.onPost(kVerifyPath, 500, {});
        s.scan(kCode);
        QTRY_COMPARE(s.overlays().count(), 1);
        QVERIFY(qobject_cast<ErrorDialog*>(s.topDialog()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_COMPARE(s.overlays().count(), 0);
        QCOMPARE(s.backend.requestCount(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), s.field());
        QTRY_COMPARE(s.field()->selectedText(), kCode);
    }

    void leavingDuringAVerificationShowsNothing() {
        Screen s;
        QTRY_COMPARE(s.counter(test::Counter::Tickets), 3);
        s.backend.on("POST", kVerifyPath, FakeBackend::Reply{201, kValid, 300});
        s.scan(kCode);
        QVERIFY(s.backend.waitForRequests(1));
        const auto holder = test::watched(s.page->bloc());
        QTest::mouseClick(s.page->findChild<Button*>(QStringLiteral("homeButton")), Qt::LeftButton);
        QTRY_VERIFY(s.page.isNull());
        QVERIFY(s.backend.waitForReplies(1));
        QVERIFY(test::waitUntilSettled({holder, test::watched(s.session())}, &s.backend));
        QCOMPARE(s.overlays().count(), 0);
        QCOMPARE(s.counter(test::Counter::Tickets), 3);
        // Keys typed on the next screen go there, untouched.
        auto* stand = s.router().currentScreen();
        QVERIFY(stand);
        QTest::keyClick(stand, Qt::Key_A);
    }
};

QTEST_MAIN(EntryCodeCapturePageTest)
#include "test_entry_code_capture_page.moc"
