// Where the password and the token must never end up: a sign-in, a stamp load and a logout
// against the reference backend, through the holders the screens use, with every log
// category on and the process's console captured. Neither secret, nor any piece of the
// token long enough to matter, may show in the console or in any file of the data folder.
// The keyring refuses the token here, so the run-only fallback (and its console line) is
// part of the round.

#include "devbackend_fixture.h"

#include "app/app_scope.h"
#include "features/auth/bloc/login_bloc/login_bloc.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "features/auth/repositories/auth_repository.h"
#include "features/stamp_capture/bloc/stamp_capture_bloc.h"
#include "features/stamp_capture/repositories/stamp_capture_repository.h"
#include "helpers/utils.h"
#include "platform/credentials.h"
#include "platform/preferences.h"
#include "support/await_task.h"
#include "support/refusing_credential_store.h"
#include "support/test_env.h"

#include <QDirIterator>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using namespace tavrin;

namespace {

QStringList g_messages;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_messages.append(qFormatLogMessage(type, context, message));
}

// Everything the process writes to its console (stdout, stderr and Qt's messages) while
// it lives goes to a file instead; text() reads it back.
class ConsoleCapture {
  public:
    ConsoleCapture() {
        file_.open();
        std::fflush(stdout);
        std::fflush(stderr);
        savedOut_ = ::dup(STDOUT_FILENO);
        savedErr_ = ::dup(STDERR_FILENO);
        ::dup2(file_.handle(), STDOUT_FILENO);
        ::dup2(file_.handle(), STDERR_FILENO);
        g_messages.clear();
        previous_ = qInstallMessageHandler(collect);
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\nqt.*.debug=false"));
    }
    ~ConsoleCapture() { stop(); }

    void stop() {
        if (savedOut_ < 0) return;
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous_);
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(savedOut_, STDOUT_FILENO);
        ::dup2(savedErr_, STDERR_FILENO);
        ::close(savedOut_);
        ::close(savedErr_);
        savedOut_ = savedErr_ = -1;
    }

    QString text() {
        stop();
        QFile written(file_.fileName());
        written.open(QIODevice::ReadOnly);
        return QString::fromUtf8(written.readAll()) + g_messages.join(u'\n');
    }

  private:
    QTemporaryFile file_;
    int savedOut_ = -1;
    int savedErr_ = -1;
    QtMessageHandler previous_ = nullptr;
};

// The first secret (or piece of the token) that `text` holds, empty when none.
QString leakIn(const QString& text, const QString& password, const QString& token) {
    if (text.contains(password)) return QStringLiteral("the password");
    constexpr int kPiece = 9; // longer than 8 characters
    for (qsizetype at = 0; at + kPiece <= token.size(); ++at) {
        if (text.contains(token.mid(at, kPiece)))
            return QStringLiteral("the token piece at %1: %2").arg(at).arg(token.mid(at, kPiece));
    }
    return {};
}

// The first file under `folder` that holds a secret, with what it holds; empty when none.
QString leakInFolder(const QString& folder, const QString& password, const QString& token) {
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) return file.fileName() + " cannot be read";
        const QString leak = leakIn(QString::fromUtf8(file.readAll()), password, token);
        if (!leak.isEmpty()) return file.fileName() + " holds " + leak;
    }
    return {};
}

} // namespace

class DevBackendSecretsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void signInLoadAndLogoutLeaveNoSecretBehind() {
        const QString password = QString::fromLatin1(devbackend_test::kPassword);
        QTemporaryDir dataFolder;
        Preferences::registerInstance(
            std::make_unique<Preferences>(dataFolder.filePath(QStringLiteral("preferences.json"))));
        CredentialStore::registerInstance(std::make_unique<RunFallbackCredentialStore>(
            std::make_unique<test::RefusingCredentialStore>()));
        const auto unregister = qScopeGuard([] {
            Preferences::registerInstance(nullptr);
            CredentialStore::registerInstance(nullptr);
        });

        QString token;
        QString console;
        QString signedInFiles;
        QString failed; // a step that went wrong, told once the console is back
        {
            ConsoleCapture capture;
            const auto check = [&](bool ok, const char* step) {
                if (!ok && failed.isEmpty()) failed = QString::fromLatin1(step);
                return ok;
            };
            [&] {
                devbackend_test::Backend backend;
                if (!check(backend.started(), "backend start")) return;
                AppScope scope(backend.baseUrl());

                auto login = LoginBloc::create(scope.shared<AuthRepository>());
                test::StateRecorder signedIn(*login);
                login->add(SubmitLoginEvent{QStringLiteral("staff@example.com"), password});
                if (!check(QTest::qWaitFor([&] { return signedIn.states.size() == 2; }, 20000) &&
                               is<SubmissionSuccess>(signedIn.states.back().formStatus),
                           "sign-in"))
                    return;
                token = test::awaitTask(CredentialStore::open().read(PrefKeys::userToken))
                            .value_or(QString());

                Preferences::open().setAll(
                    {{PrefKeys::programId, QStringLiteral("prog-coffee")},
                     {PrefKeys::programName, QStringLiteral("Coffee Card")}});
                auto load = StampCaptureBloc::create(scope.shared<StampCaptureRepository>());
                test::StateRecorder loaded(*load);
                load->add(SubmitCardCaptureEvent{QStringLiteral("4000123412340001"), 1});
                if (!check(
                        QTest::qWaitFor([&] { return loaded.states.size() == 2; }, 20000) &&
                            std::holds_alternative<SuccessCardCaptureState>(loaded.states.back()),
                        "load"))
                    return;

                // The session as it lies on disk while signed in, not only after the wipe.
                if (!check(Preferences::open().flush() &&
                               Preferences::open().getString(PrefKeys::userEmail).has_value(),
                           "session saved"))
                    return;
                signedInFiles = leakInFolder(dataFolder.path(), password, token);

                auto session = scope.shared<SessionBloc>();
                session->add(SubmitLogoutEvent{});
                check(QTest::qWaitFor(
                          [&] { return std::holds_alternative<SessionLogout>(session->state()); },
                          20000),
                      "logout");
            }();
            console = capture.text();
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed + " failed; console:\n" + console));
        QVERIFY(token.size() > 100);

        // The capture saw the round: the backend's request lines and the keyring's refusal.
        QVERIFY2(console.contains(QLatin1String("POST /auth/login 200")), qPrintable(console));
        QVERIFY2(console.contains(QLatin1String("POST /loyalty-client/load 201")),
                 qPrintable(console));
        QVERIFY2(console.contains(QLatin1String("did not store \"userToken\"")),
                 qPrintable(console));
        const QString consoleLeak = leakIn(console, password, token);
        QVERIFY2(consoleLeak.isEmpty(), qPrintable("console output holds " + consoleLeak));

        QVERIFY2(signedInFiles.isEmpty(), qPrintable(signedInFiles));
        const QString loggedOutFiles = leakInFolder(dataFolder.path(), password, token);
        QVERIFY2(loggedOutFiles.isEmpty(), qPrintable(loggedOutFiles));
    }
};

QTEST_MAIN(DevBackendSecretsTest)
#include "test_devbackend_secrets.moc"
