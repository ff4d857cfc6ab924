// Starting the reference backend where others can reach it: off the loopback it wants a
// demo password of its own (never the published one, given or still stored), read from the
// command line or a file; settings it cannot use stop it with one line and nothing written.
// And the token lifetime option, end to end.
#include "devbackend_process.h"

#include "support/test_certificate.h"

#include <QFile>
#include <QSslConfiguration>

using namespace devbackend_test;

namespace {

const QString kPublished = QString::fromLatin1(devbackend::DevBackend::kPublishedDemoPassword);

} // namespace

class DevBackendStartupTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir files_;
    QString certPath_;
    QString keyPath_;
    QSslCertificate trust_;

    QString writeFile(const QString& name, const QByteArray& content) {
        const QString path = files_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            return {};
        }
        return path;
    }

    QStringList tls() const {
        return {QStringLiteral("--tls-cert"), certPath_, QStringLiteral("--tls-key"), keyPath_};
    }

    // A sign-in over the process's HTTPS (trusting the test certificate) or HTTP.
    Reply signIn(const QString& baseUrl, const QString& email, const QString& password) {
        QNetworkRequest request(QUrl(baseUrl + QStringLiteral("/auth/login")));
        request.setRawHeader("Content-Type", "application/json");
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificate(trust_);
        request.setSslConfiguration(tls);
        QNetworkAccessManager nam;
        return exchange(nam, request, "POST", signInBody(email, password));
    }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(files_.isValid());
        QString why;
        const auto identity =
            tavrin::test::makeTestCertificate(QStringLiteral("127.0.0.1"), false, {}, &why);
        QVERIFY2(identity, qPrintable(why));
        certPath_ = writeFile(QStringLiteral("cert.pem"), identity->certificate.toPem());
        keyPath_ = writeFile(QStringLiteral("key.pem"), identity->key.toPem());
        QVERIFY(!certPath_.isEmpty() && !keyPath_.isEmpty());
        trust_ = identity->trust;
    }

    // Each is refused before the database is created, with one line saying why.
    void refusesToStart_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        const QStringList wildcard = QStringList{"--listen", "0.0.0.0:0"} + tls();
        const auto file = [&](const char* name, const QByteArray& content) {
            return QStringList{"--demo-password-file", writeFile(QLatin1String(name), content)};
        };
        QTest::newRow("IPv4 wildcard, no password") << wildcard << "--demo-password-file";
        QTest::newRow("IPv6 wildcard, no password")
            << QStringList{"--listen", "[::]:0"} + tls() << "--demo-password-file";
        QTest::newRow("published password given")
            << wildcard + QStringList{"--demo-password", kPublished} << "published";
        QTest::newRow("published password in a file")
            << wildcard + file("published", kPublished.toUtf8() + '\n') << "published";
        QTest::newRow("plain HTTP off the loopback")
            << QStringList{"--listen", "0.0.0.0:0", "--demo-password", "own-secret"} << "loopback";
        QTest::newRow("password file missing")
            << wildcard + QStringList{"--demo-password-file", files_.filePath("none")}
            << "cannot read";
        QTest::newRow("password file empty") << wildcard + file("empty", "") << "is empty";
        QTest::newRow("password file a line break")
            << wildcard + file("newline", "\n") << "is empty";
        QTest::newRow("password file of two lines")
            << wildcard + file("two", "one\ntwo\n") << "more than one line";
        QTest::newRow("password file too long")
            << wildcard + file("long", QByteArray(2000, 'p')) << "longer than";
        QTest::newRow("both password options")
            << wildcard + file("both", "own-secret") + QStringList{"--demo-password", "other"}
            << "not both";
        for (const char* lifetime : {"0", "-5", "+5", "2h", "2592001", ""}) {
            QTest::addRow("token lifetime '%s'", lifetime)
                << QStringList{"--token-lifetime", lifetime} << "--token-lifetime";
        }
    }
    void refusesToStart() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        const BackendProcess::Ended ended = BackendProcess::runToEnd({0, arguments});
        QVERIFY2(ended.finished, qPrintable(ended.console));
        QVERIFY(ended.exitCode != 0);
        QVERIFY2(ended.console.count(u'\n') == 1 && ended.console.endsWith(u'\n'),
                 qPrintable(ended.console));
        QVERIFY2(ended.console.startsWith(QLatin1String("tavrin-devbackend: ")),
                 qPrintable(ended.console));
        QVERIFY2(ended.console.contains(reason), qPrintable(ended.console));
        QVERIFY(!ended.databaseCreated);
    }

    // On a network, with the password from a file (its line break not part of it): the
    // demo accounts open with that password only.
    void networkStartTakesThePasswordFromAFile() {
        const QString passwordFile = writeFile(QStringLiteral("own"), "own-secret\n");
        const BackendProcess backend(
            {0,
             QStringList{"--listen", "0.0.0.0:0", "--demo-password-file", passwordFile} + tls()});
        QVERIFY2(backend.started(), qPrintable(backend.console()));
        QVERIFY(backend.baseUrl().startsWith(QLatin1String("https://127.0.0.1:")));
        const QString owner = QStringLiteral("owner@example.com");
        QCOMPARE(signIn(backend.baseUrl(), owner, QStringLiteral("own-secret")).status, 200);
        QCOMPARE(signIn(backend.baseUrl(), owner, QStringLiteral("own-secret\n")).status, 401);
        QCOMPARE(signIn(backend.baseUrl(), owner, kPublished).status, 401);
    }

    // What scripts/run starts: the loopback with the published password, nothing to give.
    void loopbackKeepsThePublishedPassword() {
        const BackendProcess backend;
        QVERIFY2(backend.started(), qPrintable(backend.console()));
        QCOMPARE(signIn(backend.baseUrl(), QStringLiteral("staff@example.com"), kPublished).status,
                 200);
    }

    // A database first started on the loopback keeps the published password until it is
    // reset: it is not served on a network, whatever password is given now.
    void networkRefusesAccountsWithThePublishedPassword() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("seeded.sqlite"));
        {
            const Backend seeded(path, false, [](devbackend::DevBackend::Config& c) {
                c.demoPassword = devbackend::DevBackend::kPublishedDemoPassword;
            });
            QVERIFY2(seeded.started(), qPrintable(seeded.error()));
        }
        const auto onNetwork = [&](bool reset, QString* error) {
            devbackend::DevBackend::Config config;
            config.dbPath = path;
            config.address = QHostAddress(QHostAddress::AnyIPv4);
            config.port = 0;
            config.demoPassword = "own-secret";
            config.passwordIterations = 1000;
            config.tlsCertPath = certPath_;
            config.tlsKeyPath = keyPath_;
            config.reset = reset;
            return devbackend::DevBackend(config).start(error);
        };
        QString error;
        QVERIFY(!onNetwork(false, &error));
        QVERIFY2(error.contains(QLatin1String("--reset")), qPrintable(error));
        QVERIFY2(onNetwork(true, &error), qPrintable(error));
        // Seeded anew with its own password, it starts again without a reset.
        QVERIFY2(onNetwork(false, &error), qPrintable(error));
    }

    // Tokens signed by a backend started with --token-lifetime 2 say so and end with it.
    void tokensLastTheGivenLifetime() {
        const BackendProcess backend({2, {}});
        QVERIFY2(backend.started(), qPrintable(backend.console()));
        const Reply signedIn =
            signIn(backend.baseUrl(), QStringLiteral("staff@example.com"), kPublished);
        QCOMPARE(signedIn.status, 200);
        const json answer = signedIn.parsed();
        QCOMPARE(answer.value("expires_in", 0), 2);
        const QByteArray token = QByteArray::fromStdString(answer.value("access_token", ""));
        const json claims = claimsOf(token);
        QCOMPARE(claims.value("exp", 0LL) - claims.value("iat", 0LL), 2LL);

        QNetworkAccessManager nam;
        QNetworkRequest request(QUrl(backend.baseUrl() + "/events/organization/1001"));
        request.setRawHeader("Authorization", "Bearer " + token);
        QCOMPARE(exchange(nam, request, "GET").status, 200);
        Reply late;
        QTRY_VERIFY_WITH_TIMEOUT((late = exchange(nam, request, "GET")).status == 401, 10000);
        QCOMPARE(late.parsed().value("error", ""), "token expired");
    }
};

QTEST_MAIN(DevBackendStartupTest)
#include "test_devbackend_startup.moc"
