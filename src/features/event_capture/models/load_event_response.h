#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace tavrin {

// The backend's verdict on a ticket code. Only `valid` decides anything on screen; the other
// two travel with the state.
struct LoadEventResponse {
    bool valid = false;
    bool expired = false;
    qint64 entries = 0;

    // Strict: "valid" and "expired" must be JSON booleans (missing, null or "true" throw);
    // "entries" is 0 when missing or null and must otherwise be a JSON integer (1.5 or "1"
    // throw). Other keys are ignored. Throws ApiException naming the key.
    static LoadEventResponse fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};

} // namespace tavrin
