// How a session ends at the terminal: a token the backend no longer takes (401) after the
// screen's own error, a logout that cannot take the token out of the keyring, and what the
// next sign-in finds of the session that ended.

#include "app/session_end.h"
#include "constants/routes.h"
#include "helpers/session_store.h"
#include "platform/credentials.h"
#include "platform/overlay/overlay_host.h"
#include "screens/capture/card_capture_page.h"
#include "screens/login.h"
#include "support/app_harness.h"
#include "support/await_task.h"
#include "support/jwt_builder.h"
#include "support/refusing_credential_store.h"
#include "widgets/alert_dialog.h"
#include "widgets/snack_bar.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace tavrin;
using namespace tavrin::test;

namespace {

const QString kEnded = QStringLiteral("Your session has ended. Please sign in again.");

// The dialog's text, as the person at the counter reads it.
const QString kTokenKept = QStringLiteral(
    "You are signed out, but your sign-in could not be deleted from this computer yet. Tavrin "
    "keeps trying by itself; you need to do nothing. If you see this often, tell whoever looks "
    "after this computer.");

// How the session in a test comes to its end.
enum class End { Refused, Expired, Chosen };

struct Terminal : AppHarness {
    explicit Terminal(Staff staff = {.program = coffee()}) : AppHarness(staffSession(staff)) {
        awaitTask(stores.credentials().write(PrefKeys::userToken, QStringLiteral("tok.en")));
        signIn();
    }
    // Signs in on the login form shown as the user `userId`; whether the home screen opened
    // with a session loaded after it.
    bool signInAs(const QString& userId) {
        auto claims = staffClaims();
        claims["userId"] = userId.toStdString();
        backend.onPost("/auth/login", 200, loginAnswer(makeJwt(claims)));
        auto* login = qobject_cast<Login*>(router().currentScreen());
        if (!login || !QTest::qWaitFor([login] { return login->view() == Login::View::Form; }))
            return false;
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("emailField")),
                         QStringLiteral("ana@shop.test"));
        auto* password = find<QLineEdit>(QStringLiteral("passwordField"));
        QTest::keyClicks(password, QStringLiteral("pw"));
        QTest::keyClick(password, Qt::Key_Return);
        // The screen asks for the session as it leaves: once home shows, that load is on its
        // way, and it is done when the holder has nothing left to handle.
        return QTest::qWaitFor([&] {
            return router().currentRoute() == Routes::home && session().runningHandlers() == 0 &&
                   std::holds_alternative<SessionGlobalState>(session().state());
        });
    }
    const SessionGlobalState* loaded() {
        return std::get_if<SessionGlobalState>(&session().state());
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

Q_DECLARE_METATYPE(End)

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
        QVERIFY(std::any_of(labels.begin(), labels.end(),
                            [](const QLabel* l) { return l->text() == kTokenKept; }));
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

    // The keyring would not let the old token go, neither at the logout nor at the login
    // screen's retry; it works again for the next sign-in, whose token took the old one's
    // place: the next start keeps the new one instead of deleting it.
    void signInAfterAPendingRemovalIsKept() {
        Terminal t;
        CredentialStore::registerInstance(std::make_unique<RefusingCredentialStore>(true));
        QVERIFY(t.open(Routes::about));
        t.session().add(SubmitLogoutEvent{});
        QTRY_COMPARE(t.router().currentRoute(), Routes::login);
        QTRY_COMPARE(t.overlays().count(), 1);
        t.overlays().dismissTop();
        // The login screen has tried again, and failed again.
        QTRY_VERIFY(qobject_cast<Login*>(t.router().currentScreen()));
        auto* login = qobject_cast<Login*>(t.router().currentScreen());
        QTRY_COMPARE(login->view(), Login::View::Form);
        QCOMPARE(t.stores.prefs().getBool(PrefKeys::tokenRemovalPending), std::optional(true));

        CredentialStore::registerInstance(std::make_unique<InMemoryCredentialStore>());
        QVERIFY(t.signInAs(QStringLiteral("user-ana")));
        QVERIFY(!t.stores.prefs().contains(PrefKeys::tokenRemovalPending));
        QCOMPARE(awaitTask(SessionStore::admitStoredLogin(t.backend.baseUrl())),
                 tavrin::StoredSession::Verdict::PassThrough);
        QVERIFY(awaitTask(t.stores.credentials().read(PrefKeys::userToken)));
    }

    // The session ends on its own (a 401, or the token's end found at a start) or by the
    // person's "Logout"; then someone signs in. The same person after an end on its own finds
    // the program, the event and the counters as they were; anyone else, or anyone after a
    // chosen logout, none. Until then nothing of it is live, and no token is kept.
    void signInAfterTheEndFindsTheSessionOnlyForTheSamePerson_data() {
        QTest::addColumn<End>("end");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("resumed");
        QTest::newRow("401, same person") << End::Refused << QStringLiteral("user-ana") << true;
        QTest::newRow("401, another person")
            << End::Refused << QStringLiteral("user-tomas") << false;
        QTest::newRow("ended token at start, same person")
            << End::Expired << QStringLiteral("user-ana") << true;
        QTest::newRow("ended token at start, another person")
            << End::Expired << QStringLiteral("user-tomas") << false;
        QTest::newRow("logout, same person") << End::Chosen << QStringLiteral("user-ana") << false;
    }
    void signInAfterTheEndFindsTheSessionOnlyForTheSamePerson() {
        QFETCH(End, end);
        QFETCH(QString, userId);
        QFETCH(bool, resumed);
        Terminal t({.profile = staffMember(QStringLiteral("Ana"), {}, QStringLiteral("user-ana")),
                    .program = coffee(),
                    .event = jazz(),
                    .stampCounter = 5,
                    .ticketCounter = 3});
        switch (end) {
        case End::Refused:
            t.backend.onGet("/loyalty-program/organization/42", 401, "{}");
            t.backend.onGet("/events/organization/42", 401, "{}");
            QVERIFY(t.open(Routes::settings));
            QTRY_COMPARE(t.noticeText(), kEnded);
            // A refusal whose answer came after the session had ended ends it once more,
            // with no one signed in: what was kept stays.
            QTRY_VERIFY(std::holds_alternative<SessionLogout>(t.session().state()));
            t.session().add(SubmitLogoutEvent{.endedOnItsOwn = true});
            QTRY_COMPARE(t.session().runningHandlers(), 0);
            break;
        case End::Expired:
            t.stores.prefs().setInt(PrefKeys::tokenExpiresAt,
                                    QDateTime::currentSecsSinceEpoch() - 5);
            QVERIFY(t.open(Routes::login));
            QTRY_COMPARE(t.noticeText(), kEnded);
            break;
        case End::Chosen:
            QVERIFY(t.open(Routes::about));
            t.session().add(SubmitLogoutEvent{});
            break;
        }
        QTRY_COMPARE(t.router().currentRoute(), Routes::login);
        QVERIFY(t.signedOut());
        const tavrin::StoredSession between = SessionStore::read();
        QVERIFY(!between.program && !between.event);
        QVERIFY(!between.stampCounter && !between.ticketCounter);

        QVERIFY(t.signInAs(userId));
        const SessionGlobalState* session = t.loaded();
        QVERIFY(session);
        QCOMPARE(session->profile->name, QStringLiteral("Ana"));
        if (resumed) {
            QVERIFY(session->program && session->event);
            QCOMPARE(session->program->id, coffee().id);
            QCOMPARE(session->program->name, coffee().name);
            QCOMPARE(session->event->id, jazz().id);
            QCOMPARE(session->event->name, jazz().name);
        } else {
            QVERIFY(!session->program);
            QVERIFY(!session->event);
        }
        QCOMPARE(session->stampCounter, std::optional<qint64>(resumed ? 5 : 0));
        QCOMPARE(session->ticketCounter, std::optional<qint64>(resumed ? 3 : 0));
        QCOMPARE(t.stores.prefs().getInt(PrefKeys::ticketCounter),
                 resumed ? std::optional<qint64>(3) : std::nullopt);

        // What was kept aside went with this sign-in: after a logout the same person starts
        // with nothing, and after another end finds only what that session had.
        t.session().add(SubmitLogoutEvent{});
        QTRY_VERIFY(std::holds_alternative<SessionLogout>(t.session().state()));
        QVERIFY(t.signInAs(QStringLiteral("user-ana")));
        QVERIFY(!t.loaded()->program);
        QCOMPARE(t.loaded()->stampCounter, std::optional<qint64>(0));
    }
};

QTEST_MAIN(SessionEndTest)
#include "test_session_end.moc"
