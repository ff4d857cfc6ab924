#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace devbackend {

// JSON Web Tokens signed with HMAC-SHA256 ("HS256"), the only algorithm accepted.
namespace jwt {

QByteArray sign(const nlohmann::ordered_json& claims, const QByteArray& key);

enum class Failure { Malformed, BadSignature, Expired };

struct Verified {
    std::optional<nlohmann::ordered_json> claims; // set when the token is good
    Failure failure = Failure::Malformed;
};

// Checks the header, the signature (in constant time) and "exp" against nowSecs.
Verified verify(const QByteArray& token, const QByteArray& key, qint64 nowSecs);

} // namespace jwt
} // namespace devbackend
