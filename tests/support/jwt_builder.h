#pragma once

#include <QByteArray>

#include <nlohmann/json.hpp>

namespace tavrin::test {

// An unsigned-looking JSON Web Token whose payload is `claims` (or any raw payload bytes).
inline QByteArray makeJwtFromPayload(const QByteArray& payload) {
    const auto encode = [](const QByteArray& bytes) {
        return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    return encode(R"({"alg":"HS256","typ":"JWT"})") + '.' + encode(payload) + '.' +
           encode("signature-not-checked");
}

inline QByteArray makeJwt(const nlohmann::ordered_json& claims) {
    return makeJwtFromPayload(QByteArray::fromStdString(claims.dump()));
}

// The claims of a verified staff member of organization 42.
inline nlohmann::ordered_json staffClaims() {
    return nlohmann::ordered_json::parse(R"({
        "isAdmin": false, "isSuperAdmin": true, "firstName": "Ana", "userId": "u-17",
        "email": "ana@shop.test", "organizationId": 42,
        "features": {"loyalty": 1, "events": 2.0, "onboarding": "3"},
        "permissions": {"loyalty": 7}, "emailVerified": true, "exp": 1999999999})");
}

// The sign-in answer carrying `token`.
inline QByteArray loginAnswer(const QByteArray& token) {
    nlohmann::ordered_json answer;
    answer["access_token"] = token.toStdString();
    answer["refresh_token"] = "ignored";
    return QByteArray::fromStdString(answer.dump());
}

} // namespace tavrin::test
