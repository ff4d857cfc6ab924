/*
 * Signs claims into a compact HS256 token and checks such tokens against a key and a clock reading
 * supplied by the caller. Both directions compute the MAC over the encoded header and payload
 * joined by a dot. Checking goes from shape to algorithm, signature and then expiry, and the
 * claims are handed out only when all of these pass.
 */
#include "jwt.h"

#include "password_hash.h"

#include <QList>
#include <QMessageAuthenticationCode>

namespace devbackend::jwt {

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray encodePart(const nlohmann::ordered_json& value) {
    const std::string text = value.dump();
    return QByteArray::fromStdString(text).toBase64(kBase64Url);
}

std::optional<QByteArray> decodePart(const QByteArray& part) {
    // Without the abort flag Qt would skip characters outside the alphabet, so different texts
    // could decode to the same bytes.
    auto result = QByteArray::fromBase64Encoding(part, QByteArray::Base64UrlEncoding |
                                                           QByteArray::AbortOnBase64DecodingErrors);
    if (!result) {
        return std::nullopt;
    }
    return *result;
}

QByteArray mac(const QByteArray& signingInput, const QByteArray& key) {
    return QMessageAuthenticationCode::hash(signingInput, key, QCryptographicHash::Sha256);
}

} // namespace

QByteArray sign(const nlohmann::ordered_json& claims, const QByteArray& key) {
    const nlohmann::ordered_json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    const QByteArray input = encodePart(header) + '.' + encodePart(claims);
    return input + '.' + mac(input, key).toBase64(kBase64Url);
}

Verified verify(const QByteArray& token, const QByteArray& key, qint64 nowSecs) {
    Verified out;
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3 || parts[0].isEmpty() || parts[1].isEmpty() || parts[2].isEmpty()) {
        return out;
    }
    const auto headerBytes = decodePart(parts[0]);
    const auto payloadBytes = decodePart(parts[1]);
    const auto signature = decodePart(parts[2]);
    if (!headerBytes || !payloadBytes || !signature) {
        return out;
    }
    // With exceptions off, bad JSON gives a discarded value, which the is_object test below turns
    // away.
    const auto header = nlohmann::ordered_json::parse(headerBytes->toStdString(), nullptr, false);
    // The algorithm is ours to choose, never the token's: anything but HS256 is refused.
    if (!header.is_object() || !header.contains("alg") || header["alg"] != "HS256") {
        return out;
    }
    // The MAC covers the text as received, since parsing and dumping the JSON again could change
    // its bytes.
    if (!constantTimeEquals(mac(parts[0] + '.' + parts[1], key), *signature)) {
        out.failure = Failure::BadSignature;
        return out;
    }
    auto claims = nlohmann::ordered_json::parse(payloadBytes->toStdString(), nullptr, false);
    if (!claims.is_object() || !claims.contains("exp") || !claims["exp"].is_number_integer()) {
        return out;
    }
    // The expiry second itself is too late: exp 1000 passes at 999 and fails at 1000.
    if (claims["exp"].get<qint64>() <= nowSecs) {
        out.failure = Failure::Expired;
        return out;
    }
    out.claims = std::move(claims);
    return out;
}

} // namespace devbackend::jwt
