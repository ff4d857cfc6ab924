/*
 * Takes the part between a token's two dots, undoes its base64url coding and parses the bytes as
 * JSON. The signature is not checked, so the claims are only what the token says of itself. A step
 * that fails ends the reading with nullopt.
 */
#include "platform/jwt_decoder.h"

#include "platform/http/json_reader.h"

#include <array>

namespace tavrin {

namespace {

constexpr std::array<int, 256> makeAlphabet() {
    std::array<int, 256> table{};
    for (auto& v : table)
        v = -1;
    // The count runs on through the three loops: A-Z get 0 to 25, a-z 26 to 51, 0-9 52 to 61. What
    // is never set keeps -1, the mark of a character to refuse.
    int i = 0;
    for (char c = 'A'; c <= 'Z'; ++c)
        table[static_cast<unsigned char>(c)] = i++;
    for (char c = 'a'; c <= 'z'; ++c)
        table[static_cast<unsigned char>(c)] = i++;
    for (char c = '0'; c <= '9'; ++c)
        table[static_cast<unsigned char>(c)] = i++;
    table['-'] = 62;
    table['_'] = 63;
    return table;
}

constexpr auto kAlphabet = makeAlphabet();

} // namespace

std::optional<std::string> JwtDecoder::decodeBase64Url(std::string_view text) {
    std::size_t padding = 0;
    while (!text.empty() && text.back() == '=') {
        text.remove_suffix(1);
        ++padding;
    }
    // A single character left over holds 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    // "QQ==" passes with 2 + 2, "QQ=" fails with 2 + 1.
    if (padding > 0 && (text.size() + padding) % 4 != 0) return std::nullopt;

    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const int value = kAlphabet[static_cast<unsigned char>(c)];
        if (value < 0) return std::nullopt;
        // "QQ" is 16 and 16: the buffer reaches 1040 with 12 bits, 1040 >> 4 writes 65 ('A'), and
        // the 4 bits left are zero. Bits shifted off the top were written out before.
        buffer = (buffer << 6) | unsigned(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((buffer >> bits) & 0xFF));
        }
    }
    // The bits left over must be zero: anything else is not what an encoder writes.
    if (bits > 0 && (buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

std::optional<nlohmann::ordered_json> JwtDecoder::decodePayload(std::string_view token) noexcept {
    try {
        const auto first = token.find('.');
        if (first == std::string_view::npos) return std::nullopt;
        const auto second = token.find('.', first + 1);
        if (second == std::string_view::npos) return std::nullopt;
        if (token.find('.', second + 1) != std::string_view::npos) return std::nullopt;

        const auto payload = decodeBase64Url(token.substr(first + 1, second - first - 1));
        if (!payload) return std::nullopt;
        auto claims = json::tryParseJson(*payload);
        if (!claims || !claims->is_object()) return std::nullopt;
        return claims;
    } catch (...) {
        return std::nullopt; // out of memory on a huge token
    }
}

} // namespace tavrin
