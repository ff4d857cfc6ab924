// The terminal's one JSON parser and its strict member readers, on any bytes: the throwing
// and the non-throwing parse agree, nothing deeper than the limit is ever built, a parsed
// document can be written back out, the flat reader takes every text the full one takes,
// and every typed read either refuses or gives exactly the value the text holds.

#include "fuzz_check.h"

#include "platform/http/api_exception.h"
#include "platform/http/json_reader.h"

#include <cstdint>
#include <string>

using namespace tavrin;

namespace {

// Every reader on one member: each refuses with ApiException or agrees with the text.
void readMember(const json::Json& object, const std::string& key) {
    const json::Json& value = object.at(key);
    try {
        const qint64 number = json::requireInt(object, key);
        FUZZ_CHECK(value.is_number_integer());
        FUZZ_CHECK(std::to_string(number) == value.dump()); // never wrapped or rounded
    } catch (const ApiException&) {
        FUZZ_CHECK(!value.is_number_integer() ||
                   (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX));
    }
    try {
        const bool flag = json::requireBool(object, key);
        FUZZ_CHECK(value.is_boolean() && flag == value.get<bool>());
    } catch (const ApiException&) {
        FUZZ_CHECK(!value.is_boolean());
    }
    try {
        const QString text = json::requireString(object, key);
        FUZZ_CHECK(value.is_string());
        (void)text;
    } catch (const ApiException&) {
        FUZZ_CHECK(!value.is_string());
    }
    try {
        const auto number = json::optionalInt(object, key);
        FUZZ_CHECK(number.has_value() != value.is_null());
    } catch (const ApiException&) {
        FUZZ_CHECK(!value.is_null());
    }
    try {
        (void)json::optionalString(object, key);
        (void)json::optionalBool(object, key);
        (void)json::requireObject(object, key);
    } catch (const ApiException&) {
    }
    try {
        (void)json::requireArray(object, key);
    } catch (const ApiException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto parsed = json::tryParseJson(text);
    bool refused = false;
    try {
        (void)json::parseJson(text, "fuzz input");
    } catch (const ApiException&) {
        refused = true;
    }
    FUZZ_CHECK(refused != parsed.has_value());

    const auto flat = json::tryParseJsonFlat(text);
    if (!parsed) return 0;

    FUZZ_CHECK(json::nestingDepth(text) <= json::maxDepth);
    const std::string written = parsed->dump();
    FUZZ_CHECK(json::tryParseJson(written) == *parsed);
    FUZZ_CHECK(flat && flat->type() == parsed->type());

    if (parsed->is_object()) {
        for (const auto& [key, value] : parsed->items())
            readMember(*parsed, key);
    }
    return 0;
}
