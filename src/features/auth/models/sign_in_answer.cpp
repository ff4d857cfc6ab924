#include "features/auth/models/sign_in_answer.h"

#include "platform/http/api_exception.h"
#include "platform/http/json_reader.h"
#include "platform/jwt_decoder.h"

#include <cmath>

namespace tavrin {

namespace {

using Json = nlohmann::ordered_json;

// "features" and "permissions" are stored as the JSON text of the object they hold; any other
// claim (missing, null, a list, a number) becomes "{}": the user signs in and sees no feature.
QString jsonTextClaim(const Json& claims, const char* name) {
    const Json& value = json::member(claims, name);
    if (!value.is_object()) return QStringLiteral("{}");
    return QString::fromStdString(value.dump());
}

// The token's end, when its "exp" claim is a number of seconds; anything else counts as a
// token without an end, as before.
std::optional<qint64> expiryClaim(const Json& claims) {
    const Json& value = json::member(claims, "exp");
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<qint64>();
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::uint64_t(INT64_MAX))
        return qint64(value.get<std::uint64_t>());
    if (value.is_number_float() && std::isfinite(value.get<double>()) &&
        std::abs(value.get<double>()) < 9.0e18)
        return qint64(value.get<double>());
    return std::nullopt;
}

} // namespace

std::optional<SignInRecord> readSignInAnswer(const Json& answer) {
    const std::optional<QString> accessToken = json::optionalString(answer, "access_token");
    if (!accessToken) return std::nullopt;
    SignInRecord read;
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
    read.expiresAt = expiryClaim(*claims);
    const Json& emailVerified = json::member(*claims, "emailVerified");
    if (emailVerified.is_boolean() && !emailVerified.get<bool>()) return std::nullopt;
    return read;
}

} // namespace tavrin
