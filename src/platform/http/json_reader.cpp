/*
 * Parses JSON text and reads typed members out of it, in two styles of failure. The try functions
 * return nullopt for text they cannot take, while parseJson and the accessors throw ApiException
 * naming the text or key at fault. The require and optional readers all look a key up through
 * member, which treats an absent key like a null one, and then check the type before converting.
 */
#include "platform/http/json_reader.h"

#include "platform/http/api_exception.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace tavrin::json {

namespace {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

[[noreturn]] void wrongType(std::string_view key, const char* expected) {
    // The two-string arg fills both places in one pass, so a "%2" inside the key is not replaced.
    throw ApiException(
        QStringLiteral("\"%1\" is missing or not %2").arg(text(key), QLatin1String(expected)));
}

const Json& object(const Json& value) {
    if (!value.is_object()) throw ApiException(QStringLiteral("answer is not a JSON object"));
    return value;
}

std::optional<qint64> integer(const Json& value) {
    if (value.is_number_unsigned()) {
        // Non-negative numbers are parsed as unsigned, so the range is checked before the cast:
        // 9223372036854775808 gives nullopt instead of turning negative. This test must come
        // first, as is_number_integer is true for unsigned values too.
        if (value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) return value.get<qint64>();
    // Fractions and exponents land here, even 1.0, and so do integers too large for 64 bits, which
    // the parser stores as floating point.
    return std::nullopt;
}

} // namespace

// Counts brackets without parsing, so the depth is known before anything is built. Brackets inside
// strings do not count: {"a":[1,"]"]} gives 2. Malformed text may drive the count below zero,
// which is harmless because the parser rejects it at the stray bracket.
int nestingDepth(std::string_view json) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : json) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            deepest = std::max(deepest, ++depth);
        else if (c == '}' || c == ']')
            --depth;
    }
    return deepest;
}

std::optional<Json> tryParseJson(std::string_view text) noexcept {
    try {
        if (nestingDepth(text) > maxDepth) return std::nullopt;
        Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt; // out of memory on a huge text
    }
}

std::optional<Json> tryParseJsonFlat(std::string_view text) noexcept {
    using Event = Json::parse_event_t;
    // A container inside the top-level value is opened empty (what it holds is skipped
    // before it is built) and turned into null when it closes.
    const auto flatten = [](int depth, Event event, Json& parsed) {
        // The top-level container starts at depth 0, its keys, values and inner containers come at
        // depth 1, and what those hold at depth 2. For {"a":1,"b":{"c":[2]}}, "c" and its array
        // are dropped, then "b" closes at depth 1 and becomes null, leaving {"a":1,"b":null}.
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            return depth <= 1;
        case Event::object_end:
        case Event::array_end:
            if (depth == 1) parsed = nullptr;
            return true;
        default:
            return depth <= 1;
        }
    };
    try {
        Json value = Json::parse(text, flatten, /*allow_exceptions=*/false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

Json parseJson(std::string_view source, std::string_view what) {
    if (nestingDepth(source) > maxDepth)
        throw ApiException(
            QStringLiteral("%1 is nested deeper than %2 levels").arg(text(what)).arg(maxDepth));
    Json value = Json::parse(source, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded())
        throw ApiException(QStringLiteral("%1 is not valid JSON").arg(text(what)));
    return value;
}

const Json& asObject(const Json& value, std::string_view what) {
    if (!value.is_object())
        throw ApiException(QStringLiteral("%1 is not a JSON object").arg(text(what)));
    return value;
}

const Json& asArray(const Json& value, std::string_view what) {
    if (!value.is_array())
        throw ApiException(QStringLiteral("%1 is not a JSON array").arg(text(what)));
    return value;
}

const Json& member(const Json& value, std::string_view key) {
    // Shared null returned for a missing key, static so that the reference outlives the call.
    // Other results point into `value` and last only as long as it does.
    static const Json absent;
    const Json& o = object(value);
    const auto it = o.find(key);
    return it == o.end() ? absent : *it;
}

bool requireBool(const Json& object, std::string_view key) {
    const Json& value = member(object, key);
    if (!value.is_boolean()) wrongType(key, "a JSON boolean");
    return value.get<bool>();
}

qint64 requireInt(const Json& object, std::string_view key) {
    const auto value = integer(member(object, key));
    if (!value) wrongType(key, "a JSON integer");
    return *value;
}

QString requireString(const Json& object, std::string_view key) {
    const Json& value = member(object, key);
    if (!value.is_string()) wrongType(key, "a JSON string");
    return QString::fromStdString(value.get_ref<const std::string&>());
}

const Json& requireObject(const Json& object, std::string_view key) {
    const Json& value = member(object, key);
    if (!value.is_object()) wrongType(key, "a JSON object");
    return value;
}

const Json& requireArray(const Json& object, std::string_view key) {
    const Json& value = member(object, key);
    if (!value.is_array()) wrongType(key, "a JSON array");
    return value;
}

std::optional<bool> optionalBool(const Json& object, std::string_view key) {
    const Json& value = member(object, key);
    // Only null or a missing key counts as absent; a value of another type still throws, through
    // requireBool.
    if (value.is_null()) return std::nullopt;
    return requireBool(object, key);
}

std::optional<qint64> optionalInt(const Json& object, std::string_view key) {
    const Json& value = member(object, key);
    if (value.is_null()) return std::nullopt;
    return requireInt(object, key);
}

std::optional<QString> optionalString(const Json& object, std::string_view key) {
    const Json& value = member(object, key);
    if (value.is_null()) return std::nullopt;
    return requireString(object, key);
}

} // namespace tavrin::json
