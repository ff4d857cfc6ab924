#include "features/auth/models/sign_in_answer.h"

#include "platform/http/api_exception.h"
#include "platform/http/json_reader.h"
#include "platform/jwt_decoder.h"

namespace tavrin {

namespace {

using Json = nlohmann::ordered_json;

// "features" and "permissions" are stored as the JSON text of whatever they hold; a missing
// or null claim becomes "{}" (no features), which every reader accepts.
QString jsonTextClaim(const Json& claims, const char* name) {
    const Json& value = json::member(claims, name);
    if (value.is_null()) return QStringLiteral("{}");
    return QString::fromStdString(value.dump());
}

} // namespace

std::optional<SignInAnswer> readSignInAnswer(const Json& answer) {
    const std::optional<QString> accessToken = json::optionalString(answer, "access_token");
    if (!accessToken) return std::nullopt;
    SignInAnswer read;
    read.token = accessToken->toStdString();

    const auto claims = JwtDecoder::decodePayload(read.token);
    if (!claims)
        throw ApiException(QString::fromLatin1("Access token is not a well-formed JSON Web Token"));

    // In the order the claims are documented; the first bad one fails the login.
    read.isAdmin = json::requireBool(*claims, "isAdmin");
    read.isSuperAdmin = json::requireBool(*claims, "isSuperAdmin");
    read.firstName = json::requireString(*claims, "firstName");
    read.userId = json::requireString(*claims, "userId");
    read.email = json::requireString(*claims, "email");
    read.organizationId = json::requireInt(*claims, "organizationId");
    read.features = jsonTextClaim(*claims, "features");
    read.permissions = jsonTextClaim(*claims, "permissions");
    const Json& emailVerified = json::member(*claims, "emailVerified");
    if (emailVerified.is_boolean() && !emailVerified.get<bool>()) return std::nullopt;
    return read;
}

} // namespace tavrin
