#include "features/event_capture/models/load_event.h"

namespace tavrin {

nlohmann::ordered_json LoadEvent::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["organizationId"] = organizationId.toStdString();
    json["eventId"] = eventId.toStdString();
    json["code"] = code.toStdString();
    json["employeeId"] = employeeId.toStdString();
    return json;
}

QByteArray LoadEvent::serialize() const {
    // A pasted code may hold a lone surrogate: it is replaced rather than thrown on.
    return QByteArray::fromStdString(
        toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace tavrin
