#pragma once

#include <QString>

#include <optional>
#include <string>

namespace tavrin {

// What a sign-in grants and the session stores (SessionStore::storeSignIn): the access token
// and its claims, "features" and "permissions" as the JSON text of their object ("{}" when the
// claim is not an object). Declared beside the store, so that the store knows no feature; the
// sign-in answer's reader fills it.
struct SignInRecord {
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

} // namespace tavrin
