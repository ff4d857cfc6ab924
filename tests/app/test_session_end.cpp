// How a session ends at the terminal: a token the backend no longer takes (401) after the
// screen's own error, and a logout that cannot take the token out of the keyring.

#include "app/session_end.h"
#include "constants/routes.h"
#include "helpers/session_store.h"
#include "platform/credentials.h"
#include "platform/overlay/overlay_host.h"
#include "screens/capture/card_capture_page.h"
#include "screens/login.h"
#include "support/app_harness.h"
#include "support/await_task.h"
#include "support/refusing_credential_store.h"
#include "widgets/alert_dialog.h"
#include "widgets/snack_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace tavrin;
using namespace tavrin::test;

namespace {

const QString kEnded = QStringLiteral("Your session has ended. Please sign in again.");

struct Terminal : AppHarness {
    Terminal() : AppHarness(staffSession({.program = coffee()})) {
        awaitTask(stores.credentials().write(PrefKeys::userToken, QStringLiteral("tok.en")));
        signIn();
    }
    QString noticeText() const {
        auto* notice = qobject_cast<SnackBar*>(app.overlays().notice());
        return notice ? notice->message() : QString();
    }
    // Stacked above the screen on display (a layer shown as the screen changed must not end
    // up beneath the new screen).
    bool aboveTheScreen(const QWidget* layer) const {
        const QObjectList order = app.window().children();
        const qsizetype screen = order.indexOf(app.window().centralWidget());
        const QWidget* top = layer;
        while (top && top->parentWidget() != &app.window())
            top = top->parentWidget();
        return top && order.indexOf(top) > screen;
    }
    bool signedOut() {
        return !stores.prefs().contains(PrefKeys::isLoggedIn) &&
               !stores.prefs().contains(PrefKeys::userName) &&
               !awaitTask(stores.credentials().read(PrefKeys::userToken));
    }
};

} // namespace

class SessionEndTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { TavrinApp::applyTheme(); }

    // The load's error dialog comes first either way; only a 401 then ends the session.
    void refusedLoadEndsTheSessionAfterItsDialog_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ends");
        QTest::newRow("401") << 401 << true;
        QTest::newRow("403") << 403 << false;
        QTest::newRow("500") << 500 << false;
    }
    void refusedLoadEndsTheSessionAfterItsDialog() {
        QFETCH(int, status);
        QFETCH(bool, ends);
        Terminal t;
        t.backend.onPost("/loyalty-client/load", status, R"({"message":"no"})");
        auto* page = t.open<CardCapturePage>(Routes::cardCapture);
        QVERIFY(page);
        auto* field = t.find<QLineEdit>(QStringLiteral("cardNumberField"));
        QTest::keyClicks(field, QStringLiteral("4000123412340001"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(t.overlays().count(), 1);
        QVERIFY(qobject_cast<AlertDialog*>(t.overlays().top()->content()));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(t.router().currentRoute(), Routes::cardCapture);
        QVERIFY(!t.signedOut());

        t.overlays().dismissTop();
        if (!ends) {
            QTRY_COMPARE(t.overlays().count(), 0);
            QCoreApplication::sendPostedEvents();
            QCOMPARE(t.router().currentRoute(), Routes::cardCapture);
            QVERIFY(!t.signedOut());
            return;
        }
        QTRY_COMPARE(t.router().currentRoute(), Routes::login);
        QTRY_COMPARE(t.noticeText(), kEnded);
        QTRY_VERIFY(t.aboveTheScreen(t.overlays().notice()));
        QVERIFY(t.signedOut());
        QCOMPARE(t.overlays().count(), 0); // no second dialog
    }

    // The lists show their error in place: the session ends at once, once for both.
    void refusedListsEndTheSessionAtOnce() {
        Terminal t;
        t.backend.onGet("/loyalty-program/organization/42", 401, "{}");
        t.backend.onGet("/events/organization/42", 401, "{}");
        QVERIFY(t.open(Routes::settings));
        QTRY_COMPARE(t.router().currentRoute(), Routes::login);
        QTRY_COMPARE(t.noticeText(), kEnded);
        QVERIFY(t.signedOut());
        QVERIFY(t.backend.waitForReplies(2));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(t.router().currentRoute(), Routes::login);
    }

    // The keyring will not let the token go: the rest is cleared, the user is told once, and
    // the next start removes it before anything else.
    void logoutThatCannotRemoveTheTokenSaysSo() {
        Terminal t;
        int removals = 0;
        CredentialStore::registerInstance(
            std::make_unique<RefusingCredentialStore>(true, &removals));
        QVERIFY(t.open(Routes::about));
        t.session().add(SubmitLogoutEvent{});
        QTRY_COMPARE(t.router().currentRoute(), Routes::login);
        QTRY_COMPARE(t.overlays().count(), 1);
        auto* dialog = qobject_cast<AlertDialog*>(t.overlays().top()->content());
        QVERIFY(dialog);
        // Shown as the login screen replaced the last one, yet above it.
        QTRY_VERIFY(qobject_cast<Login*>(t.router().currentScreen()));
        QVERIFY(t.aboveTheScreen(dialog));
        const auto labels = dialog->findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QLabel* l) {
            return l->text() == SessionEnd::kTokenKeptMessage;
        }));
        QVERIFY(!t.stores.prefs().contains(PrefKeys::isLoggedIn));
        QVERIFY(!t.stores.prefs().contains(PrefKeys::userName));
        QCOMPARE(t.stores.prefs().getBool(PrefKeys::tokenRemovalPending), std::optional(true));
        QCOMPARE(removals, 1);
        QVERIFY(t.noticeText().isEmpty()); // a logout is no ended session

        // The next start, with a keyring that works again.
        int retried = 0;
        CredentialStore::registerInstance(
            std::make_unique<RefusingCredentialStore>(false, &retried));
        QCOMPARE(awaitTask(SessionStore::admitStoredLogin(t.backend.baseUrl())),
                 tavrin::StoredSession::Verdict::NotSignedIn);
        QCOMPARE(retried, 1);
        QVERIFY(!t.stores.prefs().contains(PrefKeys::tokenRemovalPending));
        QCOMPARE(awaitTask(SessionStore::admitStoredLogin(t.backend.baseUrl())),
                 tavrin::StoredSession::Verdict::NotSignedIn);
        QCOMPARE(retried, 1); // once done, not again
    }
};

QTEST_MAIN(SessionEndTest)
#include "test_session_end.moc"
