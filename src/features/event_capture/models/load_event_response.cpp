/*
 * Converts the verify verdict between JSON and its struct, strictly for the two flags and
 * leniently for the count.
 */
#include "features/event_capture/models/load_event_response.h"

#include "platform/http/json_reader.h"

namespace tavrin {

LoadEventResponse LoadEventResponse::fromJson(const nlohmann::ordered_json& json) {
    LoadEventResponse response;
    response.valid = json::requireBool(json, "valid");
    response.expired = json::requireBool(json, "expired");
    // {"valid":true,"expired":false} gives entries 0, and toJson() then writes that 0 out as a
    // key.
    response.entries = json::optionalInt(json, "entries").value_or(0);
    return response;
}

nlohmann::ordered_json LoadEventResponse::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["valid"] = valid;
    json["expired"] = expired;
    json["entries"] = entries;
    return json;
}

} // namespace tavrin
