// A shift longer than the token: the reference backend issues two-second tokens, the staff
// member signs in, the token runs out, and the next stamp ends the session after its error.
// Signing in again, the same staff member finds the program they had chosen.

#include "terminal_fixture.h"

#include "constants/routes.h"
#include "helpers/session_store.h"
#include "platform/credentials.h"
#include "platform/overlay/overlay_host.h"
#include "platform/preferences.h"
#include "screens/capture/card_capture_page.h"
#include "screens/login.h"
#include "support/await_task.h"
#include "widgets/alert_dialog.h"
#include "widgets/snack_bar.h"

#include <QDateTime>
#include <QLineEdit>
#include <QtTest>

using namespace tavrin;

class SessionEndRoadTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void anEndedTokenLeadsBackToTheLogin() {
        devbackend_test::Terminal t({1000, 760}, [](devbackend::DevBackend::Config& config) {
            config.tokenLifetimeSecs = 2;
        });
        QVERIFY2(t.app, qPrintable(t.backend.error()));
        TavrinApp& app = *t.app;
        QVERIFY(t.signIn(QStringLiteral("staff@example.com")));
        QVERIFY(t.chooseProgram(QStringLiteral("Coffee Card")));
        const StoredSession stored = SessionStore::read();
        QVERIFY(stored.expiresAt);
        QCOMPARE(stored.origin, t.backend.baseUrl());

        QVERIFY(t.router().replaceWith(Routes::cardCapture));
        auto* card = devbackend_test::waitForScreen<CardCapturePage>(t.router());
        QVERIFY(card);
        // The backend refuses a token from its "exp" second on.
        QVERIFY(QTest::qWaitFor(
            [&] { return QDateTime::currentSecsSinceEpoch() > *stored.expiresAt; }, 10000));

        auto* field = card->findChild<QLineEdit*>(QStringLiteral("cardNumberField"));
        QTest::keyClicks(field, QStringLiteral("4000123412340002"));
        QTest::keyClick(field, Qt::Key_Return);
        // The load's own error comes first, and the screen stays until it is closed.
        QTRY_COMPARE(app.overlays().count(), 1);
        QVERIFY(qobject_cast<AlertDialog*>(app.overlays().top()->content()));
        // The session's end was reported in the turn the error came; it has run by now.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(t.router().currentRoute(), Routes::cardCapture);

        app.overlays().dismissTop();
        QTRY_COMPARE(t.router().currentRoute(), Routes::login);
        auto* notice = qobject_cast<SnackBar*>(app.overlays().notice());
        QTRY_VERIFY((notice = qobject_cast<SnackBar*>(app.overlays().notice())));
        QCOMPARE(notice->message(),
                 QStringLiteral("Your session has ended. Please sign in again."));
        QVERIFY(!Preferences::open().contains(PrefKeys::isLoggedIn));
        QCOMPARE(test::awaitTask(CredentialStore::open().read(PrefKeys::userToken)), std::nullopt);
        auto* login = devbackend_test::waitForScreen<Login>(t.router());
        QVERIFY(login);
        QTRY_COMPARE(login->view(), Login::View::Form);
        QVERIFY(!SessionStore::read().program);

        QVERIFY(t.signIn(QStringLiteral("staff@example.com")));
        const auto* resumed = std::get_if<SessionGlobalState>(&t.session().state());
        QVERIFY(resumed && resumed->program);
        QCOMPARE(resumed->program->name, QStringLiteral("Coffee Card"));
    }
};

QTEST_MAIN(SessionEndRoadTest)
#include "test_devbackend_session_end.moc"
