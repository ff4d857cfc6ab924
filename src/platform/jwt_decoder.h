#pragma once

#include "platform/http/json_reader.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

// Reads the claims of a JSON Web Token without verifying it: three dot-separated parts, the
// middle one base64url (padding optional) holding a JSON object. Anything else, including
// claims nested deeper than `maxClaimDepth` (the one JSON depth limit of the terminal), gives
// nullopt. Never throws, for any input.
class JwtDecoder {
  public:
    static constexpr int maxClaimDepth = json::maxDepth;

    static std::optional<nlohmann::ordered_json> decodePayload(std::string_view token) noexcept;

    // Strict base64url: alphabet A-Z a-z 0-9 - _, trailing "=" padding optional but, when
    // present, complete; no white space. nullopt on anything else.
    static std::optional<std::string> decodeBase64Url(std::string_view text);
};

} // namespace tavrin
