// Sign-in and bearer checks of the reference backend, over real HTTP.
#include "devbackend_fixture.h"

#include <QMessageAuthenticationCode>

using namespace devbackend_test;

// Drives the backend's sign-in and protected routes over HTTP and compares status codes, error
// texts and decoded token claims. init() and cleanup() run around each test row, so rows share no
// state. Two tests build further Backend objects, one for a two-second token lifetime and one for
// a database file that outlives a single backend. The header tests start from a token the running
// backend issued and change one thing about it, re-signing with that backend's own key where the
// signature must still hold.
class DevBackendAuthTest : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<Backend> backend_;

  private Q_SLOTS:
    void init() {
        backend_ = std::make_unique<Backend>();
        // A failed check in init() makes Qt Test skip the test function for that row, so the tests
        // use backend_ without checking it again.
        QVERIFY2(backend_->started(), qPrintable(backend_->error()));
    }
    // Destroys the backend at the end of the row. Left to the assignment in init(), the old one
    // would still be running while the next was being built.
    void cleanup() { backend_.reset(); }

    void signIn_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::newRow("right") << "staff@example.com" << kPassword << 200;
        // The e-mail is matched without regard to case, while the token's email claim has the
        // stored spelling to go by.
        QTest::newRow("e-mail in other case") << "Staff@Example.COM" << kPassword << 200;
        QTest::newRow("wrong password") << "staff@example.com"
                                        << "fixture-pasS" << 401;
        // The same 401 as for a wrong password, so the status does not tell a caller whether the
        // account exists.
        QTest::newRow("unknown e-mail") << "nobody@example.com" << kPassword << 401;
        // Verification is not a condition for signing in. It counts where the token is used:
        // bearerChecks() expects 403 for this same user.
        QTest::newRow("unverified user gets a token")
            << "unverified@example.com" << kPassword << 200;
        // An empty password is a malformed request (400), not a failed guess (401).
        QTest::newRow("empty password") << "staff@example.com"
                                        << "" << 400;
    }
    void signIn() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(int, status);
        const Reply r = backend_->signIn(email, password);
        QCOMPARE(r.status, status);
        const json body = r.parsed();
        // Needed for the refusals too: contains() is also false on JSON that is not an object, so
        // a broken error body would otherwise pass the else branch.
        QVERIFY(body.is_object());
        if (status == 200) {
            QVERIFY(body["access_token"].is_string());
        } else {
            // The key must be absent, and a null value would fail here as well.
            QVERIFY(!body.contains("access_token"));
        }
    }

    void signInRefusesMalformedBodies_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not JSON") << QByteArray("email=staff@example.com");
        QTest::newRow("array") << QByteArray(R"(["staff@example.com","fixture-pass"])");
        // Well-formed JSON with both members present; the type of the password alone earns the
        // 400.
        QTest::newRow("password a number")
            << QByteArray(R"({"email":"staff@example.com","password":1})");
        QTest::newRow("no password") << QByteArray(R"({"email":"staff@example.com"})");
        QTest::newRow("truncated") << QByteArray("{\"email\":\"staff@example.com\",\"pass");
        // The bytes ff and fe cannot occur in UTF-8, so the body is refused although its JSON
        // structure is complete.
        QTest::newRow("bad UTF-8") << QByteArray("{\"email\":\"\xff\xfe\",\"password\":\"x\"}");
    }
    void signInRefusesMalformedBodies() {
        QFETCH(QByteArray, body);
        QCOMPARE(backend_->send("POST", QStringLiteral("/auth/login"), body).status, 400);
    }

    void tokenCarriesTheClaimsTheTerminalReads() {
        const QByteArray token = backend_->token(QStringLiteral("door@example.com"));
        QVERIFY(!token.isEmpty());
        const json claims = claimsOf(token);
        QVERIFY(claims.is_object());
        // The type is tested first because get<bool>() throws on another type, which would end the
        // test without a proper failure message.
        QVERIFY(claims["isAdmin"].is_boolean() && !claims["isAdmin"].get<bool>());
        QVERIFY(claims["isSuperAdmin"].is_boolean() && !claims["isSuperAdmin"].get<bool>());
        QCOMPARE(claims["firstName"], "Dineo");
        // The user id is a string while the organization id below is an integer; a reader of the
        // claims depends on that difference.
        QVERIFY(claims["userId"].is_string() && !claims["userId"].get<std::string>().empty());
        QCOMPARE(claims["email"], "door@example.com");
        QVERIFY(claims["organizationId"].is_number_integer());
        QCOMPARE(claims["organizationId"].get<qint64>(), kOrg);
        // Comparing the dumped text pins the whole object: one member, with an integer value. An
        // extra feature or a value of "1" would fail.
        QCOMPARE(claims["features"].dump(), R"({"eal":1})");
        QCOMPARE(claims["permissions"].dump(), R"({"eal":16})");
        QCOMPARE(claims["emailVerified"], true);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // Two minutes of slack, so a slow machine does not fail the check of the issue time.
        QVERIFY(qAbs(claims["iat"].get<qint64>() - now) < 120);
        // The default lifetime is 12 * 3600 = 43200 seconds; tokensEndWithTheirLifetime() covers a
        // changed one.
        QCOMPARE(claims["exp"].get<qint64>() - claims["iat"].get<qint64>(), 12 * 3600);

        const json unverified = claimsOf(backend_->token(QStringLiteral("unverified@example.com")));
        QCOMPARE(unverified["emailVerified"], false);
        const json owner = claimsOf(backend_->token(QStringLiteral("owner@example.com")));
        QCOMPARE(owner["isSuperAdmin"], true);
    }

    // Rows name a way to make the Authorization header; the test makes it against the
    // backend of that row, since each row gets a fresh database and signing key.
    void bearerChecks_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::newRow("valid") << "valid" << 200;
        QTest::newRow("scheme in lower case") << "lower-case scheme" << 200;
        QTest::newRow("no header") << "none" << 401;
        QTest::newRow("empty token") << "empty" << 401;
        QTest::newRow("not a token") << "garbage" << 401;
        QTest::newRow("basic scheme") << "basic" << 401;
        QTest::newRow("signed with another key") << "other key" << 401;
        QTest::newRow("claims changed after signing") << "tampered" << 401;
        QTest::newRow("algorithm none") << "alg none" << 401;
        QTest::newRow("another algorithm, right key") << "alg HS512" << 401;
        QTest::newRow("expired") << "expired" << 401;
        QTest::newRow("other organization") << "other org" << 403;
        QTest::newRow("unverified e-mail") << "unverified" << 403;
    }
    void bearerChecks() {
        QFETCH(QString, kind);
        QFETCH(int, status);
        const QByteArray key = backend_->backend().signingKey();
        const QByteArray good = backend_->token(QStringLiteral("staff@example.com"));
        QVERIFY(!good.isEmpty());
        const json claims = claimsOf(good);
        const QList<QByteArray> parts = good.split('.');
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // Token parts are base64url without padding. Plain base64 could bring in '+', '/' or '=',
        // and a forged token would then be refused for its spelling instead of its content.
        const auto b64 = [](const QByteArray& raw) {
            return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        };

        QByteArray authorization;
        if (kind == "valid") {
            authorization = "Bearer " + good;
        } else if (kind == "lower-case scheme") {
            authorization = "bearer " + good;
        } else if (kind == "empty") {
            authorization = "Bearer ";
        } else if (kind == "garbage") {
            // Two parts where a signed token has three.
            authorization = "Bearer abc.def";
        } else if (kind == "basic") {
            authorization = "Basic c3RhZmY6eA==";
        } else if (kind == "other key") {
            // Good claims under a key of 32 bytes 'k', so the signature is the one thing wrong.
            authorization = "Bearer " + devbackend::jwt::sign(claims, QByteArray(32, 'k'));
        } else if (kind == "tampered") {
            // The header and signature stay those of the good token. The signature covers the old
            // payload, so it no longer fits once isSuperAdmin is raised.
            json raised = claims;
            raised["isSuperAdmin"] = true;
            authorization = "Bearer " + parts[0] + '.' +
                            b64(QByteArray::fromStdString(raised.dump())) + '.' + parts[2];
        } else if (kind == "alg none") {
            // The final dot leaves an empty signature part: still three parts, but unsigned.
            authorization = "Bearer " + b64(R"({"alg":"none","typ":"JWT"})") + '.' + parts[1] + '.';
        } else if (kind == "alg HS512") {
            // Signed with the backend's own key, but under a header that names another
            // algorithm: the header never chooses.
            const QByteArray head = b64(R"({"alg":"HS512","typ":"JWT"})") + '.' + parts[1];
            authorization =
                "Bearer " + head + '.' +
                b64(QMessageAuthenticationCode::hash(head, key, QCryptographicHash::Sha512));
        } else if (kind == "expired") {
            // Issued 7200 seconds ago and ended one second ago. Being refused this soon after exp
            // shows that the backend allows no grace period.
            json expired = claims;
            expired["iat"] = now - 7200;
            expired["exp"] = now - 1;
            authorization = "Bearer " + devbackend::jwt::sign(expired, key);
        } else if (kind == "other org") {
            // The signature is good and the token is current, but it names organization 2002 while
            // the request below asks for 1001. Hence 403 and not 401: the caller is known but has
            // no access there.
            json otherOrg = claims;
            otherOrg["organizationId"] = 2002;
            authorization = "Bearer " + devbackend::jwt::sign(otherOrg, key);
        } else if (kind == "unverified") {
            authorization = "Bearer " + backend_->token(QStringLiteral("unverified@example.com"));
        }

        QNetworkAccessManager nam;
        // Sent without backend_->send(), which takes a bare token, because these rows need control
        // of the whole header value.
        QNetworkRequest request(QUrl(backend_->baseUrl() + "/loyalty-program/organization/1001"));
        request.setRawHeader("Accept", "application/json; charset=UTF-8");
        // The kind "none" matches no branch above and leaves the value empty, so no header is
        // sent. A misspelled kind in a new row would end up here too.
        if (!authorization.isEmpty()) {
            request.setRawHeader("Authorization", authorization);
        }
        QNetworkReply* reply = nam.get(request);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(30000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        // If a check above fails, the function returns before this line, and nam frees the reply
        // as its parent.
        delete reply;
    }

    // A token lives as long as the backend is set for, then is refused as expired; signing
    // in again gives a working one.
    void tokensEndWithTheirLifetime() {
        Backend shortLived(QString(), false, Backend::tokenLifetime(2));
        QVERIFY2(shortLived.started(), qPrintable(shortLived.error()));
        const QString staff = QStringLiteral("staff@example.com");
        const Reply signedIn = shortLived.signIn(staff, QLatin1String(kPassword));
        QCOMPARE(signedIn.parsed().value("expires_in", 0), 2);
        const QByteArray token =
            QByteArray::fromStdString(signedIn.parsed().value("access_token", ""));
        const json claims = claimsOf(token);
        // Absent claims fall back to 0, giving 0 - 0 = 0 and a failed comparison instead of an
        // exception.
        QCOMPARE(claims.value("exp", 0LL) - claims.value("iat", 0LL), 2LL);
        const QString path = QStringLiteral("/events/organization/1001");
        // Has to be answered within the two seconds, or the token is already refused.
        QCOMPARE(shortLived.send("GET", path, {}, token).status, 200);
        Reply late;
        // The macro evaluates its expression again on each try, so each try sends a new request
        // and late holds the newest reply. The error text is then read from the one that was
        // refused.
        QTRY_VERIFY_WITH_TIMEOUT((late = shortLived.send("GET", path, {}, token)).status == 401,
                                 10000);
        QCOMPARE(late.parsed().value("error", ""), "token expired");
        QCOMPARE(shortLived.send("GET", path, {}, shortLived.token(staff)).status, 200);
    }

    // Uses the owner because that account is a super admin: even this flag does not open another
    // organization's lists. The last request shows that the same token works at home, so the 403s
    // come from the organization in the path.
    void listsRefuseAnotherOrganization() {
        const QByteArray token = backend_->token(QStringLiteral("owner@example.com"));
        QCOMPARE(backend_->send("GET", "/loyalty-program/organization/2002", {}, token).status,
                 403);
        QCOMPARE(backend_->send("GET", "/events/organization/2002", {}, token).status, 403);
        QCOMPARE(backend_->send("GET", "/events/organization/1001", {}, token).status, 200);
    }

    // The key is made once and kept: tokens outlive a restart, and a reset revokes them.
    void signingKeyIsKeptInTheDatabase() {
        // Declared before the backends, so the directory is removed after they have closed their
        // database in it.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.sqlite"));
        QByteArray token;
        QByteArray firstKey;
        {
            // Each backend lives in its own block, so the file is closed before the next one opens
            // it, as in a real restart.
            Backend first(path);
            QVERIFY(first.started());
            token = first.token(QStringLiteral("staff@example.com"));
            firstKey = first.backend().signingKey();
            QVERIFY(firstKey.size() >= 32);
        }
        {
            Backend again(path);
            QVERIFY(again.started());
            QCOMPARE(again.backend().signingKey(), firstKey);
            QCOMPARE(again.send("GET", "/events/organization/1001", {}, token).status, 200);
        }
        {
            // The second argument asks for a reset of the existing file. The token has not run out
            // by then; it fails because its signature belongs to the old key.
            Backend reset(path, true);
            QVERIFY(reset.started());
            QVERIFY(reset.backend().signingKey() != firstKey);
            QCOMPARE(reset.send("GET", "/events/organization/1001", {}, token).status, 401);
        }
        // Another fresh database makes another key.
        QVERIFY(backend_->backend().signingKey() != firstKey);
    }
};

QTEST_MAIN(DevBackendAuthTest)
#include "test_devbackend_auth.moc"
