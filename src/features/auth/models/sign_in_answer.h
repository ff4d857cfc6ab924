#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace tavrin {

// What a sign-in answer grants: the access token and its claims, in the forms the session
// stores them ("features" and "permissions" as the JSON text of their object, "{}" when the
// claim is not an object).
struct SignInAnswer {
    std::string token;
    bool isAdmin = false;
    bool isSuperAdmin = false;
    QString firstName;
    QString userId;
    QString email;
    qint64 organizationId = 0;
    QString features;
    QString permissions;
    // The "exp" claim, seconds since the epoch; absent when the token names no end.
    std::optional<qint64> expiresAt;
};

// Reads the answer object of a sign-in. Nothing when it holds no "access_token" string or
// the token marks the email as not verified (a refusal, not a fault). Throws ApiException
// when the token is not a well-formed JSON Web Token or a claim is missing or of the wrong
// type, checked in the order the claims are documented.
std::optional<SignInAnswer> readSignInAnswer(const nlohmann::ordered_json& answer);

} // namespace tavrin
