// The token decoder and the claims it yields, read as the sign-in reads them: the claims are
// an object within the depth limit or nothing; the typed claim reads refuse or give a
// value; "features" and "permissions" go through the stored-map conversion and the menu
// rule. Base64url decoding is exact: what it accepts encodes back to the input.

#include "fuzz_check.h"

#include "helpers/auth/auth_utils.h"
#include "helpers/utils.h"
#include "platform/http/api_exception.h"
#include "platform/http/json_reader.h"
#include "platform/jwt_decoder.h"

#include <QByteArray>

#include <cstdint>
#include <stdexcept>

using namespace tavrin;

namespace {

// A claim as the sign-in stores it: the JSON text of its object, "{}" for anything else.
QString storedClaim(const json::Json& claims, const char* name) {
    const json::Json& value = json::member(claims, name);
    return value.is_object() ? QString::fromStdString(value.dump()) : QStringLiteral("{}");
}

FeatureMap storedMap(const QString& text) {
    return featureMapFromStored(text);
}

void readClaims(const json::Json& claims) {
    UserProfile profile;
    try {
        profile.isAdmin = json::requireBool(claims, "isAdmin");
        profile.isSuperAdmin = json::requireBool(claims, "isSuperAdmin");
        profile.name = json::requireString(claims, "firstName");
        (void)json::requireString(claims, "userId");
        profile.email = json::requireString(claims, "email");
        profile.organizationId = json::requireInt(claims, "organizationId");
    } catch (const ApiException&) {
    }
    profile.features = storedMap(storedClaim(claims, "features"));
    profile.permissions = storedMap(storedClaim(claims, "permissions"));
    const bool loyalty = hasFeatureMenuPermissions(profile, FeaturePermissions::LoyaltyLoader);
    const bool tickets = hasFeatureMenuPermissions(profile, FeaturePermissions::EventAccessLoader);
    if (profile.isSuperAdmin) FUZZ_CHECK(loyalty && tickets);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view token(reinterpret_cast<const char*>(data), size);

    if (const auto claims = JwtDecoder::decodePayload(token)) {
        FUZZ_CHECK(claims->is_object());
        FUZZ_CHECK(json::nestingDepth(claims->dump()) <= JwtDecoder::maxClaimDepth);
        readClaims(*claims);
    }

    if (const auto decoded = JwtDecoder::decodeBase64Url(token)) {
        std::string_view unpadded = token;
        while (!unpadded.empty() && unpadded.back() == '=')
            unpadded.remove_suffix(1);
        const QByteArray encoded = QByteArray::fromStdString(*decoded).toBase64(
            QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        FUZZ_CHECK(std::string_view(encoded.constData(), std::size_t(encoded.size())) == unpadded);
    }
    return 0;
}
