// Against the real Secret Service: scripts/test runs the tests inside a private D-Bus session
// with an unlocked gnome-keyring. Run by hand without one, this test skips.

#include "features/auth/bloc/login_bloc/login_bloc.h"
#include "features/auth/repositories/auth_repository.h"
#include "platform/credentials.h"
#include "platform/preferences.h"
#include "support/await_task.h"
#include "support/fake_backend.h"
#include "support/jwt_builder.h"

#include <QtTest>

using namespace tavrin;
using namespace tavrin::test;

class KeyringCredentialsTest : public QObject {
    Q_OBJECT
  private:
    // A service name of its own, so that a run never touches a real user's entries.
    const QString service_ =
        QStringLiteral("Tavrin-test-%1").arg(QCoreApplication::applicationPid());

  private Q_SLOTS:
    void initTestCase() {
        KeychainCredentialStore probe(service_);
        if (awaitTask(probe.write(QStringLiteral("probe"), QStringLiteral("1")))) {
            awaitTask(probe.remove(QStringLiteral("probe")));
            return;
        }
        const QString why = probe.lastError();
        // Under scripts/test a keyring was started: failing to reach it is a fault.
        if (qEnvironmentVariableIsSet("GNOME_KEYRING_CONTROL"))
            QFAIL(qPrintable(QStringLiteral("the test keyring refused a write: ") + why));
        QSKIP(qPrintable(
            QStringLiteral("no Secret Service reachable (%1); run through scripts/test, "
                           "or inside dbus-run-session with gnome-keyring-daemon --unlock")
                .arg(why)));
    }

    void writeReadRemove() {
        KeychainCredentialStore store(service_);
        QCOMPARE(awaitTask(store.read(QStringLiteral("userToken"))), std::nullopt);
        QVERIFY(
            awaitTask(store.write(QStringLiteral("userToken"), QStringLiteral("t\u00e9st.token"))));
        // Another instance (as the next start of the program) reads the same entry.
        KeychainCredentialStore later(service_);
        QCOMPARE(awaitTask(later.read(QStringLiteral("userToken"))),
                 std::optional<QString>(QStringLiteral("t\u00e9st.token")));
        QVERIFY(awaitTask(later.write(QStringLiteral("userToken"), QStringLiteral(""))));
        QCOMPARE(awaitTask(store.read(QStringLiteral("userToken"))),
                 std::optional<QString>(QString()));
        QVERIFY(awaitTask(later.remove(QStringLiteral("userToken"))));
        QCOMPARE(awaitTask(store.read(QStringLiteral("userToken"))), std::nullopt);
        QVERIFY(awaitTask(store.remove(QStringLiteral("userToken")))); // removing nothing is fine
    }

    // A login through the fixture puts the token in the keyring, not in the preference file.
    void loginStoresTokenInKeyring() {
        QTemporaryDir dir;
        const QString prefsPath = dir.filePath(QStringLiteral("preferences.json"));
        Preferences::registerInstance(std::make_unique<Preferences>(prefsPath));
        CredentialStore::registerInstance(std::make_unique<RunFallbackCredentialStore>(
            std::make_unique<KeychainCredentialStore>(service_)));
        auto* fallback = static_cast<RunFallbackCredentialStore*>(CredentialStore::registered());

        FakeBackend backend;
        const QByteArray token = makeJwt(staffClaims());
        backend.onPost("/auth/login", 200, loginAnswer(token));
        auto bloc = LoginBloc::create(std::make_shared<AuthRepository>(backend.baseUrl()));
        QObject context;
        bool succeeded = false;
        bloc->listen(&context,
                     [&](const LoginState& s) { succeeded = is<SubmissionSuccess>(s.formStatus); });
        bloc->add(SubmitLoginEvent{QStringLiteral("ana@shop.test"), QStringLiteral("pw")});
        QTRY_VERIFY_WITH_TIMEOUT(succeeded, 20000);

        QVERIFY(!fallback->holdsInMemory(QStringLiteral("userToken")));
        QCOMPARE(Preferences::open().getBool(QStringLiteral("isLoggedIn")),
                 std::optional<bool>(true));
        QVERIFY(Preferences::open().flush());
        QFile file(prefsPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(token));
        KeychainCredentialStore fresh(service_);
        QCOMPARE(awaitTask(fresh.read(QStringLiteral("userToken"))),
                 std::optional<QString>(QString::fromLatin1(token)));

        QVERIFY(awaitTask(CredentialStore::open().remove(QStringLiteral("userToken"))));
        QCOMPARE(awaitTask(fresh.read(QStringLiteral("userToken"))), std::nullopt);
        bloc->close();
        Preferences::registerInstance(nullptr);
        CredentialStore::registerInstance(nullptr);
    }
};

QTEST_MAIN(KeyringCredentialsTest)
#include "test_keyring_credentials.moc"
