#pragma once

// The one JSON parser and strict reader of the terminal. Every JSON text that comes from the
// backend or from a store goes through `parseJson`, so one depth limit holds everywhere, and
// every field read that must have one JSON type goes through a `require*` / `optional*`
// reader, so a 7.0, a "7" or a null never slips through as a number. All of them fail with
// ApiException and a text naming the key; the texts name keys and types, never values.

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace tavrin::json {

using Json = nlohmann::ordered_json;

// Arrays and objects nested deeper than this are refused before parsing: the writer and
// the destructor of a parsed document recurse, so an absurd depth must never be built.
inline constexpr int maxDepth = 64;

// Deepest nesting of arrays and objects in a JSON text (strings skipped); meaningful only
// for texts that parse.
int nestingDepth(std::string_view text);

// Parses a complete JSON text. Throws ApiException on anything else: malformed text,
// trailing garbage, or nesting deeper than maxDepth. `what` names the text in the message
// ("load answer" -> "load answer is not valid JSON").
Json parseJson(std::string_view text, std::string_view what = "answer");
inline Json parseJson(const QByteArray& text, std::string_view what = "answer") {
    return parseJson(std::string_view(text.constData(), std::size_t(text.size())), what);
}
// The same without throwing: nullopt on anything parseJson refuses.
std::optional<Json> tryParseJson(std::string_view text) noexcept;
// For texts whose members are read as scalars only: the top-level value with every array
// or object inside it read as null, however deep it nests (nothing below the first level
// is ever built, so depth costs no stack). nullopt when the text does not parse.
std::optional<Json> tryParseJsonFlat(std::string_view text) noexcept;

// The whole value must be a JSON object / array (`what` names it in the message).
const Json& asObject(const Json& value, std::string_view what = "answer");
const Json& asArray(const Json& value, std::string_view what = "answer");

// Members of an object. A missing key, a null or a value of another JSON type throws.
// Integers are JSON integers only (no fraction, no exponent, no text) in the signed 64-bit
// range.
bool requireBool(const Json& object, std::string_view key);
qint64 requireInt(const Json& object, std::string_view key);
QString requireString(const Json& object, std::string_view key);
const Json& requireObject(const Json& object, std::string_view key);
const Json& requireArray(const Json& object, std::string_view key);

// Missing or null gives nullopt; any other value must have the type or the read throws.
std::optional<bool> optionalBool(const Json& object, std::string_view key);
std::optional<qint64> optionalInt(const Json& object, std::string_view key);
std::optional<QString> optionalString(const Json& object, std::string_view key);

// The member, or a null value when the key is missing.
const Json& member(const Json& object, std::string_view key);

} // namespace tavrin::json
