#pragma once
// A reference backend started in-process on 127.0.0.1 with a fresh database, and a
// small HTTP helper that talks to it the way the terminal does. devbackend_process.h starts
// the executable instead, for what its command line decides.

#include "dev_backend.h"
#include "jwt.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace devbackend_test {

using json = nlohmann::ordered_json;

inline constexpr char kPassword[] = "fixture-pass";
inline constexpr qint64 kOrg = 1001;

struct Reply {
    int status = 0;
    QByteArray body;
    json parsed() const { return json::parse(body.constBegin(), body.constEnd(), nullptr, false); }
};

// Sends one request and waits for its answer; status 0 when none comes within a minute.
inline Reply exchange(QNetworkAccessManager& nam, const QNetworkRequest& request,
                      const QByteArray& method, const QByteArray& body = {}) {
    QNetworkReply* reply = method == "GET"    ? nam.get(request)
                           : method == "POST" ? nam.post(request, body)
                                              : nam.sendCustomRequest(request, method, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished() && !finished.wait(60000)) {
        reply->deleteLater();
        return {};
    }
    Reply out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return out;
}

// A sign-in's body as the terminal sends it.
inline QByteArray signInBody(const QString& email, const QString& password) {
    return QByteArray::fromStdString(
        json{{"email", email.toStdString()}, {"password", password.toStdString()}}.dump());
}

class Backend {
  public:
    using Adjust = std::function<void(devbackend::DevBackend::Config&)>;

    // `adjust` changes the settings before the start (short deadlines, small caps).
    explicit Backend(const QString& dbPath = {}, bool reset = false, const Adjust& adjust = {}) {
        devbackend::DevBackend::Config config;
        config.dbPath = dbPath.isEmpty() ? dir_.filePath(QStringLiteral("backend.sqlite")) : dbPath;
        config.port = 0;
        config.demoPassword = kPassword;
        config.reset = reset;
        // Cheap hashes keep the suite fast; the stored count is what verification uses.
        config.passwordIterations = 1000;
        if (adjust) {
            adjust(config);
        }
        backend_ = std::make_unique<devbackend::DevBackend>(config);
        QString error;
        started_ = backend_->start(&error);
        error_ = error;
    }

    // The settings of a backend whose tokens last `secs` seconds instead of 12 hours.
    static Adjust tokenLifetime(qint64 secs) {
        return [secs](devbackend::DevBackend::Config& c) { c.tokenLifetimeSecs = secs; };
    }

    bool started() const { return started_; }
    QString error() const { return error_; }
    devbackend::DevBackend& backend() { return *backend_; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(backend_->port()); }

    Reply send(const QByteArray& method, const QString& path, const QByteArray& body = {},
               const QByteArray& token = {}, bool withToken = true) {
        QNetworkRequest request(QUrl(baseUrl() + path));
        request.setRawHeader("Accept", "application/json; charset=UTF-8");
        request.setRawHeader("Content-Type", "application/json; charset=UTF-8");
        if (withToken && !token.isNull()) {
            request.setRawHeader("Authorization", "Bearer " + token);
        }
        return exchange(nam_, request, method, body);
    }

    Reply post(const QString& path, const json& body, const QByteArray& token = {}) {
        return send("POST", path, QByteArray::fromStdString(body.dump()), token);
    }

    // Signs in like the terminal: only Content-Type, no charset.
    Reply signIn(const QString& email, const QString& password) {
        QNetworkRequest request(QUrl(baseUrl() + QStringLiteral("/auth/login")));
        request.setRawHeader("Content-Type", "application/json");
        return exchange(nam_, request, "POST", signInBody(email, password));
    }

    QByteArray token(const QString& email) {
        const Reply r = signIn(email, QString::fromLatin1(kPassword));
        const json j = r.parsed();
        if (r.status != 200 || !j.is_object() || !j.contains("access_token")) {
            return {};
        }
        return QByteArray::fromStdString(j["access_token"].get<std::string>());
    }

  private:
    QTemporaryDir dir_;
    std::unique_ptr<devbackend::DevBackend> backend_;
    QNetworkAccessManager nam_;
    bool started_ = false;
    QString error_;
};

// The claims part of a token, decoded without checking it.
inline json claimsOf(const QByteArray& token) {
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3) {
        return {};
    }
    const QByteArray payload = QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding);
    return json::parse(payload.constBegin(), payload.constEnd(), nullptr, false);
}

inline json loadBody(const std::string& card, const char* program = "prog-coffee") {
    return json{{"organizationId", "1001"}, {"points", 1},         {"programId", program},
                {"phoneNumber", nullptr},   {"proofUrl", nullptr}, {"cardNumber", card},
                {"employeeId", nullptr}};
}

inline json phoneLoadBody(const std::string& phone, const char* program = "prog-coffee") {
    return json{{"organizationId", "1001"}, {"points", 1},         {"programId", program},
                {"phoneNumber", phone},     {"proofUrl", nullptr}, {"cardNumber", nullptr},
                {"employeeId", nullptr}};
}

inline json verifyBody(const std::string& code, const char* event = "evt-jazz") {
    return json{{"organizationId", "1001"},
                {"eventId", event},
                {"code", code},
                {"employeeId", "staff@example.com"}};
}

inline json customerBody(const std::string& phone, const char* program = "prog-coffee") {
    return json{{"customerName", "Nomsa Khumalo"},
                {"customerPhoneNumber", phone},
                {"customerEmail", nullptr},
                {"programId", program},
                {"organizationId", "1001"},
                {"optInMarketing", true},
                {"currentScore", 1}};
}

} // namespace devbackend_test
